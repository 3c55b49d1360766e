// The debug log in a data folder where someone put a link or a FIFO in its place.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as written, so the exact comparisons below also check the newlines.
// A file that cannot be opened yields an empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogLinkTest : public ::testing::Test {
  protected:
    // The log is one object for the whole process, so lines left by an earlier test could satisfy
    // or spoil a Contains check here.
    void SetUp() override { engine::Log::Instance().Clear(); }
    void TearDown() override {
        // A failed ASSERT returns from the test early and would skip its own CloseFile, so the
        // file is closed here too, before the members are destroyed.
        engine::Log::Instance().CloseFile();
        engine::Log::Instance().Clear();
    }
    // Must stay declared before dir_: members are initialised in order, and dir_ refers into this
    // object.
    const testing_support::TempFolder scratch_;
    const fs::path& dir_ = scratch_.Path();
};

TEST_F(LogLinkTest, ALinkInItsPlaceIsReplacedAndWhatItPointsAtIsUntouched) {
    // Once the game appended to whatever file the link named.
    const fs::path other = dir_ / "someone-elses.txt";
    std::ofstream(other) << "precious\n";
    fs::create_symlink(other, dir_ / "minigolf.log");

    engine::Log& log = engine::Log::Instance();
    log.OpenFile(dir_);
    log.Write("a line of the run");
    log.CloseFile();

    EXPECT_EQ(ReadText(other), "precious\n");
    // symlink_status looks at the entry itself. Plain status would follow a link and report a
    // regular file even if the link were still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "minigolf.log")));
    const std::string note =
        "Log file " + (dir_ / "minigolf.log").string() + " was a link; replaced by a regular file";
    EXPECT_EQ(ReadText(dir_ / "minigolf.log"), note + "\na line of the run\n");
    EXPECT_TRUE(log.Contains(note));

    // Said once: the next run finds its own regular file.
    log.Clear();
    // Clear emptied the lines kept in memory, so the Contains check below tells whether this
    // second opening repeated the note. The file still holds the first one.
    log.OpenFile(dir_);
    log.Write("the next run");
    log.CloseFile();
    EXPECT_FALSE(log.Contains(note));
    EXPECT_EQ(ReadText(dir_ / "minigolf.log"), note + "\na line of the run\nthe next run\n");
}

TEST_F(LogLinkTest, ADanglingLinkCreatesNothingWhereItPoints) {
    fs::create_symlink(dir_ / "elsewhere" / "new.txt", dir_ / "minigolf.log");
    // The folder has to exist: without it nothing could be created through the link, and the
    // missing new.txt would prove nothing.
    fs::create_directories(dir_ / "elsewhere");
    engine::Log::Instance().OpenFile(dir_);
    engine::Log::Instance().Write("x");
    engine::Log::Instance().CloseFile();
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "new.txt"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "minigolf.log")));
}

TEST_F(LogLinkTest, AFifoInItsPlaceIsNeitherWaitedOnNorWritten) {
    ASSERT_EQ(::mkfifo((dir_ / "minigolf.log").c_str(), 0600), 0);
    engine::Log& log = engine::Log::Instance();
    log.OpenFile(dir_);  // would block for ever waiting for a reader
    log.Write("kept in memory");
    log.CloseFile();
    EXPECT_TRUE(log.Contains("kept in memory"));
    EXPECT_TRUE(fs::is_fifo(dir_ / "minigolf.log"));
}

// Whatever stands at minigolf.log.1, the log stays bounded: once it grew without end when
// the old file could not move there.
TEST_F(LogLinkTest, StaysBoundedWhateverIsInTheWayOfTheOldLog) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& old)> plant;
    };
    // The folder with files must stay the last case, because kept.txt is read after the loop and
    // each round begins by wiping dir_.
    const Case cases[] = {
        {"an empty folder", [](const fs::path& old) { fs::create_directory(old); }},
        {"a folder with files",
         [](const fs::path& old) {
             fs::create_directories(old / "inside");
             std::ofstream(old / "kept.txt") << "kept\n";
         }},
    };
    const std::string line(200, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const fs::path old = dir_ / "minigolf.log.1";
        c.plant(old);
        engine::Log& log = engine::Log::Instance();
        log.OpenFile(dir_);
        std::uintmax_t largest = 0;
        // Each line counts 201 bytes with its newline. Three times the bound goes in, so a log
        // that failed to start over would be caught by the largest size seen.
        for (std::uintmax_t written = 0; written < 3 * engine::Log::kMaxFileBytes;
             written += line.size() + 1) {
            log.Write(line);
            largest = std::max(largest, fs::file_size(dir_ / "minigolf.log"));
        }
        log.CloseFile();
        EXPECT_LE(largest, engine::Log::kMaxFileBytes + line.size() + 1);
        EXPECT_TRUE(fs::is_directory(old));
        const std::string note = "Log file " + old.string() +
                                 " cannot take the old log (Is a directory); the log starts over";
        EXPECT_TRUE(log.Contains(note));
        // rfind from position 0 can match only at the very start, so the note must be the first
        // line of the log that started over.
        EXPECT_EQ(ReadText(dir_ / "minigolf.log").rfind(note + "\n", 0), 0u);
        log.Clear();
    }
    EXPECT_EQ(ReadText(dir_ / "minigolf.log.1" / "kept.txt"), "kept\n");
}

}  // namespace
