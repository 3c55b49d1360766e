/*
 * Turns the command line into one headless or windowed run and its outcome into the exit code,
 * with errors on standard error.
 */
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowRun.h"
#include "engine/content/ContentError.h"
#include "engine/platform/FileSizeLimit.h"

int main(int argc, char** argv) {
    engine::FailWritesPastFileSizeLimit();
    std::vector<std::string> args(argv + 1, argv + argc);
    app::CommandLine cl;
    // Covers parsing alone: an invalid_argument thrown later, by the run, ends as kExitFailed
    // without the usage text.
    try {
        cl = app::ParseCommandLine(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "minigolf: " << e.what() << "\n" << app::UsageText();
        return app::kExitUsage;
    }
    if (cl.help) {
        std::cout << app::UsageText();
        return app::kExitOk;
    }
    if (cl.version) {
        std::cout << "minigolf " MINIGOLF_VERSION "\n";
        return app::kExitOk;
    }
    try {
        // In the browser RunWindow returns before the first frame, so later failures are reported
        // to the page, not by the handlers below.
        return cl.headless ? app::RunHeadless(cl) : app::RunWindow(cl);
    } catch (const engine::ContentError& e) {
        std::cerr << "minigolf: " << e.what() << '\n';
        return app::kExitBadContent;
    } catch (const std::exception& e) {
        std::cerr << "minigolf: " << e.what() << '\n';
        return app::kExitFailed;
    }
}
