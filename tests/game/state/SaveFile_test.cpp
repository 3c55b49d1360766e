/*
 * Exercises the save file on a real folder: saving, loading, removing, and what is left on disk
 * and in the log after each. Bytes are often written or read around SaveFile, so its results are
 * compared with the stream format itself and not just with its own output. Damaged files must be
 * moved aside, while well-formed ones with impossible values are loaded and corrected in memory.
 * File system calls can be replaced through the constructor, which the last tests use to make a
 * chosen step fail and to kill a saving child process part way through. The log is shared by the
 * whole process and is cleared before each fixture test.
 */
#include "game/state/SaveFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/support/FailingCalls.h"
#include "engine/platform/support/TempFolder.h"
#include "game/state/SaveFileFormat.h"

namespace {

using game::GameData;
using game::SaveFile;
using testing_support::Bytes;
using testing_support::FailingCalls;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using testing_support::WriteStep;

// Members not set here keep their defaults, such as power 20 and an experience bar of 100, and the
// range cases rely on those. The coins tell one save from another, and the text also sets the
// length of the stream.
GameData Career(std::int32_t coins, std::string text) {
    GameData data;
    data._nivelPlayer = 4;
    data._monedas = coins;
    data._tutorial1Mostrado = true;
    data._tiempoDesafioDiario = std::move(text);
    return data;
}

class SaveFileTest : public ::testing::Test {
  protected:
    // The log is one instance for the whole process; without clearing it, messages from an earlier
    // test would break the exact line counts below.
    void SetUp() override { engine::Log::Instance().Clear(); }
    const std::deque<std::string>& LogLines() { return engine::Log::Instance().Lines(); }

    // GoogleTest builds a new fixture for each test, so each one gets its own TempFolder.
    TempFolder folder_;
};

TEST_F(SaveFileTest, AMissingFileIsReportedAsSuch) {
    SaveFile file(folder_.Path());
    SaveFile::LoadResult result = file.Load();
    EXPECT_EQ(result.status, SaveFile::Status::Missing);
    // A failed load still hands back a usable record, that of a new career.
    EXPECT_EQ(result.data, GameData());
    EXPECT_EQ(LogLines(), std::deque<std::string>{"File not found"});
    // Looking for the file must not create it or leave a temporary behind.
    EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(SaveFileTest, SavesAndLoadsTheWholeRecord) {
    SaveFile file(folder_.Path());
    EXPECT_EQ(file.Path(), folder_ / "save.dat");
    GameData data = Career(170, "3/8/2026 9:05:03 PM");
    ASSERT_TRUE(file.Save(data));
    // The file is the bare stream, with no header or checksum of its own around it.
    EXPECT_EQ(ReadBytes(file.Path()), game::WriteGameDataStream(data));

    // A second SaveFile does the loading, so the record can come only from the disk and not from
    // something the first object remembers.
    SaveFile::LoadResult result = SaveFile(folder_.Path()).Load();
    EXPECT_EQ(result.status, SaveFile::Status::Loaded);
    EXPECT_EQ(result.data, data);
    EXPECT_TRUE(LogLines().empty());
    // The temporary that a save goes through must be gone once it has succeeded.
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"save.dat"});
}

TEST_F(SaveFileTest, AShorterSaveLeavesNoTailAndOldTailsStillRead) {
    SaveFile file(folder_.Path());
    ASSERT_TRUE(file.Save(Career(1, "12/31/2026 11:59:59 PM")));
    ASSERT_TRUE(file.Save(Career(2, "1/31/2026 1:59:59 PM")));
    // The second stream is two bytes shorter than the first; comparing all bytes proves that the
    // file was replaced and not overwritten from its start.
    EXPECT_EQ(ReadBytes(file.Path()), game::WriteGameDataStream(Career(2, "1/31/2026 1:59:59 PM")));

    // A file an in-place writer left: the new stream over the start of a longer one.
    std::vector<std::uint8_t> old = game::WriteGameDataStream(Career(1, "12/31/2026 11:59:59 PM"));
    std::vector<std::uint8_t> rewrite =
        game::WriteGameDataStream(Career(2, "1/31/2026 1:59:59 PM"));
    // Leaves two bytes of the longer stream at the end. The coins differ as well, 1 against 2, so
    // the load cannot pass by returning the older record.
    std::copy(rewrite.begin(), rewrite.end(), old.begin());
    WriteBytes(file.Path(), old);
    SaveFile::LoadResult result = file.Load();
    ASSERT_EQ(result.status, SaveFile::Status::Loaded);
    EXPECT_EQ(result.data, Career(2, "1/31/2026 1:59:59 PM"));
}

TEST_F(SaveFileTest, RemovesTheFile) {
    SaveFile file(folder_.Path());
    // Nothing has been saved yet: removing an absent file counts as success.
    EXPECT_TRUE(file.Remove());
    ASSERT_TRUE(file.Save(GameData()));
    EXPECT_TRUE(file.Remove());
    EXPECT_TRUE(folder_.Names().empty());
}

struct DamagedCase {
    const char* name;
    // A function instead of a finished vector, so the bytes are made when the test runs and not
    // when the cases are registered.
    std::vector<std::uint8_t> (*content)();
};

// The parameter interface is added to the existing fixture. Deriving from TestWithParam as well
// would bring in a second ::testing::Test base.
class SaveFileDamagedTest : public SaveFileTest,
                            public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SaveFileDamagedTest, KeepsTheFileAsideAndSaysWhere) {
    SaveFile file(folder_.Path());
    const std::vector<std::uint8_t> content = GetParam().content();
    WriteBytes(file.Path(), content);

    SaveFile::LoadResult result = file.Load();
    EXPECT_EQ(result.status, SaveFile::Status::Damaged);
    // Nothing read before the damage was found may leak into the result; the caller gets a new
    // career.
    EXPECT_EQ(result.data, GameData());
    auto kept = folder_ / "save.dat.damaged-1";
    EXPECT_EQ(result.keptAsideAs, kept);
    EXPECT_EQ(ReadBytes(kept), content);
    // The damaged file is renamed, not copied: save.dat itself no longer exists, so the next save
    // starts from a clear name.
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"save.dat.damaged-1"});

    // Stops the test before the indexing below if a line is missing.
    ASSERT_EQ(LogLines().size(), 3u);
    EXPECT_EQ(LogLines()[0], "Save file damaged");
    EXPECT_EQ(LogLines()[1], "Save file problem: " + result.problem);
    EXPECT_EQ(LogLines()[2], "Save file kept aside as " + kept.string());
    EXPECT_FALSE(result.problem.empty());

    // The game starts over; a second damaged file never replaces the first one kept.
    ASSERT_TRUE(file.Save(GameData()));
    WriteBytes(file.Path(), content);
    // The number goes up because damaged-1 is taken, and the earlier file must keep its content.
    EXPECT_EQ(file.Load().keptAsideAs, folder_ / "save.dat.damaged-2");
    EXPECT_EQ(ReadBytes(kept), content);
}

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileDamagedTest,
    ::testing::Values(DamagedCase{"Empty", [] { return std::vector<std::uint8_t>{}; }},
                      DamagedCase{"Text", [] { return Bytes("{\"coins\": 170}"); }},
                      DamagedCase{"Truncated",
                                  [] {
                                      auto bytes = game::WriteGameDataStream(Career(170, "x"));
                                      // Half the stream keeps a valid header, so the file is
                                      // refused for ending early and not for its first bytes.
                                      bytes.resize(bytes.size() / 2);
                                      return bytes;
                                  }},
                      DamagedCase{"OneByteWrong",
                                  [] {
                                      auto bytes = game::WriteGameDataStream(Career(170, "x"));
                                      // Offset 100 follows the 17-byte header, the 69-byte library
                                      // record and the class record's type, id and name (14
                                      // bytes), so it is the low byte of the member count.
                                      // Flipping 0x20 turns 0x14 into 0x34, and 20 members become
                                      // 52.
                                      bytes[100] ^= 0x20;
                                      return bytes;
                                  }},
                      DamagedCase{"StreamPastTheLimit",
                                  [] {
                                      // Well formed, but no end record in the bytes read.
                                      return game::WriteGameDataStream(
                                          Career(170, std::string(SaveFile::kMaxStreamBytes, 'x')));
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, AValidStreamFollowedByALongTailLoads) {
    // Once judged damaged (the whole file was capped, not the stream) and the career reset.
    SaveFile file(folder_.Path());
    std::vector<std::uint8_t> bytes = game::WriteGameDataStream(Career(170, "x"));
    // Adds 102,400 filler bytes after the message end. Unlike the StreamPastTheLimit case, the end
    // record lies near the start of the file, and that decides whether it loads.
    bytes.resize(bytes.size() + 100 * 1024, 0x5A);
    WriteBytes(file.Path(), bytes);

    SaveFile::LoadResult result = file.Load();
    ASSERT_EQ(result.status, SaveFile::Status::Loaded) << result.problem;
    EXPECT_EQ(result.data, Career(170, "x"));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"save.dat"});
    // Loading does not trim the tail either; the file stays as it was until the next save.
    EXPECT_EQ(ReadBytes(file.Path()), bytes);
}

// A member the game could never have written, and what a load makes of it.
struct OutOfRangeCase {
    const char* name;
    // Applied to Career(170, "x") before writing. The stream writer does not check ranges, so the
    // bad value really reaches the file.
    void (*spoil)(GameData&);
    // Applied to a fresh career and not to the spoiled one, so a case whose corrected value equals
    // the default has nothing to do here.
    void (*expect)(GameData&);  // the same record, brought into range
    const char* change;         // as the log line names it
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFileOutOfRangeTest : public SaveFileTest,
                               public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(SaveFileOutOfRangeTest, IsBroughtIntoRangeWithOneLogLineAndTheFileKept) {
    GameData spoiled = Career(170, "x");
    GetParam().spoil(spoiled);
    const std::vector<std::uint8_t> bytes = game::WriteGameDataStream(spoiled);
    WriteBytes(folder_ / "save.dat", bytes);

    SaveFile::LoadResult result = SaveFile(folder_.Path()).Load();
    // An impossible value is not damage: the stream is well formed, so the file is loaded and not
    // moved aside.
    ASSERT_EQ(result.status, SaveFile::Status::Loaded);
    GameData expected = Career(170, "x");
    GetParam().expect(expected);
    EXPECT_EQ(result.data, expected);
    // Comparing the whole list proves there is exactly one line; several changes share it,
    // separated by commas, as in the CountsNegative case.
    EXPECT_EQ(LogLines(), std::deque<std::string>{std::string("Save file values brought into "
                                                              "range: ") +
                                                  GetParam().change});
    // Not rewritten: the next real save writes the values brought into range.
    EXPECT_EQ(ReadBytes(folder_ / "save.dat"), bytes);
}

// A value that is too low and one that is too high can be treated differently: power at INT32_MIN
// becomes the starting 20, while power 500 is cut to its maximum of 100. Experience is limited by
// the bar in the same record, here 100. NaN needs a rule of its own, since each ordered comparison
// with it is false and a plain clamp could let it through.
INSTANTIATE_TEST_SUITE_P(
    Members, SaveFileOutOfRangeTest,
    ::testing::Values(
        // Once made every hole impossible.
        OutOfRangeCase{"PowerAtIntMin", [](GameData& d) { d._powerPlayer = INT32_MIN; },
                       [](GameData& d) { d._powerPlayer = 20; }, "_powerPlayer -2147483648 -> 20"},
        OutOfRangeCase{"PowerAboveItsMaximum", [](GameData& d) { d._powerPlayer = 500; },
                       [](GameData& d) { d._powerPlayer = 100; }, "_powerPlayer 500 -> 100"},
        OutOfRangeCase{"MaximumPowerNegative",
                       [](GameData& d) {
                           d._powerPlayerMax = -5;
                           // 30 is neither the default 20 nor the maximum 100, so its survival
                           // shows that power is judged against the corrected maximum and not
                           // against -5.
                           d._powerPlayer = 30;
                       },
                       [](GameData& d) { d._powerPlayer = 30; }, "_powerPlayerMax -5 -> 100"},
        // Once shown as null.
        OutOfRangeCase{"ExperienceNaN", [](GameData& d) { d._nivelExperiencia = std::nanf(""); },
                       [](GameData&) {}, "_nivelExperiencia nan -> 0"},
        OutOfRangeCase{"ExperiencePastTheBar", [](GameData& d) { d._nivelExperiencia = 5000.0f; },
                       [](GameData& d) { d._nivelExperiencia = 100.0f; },
                       "_nivelExperiencia 5000 -> 100"},
        OutOfRangeCase{
            "BarInfinite",
            [](GameData& d) { d._nivelExperienciaMax = std::numeric_limits<float>::infinity(); },
            [](GameData&) {}, "_nivelExperienciaMax inf -> 100"},
        OutOfRangeCase{"LevelZero", [](GameData& d) { d._nivelPlayer = 0; },
                       [](GameData& d) { d._nivelPlayer = 1; }, "_nivelPlayer 0 -> 1"},
        OutOfRangeCase{"LevelPastTheLast", [](GameData& d) { d._nivelPlayer = 99; },
                       [](GameData& d) { d._nivelPlayer = 40; }, "_nivelPlayer 99 -> 40"},
        OutOfRangeCase{"CountsNegative",
                       [](GameData& d) {
                           d._monedas = -500;
                           // Two bad members in one record, to show that the first correction does
                           // not end the check. The expected record sets only the coins because
                           // the star total is already 0 by default.
                           d._estrellasTotales = -1;
                       },
                       [](GameData& d) { d._monedas = 0; },
                       "_monedas -500 -> 0, _estrellasTotales -1 -> 0"},
        // Counts that feed sums: at the top of the range each once overflowed a sum (a hole
        // with no balls, a world's end past the last rank).
        OutOfRangeCase{"BoughtBallsAtIntMax", [](GameData& d) { d._bolasCompradas = INT32_MAX; },
                       [](GameData& d) { d._bolasCompradas = 8; },
                       "_bolasCompradas 2147483647 -> 8"},
        OutOfRangeCase{"BallsInHandAtIntMax", [](GameData& d) { d._tiros = INT32_MAX; },
                       [](GameData& d) { d._tiros = 8; }, "_tiros 2147483647 -> 8"},
        OutOfRangeCase{"RankAtIntMax", [](GameData& d) { d._rango = INT32_MAX; },
                       [](GameData& d) { d._rango = 11; }, "_rango 2147483647 -> 11"},
        OutOfRangeCase{"StarsAtIntMax",
                       [](GameData& d) {
                           d._estrellasRango = INT32_MAX;
                           d._estrellasTotales = INT32_MAX;
                       },
                       [](GameData& d) {
                           d._estrellasRango = 3;
                           // The star total has a ceiling of 1000000, while coins have none below
                           // INT32_MAX, as the next test shows.
                           d._estrellasTotales = 1000000;
                       },
                       "_estrellasRango 2147483647 -> 3, _estrellasTotales 2147483647 -> 1000000"},
        OutOfRangeCase{"BallsJustPastTheRow",
                       [](GameData& d) {
                           // 9 is the first value past the limit of 8; the next test holds 8
                           // itself, so the two fix the boundary from both sides.
                           d._tiros = 9;
                           d._bolasCompradas = 9;
                       },
                       [](GameData& d) {
                           d._tiros = 8;
                           d._bolasCompradas = 8;
                       },
                       "_tiros 9 -> 8, _bolasCompradas 9 -> 8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileRanges, WhatTheGameWritesIsLeftAsItIs) {
    // Taken by value because BringIntoRange edits its argument. The third record sits at the upper
    // limits: level 40, 8 balls, rank 11, 3 stars in the rank and INT32_MAX coins. An off-by-one
    // in any of those limits would change it.
    for (GameData d : {GameData(), Career(170, "x"),
                       GameData{._nivelPlayer = 40,
                       ._nivelExperiencia = 99.5f,
                       ._nivelExperienciaMax = 4000.0f,
                       ._powerPlayer = 98,
                       ._powerPlayerMax = 100,
                       ._world = 10,
                       ._tiros = 8,
                       ._bolasCompradas = 1,
                       ._rateMostrado = true,
                       ._primerNivelCompletado = true,
                       ._tutorial1Mostrado = true,
                       ._tutorialSeleccionBolasMostrado = true,
                       ._tutorialDesafioDiarioMostrado = true,
                       ._monedas = INT32_MAX,
                       ._rango = 11,
                       ._estrellasRango = 3,
                       ._estrellasTotales = 40,
                       ._desafioDiarioIniciado = true,
                       ._desafioDiarioJugado = true,
                       ._tiempoDesafioDiario = "12/31/2026 11:59:59 PM"}}) {
        const GameData before = d;
        EXPECT_TRUE(SaveFile::BringIntoRange(d).empty());
        // An empty description alone would not reveal a change that went unreported, so the record
        // is compared too.
        EXPECT_EQ(d, before);
    }
}

// A save that fails at any step before the new file is in place keeps the old one.
class SaveFileStepFailureTest : public SaveFileTest,
                                public ::testing::WithParamInterface<WriteStep> {};

TEST_P(SaveFileStepFailureTest, KeepsTheOldFileAndLogsTheFailure) {
    // Made with the real calls, so there is an old file to lose and the log is still empty when
    // the failing save begins.
    ASSERT_TRUE(SaveFile(folder_.Path()).Save(Career(100, "old")));
    const auto before = ReadBytes(folder_ / "save.dat");

    // Makes the step named by the parameter fail with ENOSPC. It is declared before the SaveFile
    // that uses it and so is destroyed after it.
    FailingCalls calls(GetParam(), ENOSPC);
    SaveFile failing(folder_.Path(), calls);
    EXPECT_FALSE(failing.Save(Career(200, "new")));

    EXPECT_EQ(ReadBytes(folder_ / "save.dat"), before);
    // A temporary that was already created has to be removed again, whichever step failed.
    EXPECT_EQ(folder_.Names(), std::set<std::string>{"save.dat"});
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0].rfind("Save file not written: ", 0), 0u) << LogLines()[0];
    // This is the system's text for ENOSPC, so the error code must reach the log without being
    // overwritten by the cleanup that follows the failure.
    EXPECT_NE(LogLines()[0].find("No space left on device"), std::string::npos) << LogLines()[0];
    EXPECT_EQ(SaveFile(folder_.Path()).Load().data, Career(100, "old"));
}

// Rename comes last in the list because until it succeeds the name save.dat still refers to the
// old file.
INSTANTIATE_TEST_SUITE_P(Steps, SaveFileStepFailureTest,
                         ::testing::Values(WriteStep::CreateTemporary, WriteStep::Write,
                                           WriteStep::SyncFile, WriteStep::CloseFile,
                                           WriteStep::Rename),
                         [](const auto& info) { return testing_support::StepName(info.param); });

// Real calls that also write one byte to a pipe after each step, so the test knows how far
// a saving child has got without any clock.
class ReportingCalls : public engine::FileSystemCalls {
  public:
    // Borrows the descriptor of the pipe's write end and does not close it.
    explicit ReportingCalls(int pipe) : pipe_(pipe) {}
    int Open(const char* path, int flags, mode_t mode) const override {
        // The base class is named explicitly so that its real call runs; an unqualified call would
        // come back to this override and recurse without end. The report follows the call, so a
        // byte in the pipe means that the step is over.
        return Report(FileSystemCalls::Open(path, flags, mode));
    }
    ssize_t Write(int fd, const void* data, std::size_t size) const override {
        return Report(FileSystemCalls::Write(fd, data, size));
    }
    int Fsync(int fd) const override { return Report(FileSystemCalls::Fsync(fd)); }
    int Close(int fd) const override { return Report(FileSystemCalls::Close(fd)); }
    int Rename(const char* from, const char* to) const override {
        // Once this byte arrives, the new file already stands under its final name.
        return Report(FileSystemCalls::Rename(from, to));
    }

  private:
    // A template because Write returns ssize_t and the other calls return int.
    template <typename T>
    T Report(T result) const {
        // Writing to the pipe can change errno, which the caller may still need to explain a
        // failed step, so it is kept and put back.
        int saved = errno;
        char progress = 'p';
        // A child that cannot report would leave the test with a wrong count, so it ends at once.
        // _exit skips the exit handlers and buffers copied from the parent, and code 3 tells this
        // end from a failed save.
        if (::write(pipe_, &progress, 1) != 1) ::_exit(3);
        errno = saved;
        return result;
    }
    int pipe_;
};

TEST_F(SaveFileTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
    // Two records of different lengths, so a torn file could not pass for either.
    const GameData first = Career(111, "");
    const GameData second = Career(222222, "12/31/2026 11:59:59 PM plus a longer tail");
    // Gives the first round a complete record to fall back on, even if the child dies before its
    // first rename. Later rounds start from whatever the previous one left.
    ASSERT_TRUE(SaveFile(folder_.Path()).Save(first));

    std::mt19937 random(7031);
    constexpr int kRounds = 200;
    int killedMidSave = 0;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves only through _exit or a signal; returning from here would run the
        // remaining tests a second time in a copied process. The parent-death signal keeps it from
        // saving on if the test program dies first.
        if (child == 0) {
            ::close(fds[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ReportingCalls calls(fds[1]);
            SaveFile file(folder_.Path(), calls);
            // Saves first, second, first and so on without a limit, so the child is still busy
            // whenever the parent decides to stop it.
            for (unsigned i = 0;; ++i) {
                if (!file.Save(i % 2 ? second : first)) ::_exit(2);
            }
        }
        ::close(fds[1]);
        // Each save takes 8 steps; stop the child somewhere in its first five saves.
        const int steps = 1 + static_cast<int>(random() % 40);
        int seen = 0;
        char buffer[64];
        // Asks for no more bytes than are still wanted, so the count ends exactly at the chosen
        // step. A read may return fewer, hence the loop.
        while (seen < steps) {
            ssize_t n = ::read(
                fds[0], buffer,
                std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(steps - seen)));
            // A result of 0 means that the child has gone. It can be seen only because the parent
            // closed its own copy of the write end; otherwise the read would wait forever.
            ASSERT_GT(n, 0) << "the saving child stopped on its own";
            seen += static_cast<int>(n);
        }
        // The child does not wait for the parent, so it may be some steps past the chosen one by
        // now; the checks below hold wherever it stops.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Besides collecting the child, this makes sure it has stopped writing before the folder
        // is examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(fds[0]);
        // Confirms that the signal ended it, and not exit code 2 for a failed save or 3 for a
        // failed report.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        // Multiples of 8 fall at the end of a save. They are 5 of the 40 possible values, so about
        // 175 of the 200 rounds should count, well above the 100 demanded at the end.
        if (steps % 8 != 0) ++killedMidSave;

        SaveFile::LoadResult result = SaveFile(folder_.Path()).Load();
        ASSERT_EQ(result.status, SaveFile::Status::Loaded)
            << "round " << round << ": " << result.problem;
        // Either record will do, because the kill can land before or after the rename; a mixture
        // of both will not.
        ASSERT_TRUE(result.data == first || result.data == second) << "round " << round;
        // Loading cleared what the killed child left; only the save file remains.
        ASSERT_EQ(folder_.Names(), std::set<std::string>{"save.dat"}) << "round " << round;
    }
    EXPECT_GT(killedMidSave, kRounds / 2);
    // Leftovers are cleared without a message. Only the parent's log is examined, since the child
    // after the fork wrote to its own copy.
    EXPECT_TRUE(LogLines().empty());
}

}  // namespace
