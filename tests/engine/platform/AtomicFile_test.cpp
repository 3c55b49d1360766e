/*
 * Exercises the atomic file writer, the size-limited whole-file reader, the removal of stale
 * temporaries and the setting aside of damaged files, using real files in a temporary folder. Most
 * tests compare the folder's complete list of names as well as the file contents, so a forgotten
 * temporary fails a test just as wrong bytes do. Failures come from a substituted FileSystemCalls
 * object whose steps fail or fall short, or from a forked child whose process-wide settings can
 * change without touching the test program.
 */
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/core/Log.h"
#include "engine/platform/FileSizeLimit.h"

#include "engine/platform/support/FailingCalls.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using testing_support::Bytes;
using testing_support::FailingCalls;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using testing_support::WriteStep;

// All three writes go to one path. The second puts 3 bytes over 13, so a tail left from the longer
// text would show, and the third proves that empty content gives an empty file. The list of names
// confirms that the file still exists after that.
TEST(AtomicFileTest, CreatesAndReplacesTheFileLeavingNothingElse) {
    TempFolder folder;
    auto target = folder / "data.bin";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(target, Bytes("first version"), &error)) << error;
    EXPECT_EQ(ReadBytes(target), Bytes("first version"));
    ASSERT_TRUE(engine::WriteFileAtomically(target, Bytes("2nd"), &error)) << error;
    EXPECT_EQ(ReadBytes(target), Bytes("2nd"));
    ASSERT_TRUE(engine::WriteFileAtomically(target, {}, &error)) << error;
    EXPECT_TRUE(ReadBytes(target).empty());
    EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
}

// Every step that comes before the rename must leave the old file exactly as it was.
class AtomicFileStepFailureTest : public ::testing::TestWithParam<WriteStep> {};

// The old file is planted directly, before the failing calls exist, so only the write under test
// meets the failure. The message must carry the system's own reason, not just say that saving
// failed.
TEST_P(AtomicFileStepFailureTest, KeepsTheOldFileAndRemovesTheTemporary) {
    TempFolder folder;
    auto target = folder / "data.bin";
    WriteBytes(target, Bytes("old content"));
    FailingCalls calls(GetParam());
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(target, Bytes("new content!"), calls, &error));
    EXPECT_EQ(ReadBytes(target), Bytes("old content"));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
    EXPECT_NE(error.find("Input/output error"), std::string::npos) << error;
}

// Rename belongs in this group because a rename that fails has changed nothing: the name still
// leads to the old content.
INSTANTIATE_TEST_SUITE_P(BeforeRename, AtomicFileStepFailureTest,
                         ::testing::Values(WriteStep::CreateTemporary, WriteStep::Write,
                                           WriteStep::SyncFile, WriteStep::CloseFile,
                                           WriteStep::Rename),
                         [](const auto& info) { return testing_support::StepName(info.param); });

// After the rename the new file is in place but not known to be durable: still a failure.
class AtomicFileFolderSyncFailureTest : public ::testing::TestWithParam<WriteStep> {};

// A false result therefore does not mean that the old content survived: here it is already gone.
// Callers can tell from the word "folder" in the message which stage failed.
TEST_P(AtomicFileFolderSyncFailureTest, ReportsFailureWithTheNewFileInPlace) {
    TempFolder folder;
    auto target = folder / "data.bin";
    WriteBytes(target, Bytes("old content"));
    FailingCalls calls(GetParam());
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(target, Bytes("new content"), calls, &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(target), Bytes("new content"));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
}

INSTANTIATE_TEST_SUITE_P(AfterRename, AtomicFileFolderSyncFailureTest,
                         ::testing::Values(WriteStep::OpenFolder, WriteStep::SyncFolder,
                                           WriteStep::CloseFolder),
                         [](const auto& info) { return testing_support::StepName(info.param); });

// Writes a few bytes at a time, or nothing at all.
class DribblingCalls : public engine::FileSystemCalls {
  public:
    explicit DribblingCalls(std::size_t most) : most_(most) {}
    // POSIX lets write accept fewer bytes than asked, and a caller has to go on from there. With a
    // cap of 3, 1000 bytes need at least 334 calls: 333 of three bytes and one of a single byte. A
    // cap of 0 reports no progress and no error, which a plain retry loop would repeat for ever.
    ssize_t Write(int fd, const void* data, std::size_t size) const override {
        if (most_ == 0) return 0;
        return FileSystemCalls::Write(fd, data, std::min(size, most_));
    }

  private:
    std::size_t most_;
};

TEST(AtomicFileTest, CompletesShortWritesAndGivesUpOnWritesThatMakeNoProgress) {
    TempFolder folder;
    auto target = folder / "data.bin";
    std::vector<std::uint8_t> content(1000);
    // Neighbouring chunks differ (0, 7, 14, then 21, 28, 35), so a chunk skipped, repeated or
    // written out of order changes the comparison below.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(engine::WriteFileAtomically(target, content, DribblingCalls(3)));
    EXPECT_EQ(ReadBytes(target), content);

    std::string error;
    // Must end in failure rather than loop, and the 1000 bytes written above must still be there
    // afterwards.
    EXPECT_FALSE(engine::WriteFileAtomically(target, Bytes("x"), DribblingCalls(0), &error));
    EXPECT_EQ(ReadBytes(target), content);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
}

TEST(AtomicFileTest, FailsInAMissingFolderWithAMessage) {
    TempFolder folder;
    std::string error;
    // Two levels of the path are missing: the writer does not create parent folders.
    EXPECT_FALSE(engine::WriteFileAtomically(folder / "no/such/data.bin", Bytes("x"), &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(AtomicFileTest, RemovesOnlyTemporariesOfDeadProcesses) {
    TempFolder folder;
    auto target = folder / "data.bin";
    // Yields a process id that no longer runs. The waitpid matters, since an exited child that
    // nobody has waited for still occupies its id. The child leaves with _exit so that it does not
    // run the test program's exit handlers or flush its copied output buffers.
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);

    // The pattern is a dot, the target's name, a dot, the process id, a dash, a serial number and
    // ".tmp": for process 4321, ".data.bin.4321-0.tmp".
    std::string dead = ".data.bin." + std::to_string(child) + "-0.tmp";
    std::string mine = ".data.bin." + std::to_string(::getpid()) + "-0.tmp";
    std::string other = ".other.bin." + std::to_string(child) + "-0.tmp";
    for (const auto& name : {dead, mine, other, std::string("data.bin")}) {
        WriteBytes(folder / name, Bytes("x"));
    }
    EXPECT_TRUE(engine::IsTemporaryFileOf(target, dead));
    // Well formed, but it belongs to another target. The next two carry the right target name and
    // break the numbers: one has no serial, the other a letter where the process id goes.
    EXPECT_FALSE(engine::IsTemporaryFileOf(target, other));
    EXPECT_FALSE(engine::IsTemporaryFileOf(target, ".data.bin.12-.tmp"));
    EXPECT_FALSE(engine::IsTemporaryFileOf(target, ".data.bin.x-1.tmp"));

    // One of the four planted files goes. The one called mine has the same shape as dead, but its
    // process, this test, is still running.
    EXPECT_EQ(engine::RemoveStaleTemporaries(target), 1u);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{mine, other, "data.bin"}));
}

TEST(AtomicFileTest, AWritePastTheFileSizeLimitFailsAndTheProcessLivesOn) {
    TempFolder folder;
    auto target = folder / "data.bin";
    WriteBytes(target, Bytes("old"));
    // Once killed the process (SIGXFSZ) in the middle of its save.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, because a gtest failure recorded in its copy of
    // memory would never reach the parent. Codes 10 to 13 each name the check that failed, and 0
    // means that all of them held.
    if (child == 0) {
        // Has to come before the write: by default SIGXFSZ ends the process before write can
        // return EFBIG.
        engine::FailWritesPastFileSizeLimit();
        // Soft and hard limit are both 64 bytes, so the 1000 bytes cannot fit. An unprivileged
        // process cannot raise a hard limit again, one more reason to do this in a child.
        const rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        std::string error;
        int cause = 0;
        const bool written =
            engine::WriteFileAtomically(target, std::vector<std::uint8_t>(1000, 'x'),
                                        engine::FileSystemCalls::Posix(), &error, &cause);
        if (written) ::_exit(11);
        if (cause != EFBIG) ::_exit(12);
        if (error.find("File too large") == std::string::npos) ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only for a child that exited by itself, so this check comes
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(target), Bytes("old"));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"data.bin"});
}

TEST(ReadWholeFileTest, ReadsUpToTheLimitAndTellsWhyOtherwise) {
    TempFolder folder;
    WriteBytes(folder / "ten", Bytes("0123456789"));
    engine::FileReadError error;

    // The limit is inclusive: ten bytes pass a limit of 10, while a limit of 9 refuses the file
    // instead of returning its first nine bytes.
    auto exact = engine::ReadWholeFile(folder / "ten", 10, &error);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(*exact, Bytes("0123456789"));

    EXPECT_FALSE(engine::ReadWholeFile(folder / "ten", 9, &error).has_value());
    EXPECT_EQ(error.kind, engine::FileReadError::Kind::TooLarge);

    EXPECT_FALSE(engine::ReadWholeFile(folder / "missing", 100, &error).has_value());
    EXPECT_EQ(error.kind, engine::FileReadError::Kind::Missing);

    EXPECT_FALSE(engine::ReadWholeFile(folder.Path(), 100, &error).has_value());
    EXPECT_EQ(error.kind, engine::FileReadError::Kind::Failed);

    // A FIFO in the file's place must not block the reader.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a blocking
    // open would hang the test rather than fail it.
    EXPECT_FALSE(engine::ReadWholeFile(folder / "fifo", 100, &error).has_value());
    EXPECT_EQ(error.kind, engine::FileReadError::Kind::Failed);

    WriteBytes(folder / "empty", {});
    // Empty content is a success, told apart from failure by has_value, and it fits even a limit
    // of 0.
    auto empty = engine::ReadWholeFile(folder / "empty", 0, &error);
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(KeepAsideTest, MovesToTheFirstUnusedNameAndNeverReplacesOne) {
    TempFolder folder;
    auto damaged = folder / "save.dat";
    WriteBytes(damaged, Bytes("first damage"));
    std::string error;
    auto first = engine::KeepAside(damaged, &error);
    EXPECT_EQ(first, folder / "save.dat.damaged-1") << error;

    // The first call moved the file away, so the name is free and has to be written again.
    WriteBytes(damaged, Bytes("second damage"));
    // A name some other file already has is skipped, not replaced.
    WriteBytes(folder / "save.dat.damaged-2", Bytes("someone else's"));
    auto second = engine::KeepAside(damaged, &error);
    EXPECT_EQ(second, folder / "save.dat.damaged-3") << error;

    EXPECT_EQ(ReadBytes(folder / "save.dat.damaged-1"), Bytes("first damage"));
    EXPECT_EQ(ReadBytes(folder / "save.dat.damaged-2"), Bytes("someone else's"));
    EXPECT_EQ(ReadBytes(folder / "save.dat.damaged-3"), Bytes("second damage"));
    EXPECT_FALSE(std::filesystem::exists(damaged));
}

TEST(KeepAsideTest, WithEveryNameTakenTheCopyChangedLongestAgoMakesRoom) {
    // Once left the damaged file where the next save replaced it.
    TempFolder folder;
    auto damaged = folder / "save.dat";
    // Each copy holds its own number as content, so the check on copy 8 below can tell whether a
    // neighbour of the replaced one was touched.
    constexpr int kNames = 10000;
    for (int n = 1; n <= kNames; ++n)
        WriteBytes(folder / ("save.dat.damaged-" + std::to_string(n)), Bytes(std::to_string(n)));
    // Copy 7 is the oldest; copy 3 is older still but not a file the game kept.
    const auto setAge = [&](const std::string& name, long seconds) {
        // Sets access and modification time alike, in seconds since 1970, so 10 and 1000 are both
        // far older than the files just created.
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder / name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    setAge("save.dat.damaged-7", 1000);
    std::filesystem::remove(folder / "save.dat.damaged-3");
    std::filesystem::create_directory(folder / "save.dat.damaged-3");
    // The age is set after the folder is created, since creating it stamps the current time. A
    // choice by age alone would pick this entry, the oldest of all.
    setAge("save.dat.damaged-3", 10);
    WriteBytes(damaged, Bytes("newest damage"));
    engine::Log::Instance().Clear();

    std::string error;
    EXPECT_EQ(engine::KeepAside(damaged, &error), folder / "save.dat.damaged-7") << error;
    EXPECT_EQ(ReadBytes(folder / "save.dat.damaged-7"), Bytes("newest damage"));
    EXPECT_FALSE(std::filesystem::exists(damaged));
    // There were 10001 entries with the damaged file; moving it onto copy 7 leaves 10000.
    EXPECT_EQ(folder.Names().size(), static_cast<std::size_t>(kNames));
    EXPECT_EQ(ReadBytes(folder / "save.dat.damaged-8"), Bytes("8"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "save.dat.damaged-3"));
    EXPECT_TRUE(engine::Log::Instance().Contains("Kept-aside copy " +
                                                 (folder / "save.dat.damaged-7").string() +
                                                 " removed to make room: all 10000 names were "
                                                 "taken"));
}

TEST(KeepAsideTest, ReportsAFileThatIsNotThere) {
    TempFolder folder;
    std::string error;
    // Failure is an empty path, with the reason in error.
    EXPECT_TRUE(engine::KeepAside(folder / "save.dat", &error).empty());
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
