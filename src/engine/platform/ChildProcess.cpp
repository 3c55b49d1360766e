/*
 * Starts another program directly from a list of arguments and later collects its wait status.
 * StartProgram turns the arguments, stream files and signal settings into one posix_spawn call and
 * returns a PID or an errno. The caller hands that PID to WaitForProgram; until then an ended
 * child stays in the process table.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Passed on unchanged, so the child gets this program's environment.
extern char** environ;

namespace engine {

namespace {

#if !defined(__EMSCRIPTEN__)
// An empty name adds no action, which leaves the child with our own stream.
void Redirect(posix_spawn_file_actions_t& actions, int fd, const std::string& file, int flags) {
    if (!file.empty()) posix_spawn_file_actions_addopen(&actions, fd, file.c_str(), flags, 0644);
}

#endif

}  // namespace

StartedProgram StartProgram(const std::vector<std::string>& args, const ChildStreams& streams,
                            ProgramLookup lookup) {
    if (args.empty()) return {-1, EINVAL};
#if defined(__EMSCRIPTEN__)
    // A browser page starts no programs; its links open as tabs (engine/web).
    (void)streams;
    (void)lookup;
    return {-1, ENOSYS};
#else
    // argv needs writable char pointers, but `args` is const. The copies must stay alive and
    // unchanged until the spawn call returns, since argv points into them.
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (std::string& a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int write = O_WRONLY | O_CREAT | O_TRUNC;
    Redirect(actions, STDIN_FILENO, streams.in, O_RDONLY);
    Redirect(actions, STDOUT_FILENO, streams.out, write);
    Redirect(actions, STDERR_FILENO, streams.err, write);
    // A signal this program ignores (a file-size limit's) would stay ignored in the other one.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The signal set above has no effect without this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    StartedProgram started;
    // The spawn functions return the error number rather than setting errno.
    const int error =
        lookup == ProgramLookup::SearchPath
            ? posix_spawnp(&started.pid, argv[0], &actions, &attributes, argv.data(), environ)
            : posix_spawn(&started.pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return {-1, error};
    return started;
#endif
}

std::optional<int> WaitForProgram(pid_t pid) {
    int status = 0;
    pid_t done = -1;
    do {
        done = ::waitpid(pid, &status, 0);
    } while (done == -1 && errno == EINTR);
    if (done != pid) return std::nullopt;
    // The raw status, to be read with WIFEXITED, WEXITSTATUS and the like; it is not the exit code
    // itself.
    return status;
}

}  // namespace engine
