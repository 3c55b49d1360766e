/*
 * Runs the built program through the shell and collects what it leaves behind: standard output
 * through a pipe, standard error through a scratch file, and the exit code. Runs of one Program
 * share its scratch folder, so saved data carries over between them.
 */
#include "scenarios/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace scenario {

namespace {

// A quote inside the argument closes the string, adds an escaped quote and reopens it: it's
// becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string Program::Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path path = scratch_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
}

ProgramRun Program::Run(const std::vector<std::string>& args) const {
    std::string command =
        "MINIGOLF_SCENE_PATH=" + Quoted(MINIGOLF_SOURCE_ROOT "/tests/fixtures/scenes") + " " +
        Quoted(MINIGOLF_BINARY) + " --headless --data-dir " + Quoted((scratch_ / "data").string());
    for (const std::string& a : args)
        command += " " + Quoted(a);
    command += " 2>" + Quoted((scratch_ / "stderr.txt").string());
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    // Waits for the program to end, so the error file is complete when read below.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadText(scratch_ / "stderr.txt");
    return run;
}

}  // namespace scenario
