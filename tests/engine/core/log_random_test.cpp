/*
 * Checks that the log keeps a limited number of lines in memory and moves its file aside when it
 * grows, and that random ranges keep their bounds and repeat for equal seeds. The log is shared by
 * the process, so its test clears it before and after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/support/TempFolder.h"

using namespace engine;

namespace {

TEST(LogTest, KeepsABoundedTailAndRotatesItsFile) {
    const testing_support::TempFolder scratch;
    const std::filesystem::path& dir = scratch.Path();
    Log& log = Log::Instance();
    log.Clear();
    log.OpenFile(dir);
    const std::string line(100, 'x');
    // Each line takes 101 bytes with its newline, so this writes about twice the file bound and
    // must rotate at least once.
    for (std::size_t i = 0; i < Log::kMaxFileBytes / 50; ++i)
        log.Write(line);
    log.Write("last");
    log.CloseFile();
    EXPECT_EQ(log.Lines().size(), Log::kMaxKeptLines);
    EXPECT_EQ(log.Lines().back(), "last");
    EXPECT_TRUE(log.Contains("last"));
    // The file moved aside once it grew past the bound, and neither file is much larger.
    ASSERT_TRUE(std::filesystem::exists(dir / "minigolf.log.1"));
    // The slack of 200 leaves room for one 101-byte line that crosses the bound.
    EXPECT_LE(std::filesystem::file_size(dir / "minigolf.log"), Log::kMaxFileBytes + 200);
    EXPECT_LE(std::filesystem::file_size(dir / "minigolf.log.1"), Log::kMaxFileBytes + 200);
    log.Clear();
}

TEST(RandomTest, IntegerRangesExcludeTheTopFloatRangesIncludeIt) {
    Random random(42);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = random.Range(0.9f, 1.1f);
        ASSERT_GE(f, 0.9f);
        ASSERT_LE(f, 1.1f);
        sawMin |= v == 0;
        sawTop |= v == 2;
    }
    EXPECT_TRUE(sawMin && sawTop);
    EXPECT_EQ(random.Range(5, 5), 5);  // an empty range gives its start
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
}

}  // namespace
