#include "engine/platform/ChildProcess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "engine/platform/FileSizeLimit.h"
#include "engine/platform/support/TempFolder.h"

namespace {

// The signals a process ignores, from its status file: the "SigIgn:" mask.
unsigned long long IgnoredMask(const std::string& status) {
    const std::size_t at = status.find("SigIgn:");
    if (at == std::string::npos) return ~0ull;
    return std::stoull(status.substr(at + 7), nullptr, 16);
}

TEST(ChildProcessTest, AProgramStartedHasTheFileSizeSignalBackAtItsDefault) {
    // The game ignores it so that a write past a file-size limit fails instead of killing it;
    // another program, which may not look at every write, must not inherit that.
    testing_support::TempFolder folder;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &before), 0);
    engine::FailWritesPastFileSizeLimit();
    const std::string out = (folder / "status").string();
    const engine::StartedProgram started =
        engine::StartProgram({"/bin/cat", "/proc/self/status"}, {.out = out});
    ::sigaction(SIGXFSZ, &before, nullptr);
    ASSERT_GT(started.pid, 0) << started.error;
    const std::optional<int> status = engine::WaitForProgram(started.pid);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(IgnoredMask(text) & (1ull << (SIGXFSZ - 1)), 0u) << text;
}

}  // namespace
