/*
 * Tests how made sounds are kept on disk between starts, and who makes a clip when it is not
 * there. In the cache tests a new bank over the same temporary folder stands for a new start, so
 * only files pass from one to the next, and the bank's count of synthesised clips tells a read (0)
 * from a making (1). Tests that count log lines clear the shared log first and flush the bank
 * before they look. The later tests settle when a clip is made and by whom: a worker, the frames
 * through MakeQueued, or the caller of Samples.
 */
#include "engine/audio/SoundCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystemCalls.h"
#include "support/AudioWorld.h"

namespace engine {
namespace {

// Reads the process-wide log, so a caller that counts lines has to clear it first, or lines of
// earlier tests would count too.
std::vector<std::string> LinesStartingWith(std::string_view prefix) {
    std::vector<std::string> found;
    for (const std::string& line : Log::Instance().Lines()) {
        if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
}

// The samples a bank over `root` gives for `name`, with what it had to synthesise for them.
struct Heard {
    AudioClip::Pcm samples;
    std::size_t synthesised = 0;
};
// One start of the game, as far as a single sound goes: the bank lives only for this call, so a
// second call finds nothing in memory and has to read the file or synthesise again.
Heard HearFrom(const std::filesystem::path& root, std::string_view name,
               const FileSystemCalls* calls = nullptr) {
    SoundBank bank;
    bank.UseCache(root, calls);
    const AudioClip* clip = bank.Get(name);
    // An ASSERT would need a function returning void; this one notes the failure and gives back an
    // empty Heard instead.
    EXPECT_NE(clip, nullptr) << name;
    if (!clip) return {};
    // Braces evaluate from left to right, so Samples() has made or read the clip before the count
    // is taken. The other way round, a first start would report 0.
    Heard heard{clip->Samples(), bank.SynthesisedCount()};
    // Callers search the log right after this returns, so the bank's lines have to be in it by
    // then.
    bank.FlushLog();
    return heard;
}

TEST(SoundCacheTest, ASecondStartReadsWhatTheFirstMade) {
    audiotest::TempDir dir;
    const AudioClip::Pcm made = Synth::Coin().Samples();
    const Heard first = HearFrom(dir.Path(), "coin");
    EXPECT_EQ(first.synthesised, 1u);
    EXPECT_EQ(first.samples, made);
    // A second cache object with the same root and version names the same file the bank used,
    // which is how these tests find it.
    const SoundCache cache(dir.Path(), Synth::kVersion);
    EXPECT_TRUE(std::filesystem::is_regular_file(cache.FileOf("coin")));
    EXPECT_EQ(cache.Folder().parent_path(), dir.Path());

    const Heard second = HearFrom(dir.Path(), "coin");
    EXPECT_EQ(second.synthesised, 0u) << "read from the cache, not made again";
    EXPECT_EQ(second.samples, made);
}

TEST(SoundCacheTest, FilesOfAnotherVersionAreNotRead) {
    audiotest::TempDir dir;
    const AudioClip::Pcm samples = Synth::Click().Samples();
    // The planted samples are the right ones, so comparing samples could not show that the file
    // was read; only the count of 1 below proves it was passed over.
    ASSERT_TRUE(
        SoundCache(dir.Path(), Synth::kVersion + 1).Write("click", samples, 44100, nullptr));
    const Heard heard = HearFrom(dir.Path(), "click");
    EXPECT_EQ(heard.synthesised, 1u);
    EXPECT_EQ(heard.samples, samples);
}

// One way to spoil a cache file: apply edits the whole file's bytes in place, and may change their
// number.
struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> apply;
};
// GoogleTest finds this by argument lookup and shows the name in failures, rather than the raw
// bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedCacheFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCacheFileTest, IsMadeAgainWithOneLineAndRewritten) {
    audiotest::TempDir dir;
    // The first start does two jobs: it leaves a good file to spoil and gives the samples the
    // remade clip must equal.
    const AudioClip::Pcm made = HearFrom(dir.Path(), "shot").samples;
    const auto file = SoundCache(dir.Path(), Synth::kVersion).FileOf("shot");
    std::vector<char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    GetParam().apply(bytes);
    {
        // Truncating matters for the cases that shorten the file: without it the old tail could
        // survive behind the new bytes.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Cleared only after the first start, so the single line expected below can come from the
    // second one alone.
    Log::Instance().Clear();
    const Heard again = HearFrom(dir.Path(), "shot");
    EXPECT_EQ(again.samples, made);
    EXPECT_EQ(again.synthesised, 1u);
    const auto lines = LinesStartingWith("audio: making the sound again");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];

    // Made again, it was kept again: the next start reads it.
    EXPECT_EQ(HearFrom(dir.Path(), "shot").synthesised, 0u);
}

// The cases differ in what gives them away. Truncated, HeaderOnly, Empty and LongerThanItSays
// change the file's size; the other three keep it and alter one byte. FlippedSample turns over one
// bit in the middle (0x10), so neither the size nor the first bytes show it. The last lambda makes
// test names, which must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCacheFileTest,
    ::testing::Values(
        Damage{"Truncated", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        Damage{"HeaderOnly", [](std::vector<char>& b) { b.resize(12); }},
        Damage{"Empty", [](std::vector<char>& b) { b.clear(); }},
        Damage{"LongerThanItSays", [](std::vector<char>& b) { b.insert(b.end(), 64, '\0'); }},
        Damage{"NotASoundFile", [](std::vector<char>& b) { b[0] = 'X'; }},
        Damage{"OtherLength", [](std::vector<char>& b) { b[12] ^= 1; }},
        Damage{"FlippedSample", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x10; }}),
    [](const auto& info) { return std::string(info.param.name); });

// What may stand in place of a clip's file besides a damaged one.
struct Planted {
    const char* name;
    // Gets the full path of the clip's file, whose parent folder exists already, and puts
    // something else under that name.
    std::function<void(const std::filesystem::path& file)> plant;
    bool replaced;  // by the clip made again, which the next start reads
};
void PrintTo(const Planted& p, std::ostream* os) {
    *os << p.name << (p.replaced ? ", replaced by the clip" : ", left in place");
}

class PlantedCacheFileTest : public ::testing::TestWithParam<Planted> {};

// Plants first and starts afterwards, so the bank meets the odd entry on its first look. The clip
// has to come out right whether or not the entry can be replaced.
TEST_P(PlantedCacheFileTest, IsNeitherWaitedOnNorTrustedAndIsReplacedWhereItCanBe) {
    audiotest::TempDir dir;
    const auto file = SoundCache(dir.Path(), Synth::kVersion).FileOf("coin");
    // Neither mkfifo nor create_symlink makes missing parent folders.
    std::filesystem::create_directories(file.parent_path());
    GetParam().plant(file);

    Log::Instance().Clear();
    const Heard heard = HearFrom(dir.Path(), "coin");
    EXPECT_EQ(heard.samples, Synth::Coin().Samples());
    EXPECT_EQ(heard.synthesised, 1u);
    const auto lines = LinesStartingWith("audio: making the sound again");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];

    // symlink_status looks at the entry itself and does not follow links, so this holds only if a
    // real file now stands there, not a link to one.
    EXPECT_EQ(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)),
              GetParam().replaced);
    // A replaced entry is read by the next start (0 made); the folder still stands in the way, so
    // there the clip is made once more (1).
    EXPECT_EQ(HearFrom(dir.Path(), "coin").synthesised, GetParam().replaced ? 0u : 1u);
}

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never reaches an
// end, so the kind of file has to be known before its contents are read. The folder is given an
// entry inside because a plain remove deletes an empty folder but refuses a full one.
INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedCacheFileTest,
    ::testing::Values(
        // Once a read that waited for ever, and a window that never closed.
        Planted{"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, true},
        Planted{"LinkToADevice",
                [](const auto& file) { std::filesystem::create_symlink("/dev/zero", file); }, true},
        // Someone's folder is not removed: the clip is made each start instead.
        Planted{"Folder",
                [](const auto& file) { std::filesystem::create_directories(file / "inside"); },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// The process id in a temporary's name decides its fate: those of a process that has ended go, and
// those of a running one stay, as it may still be writing them.
TEST(SoundCacheTest, TemporariesOfARunKilledWhileWritingAreRemovedOnTheNextStart) {
    audiotest::TempDir dir;
    const SoundCache cache(dir.Path(), Synth::kVersion);
    ASSERT_TRUE(cache.Write("coin", Synth::Coin().Samples(), 44100, nullptr));
    // The child exists only to give an id that has ended. _exit leaves without running exit
    // handlers or flushing output buffers copied from the test, and waitpid reaps the child; until
    // then its id would still count as a process.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const auto folder = cache.Folder();
    const std::string dead = std::to_string(child);
    // Carries this test's own id, so its writer is still running and the file must survive.
    const std::string mine = ".coin.clip." + std::to_string(::getpid()) + "-9.tmp";
    for (const std::string& name :
         {".music.clip." + dead + "-0.tmp", ".coin.clip." + dead + "-3.tmp", mine})
        std::ofstream(folder / name) << "half a clip";

    SoundBank bank;
    // No clip is asked for before the folder is listed, so the clearing has to happen in this
    // call.
    bank.UseCache(dir.Path());
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"coin.clip", mine}));
}

// POSIX calls that fail as a read-only or full disk does.
class FailingCalls : public FileSystemCalls {
  public:
    // failOpen picks the call that fails, and the other goes through to the real one. With false a
    // file can be created but not filled, as on a full disk.
    FailingCalls(bool failOpen, int error) : failOpen_(failOpen), error_(error) {}
    int Open(const char* path, int flags, mode_t mode) const override {
        if (failOpen_) return Fail();
        return FileSystemCalls::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) const override {
        if (!failOpen_) return Fail();
        return FileSystemCalls::Write(fd, data, size);
    }

  private:
    // Reports failure as POSIX does, with -1 and errno set; the int widens to ssize_t for Write.
    int Fail() const {
        errno = error_;
        return -1;
    }
    bool failOpen_;
    int error_;
};

// With rootIsAFile set, the test uses the real calls, and failOpen and error have no effect.
struct Unwritable {
    const char* name;
    bool failOpen;
    int error;
    bool rootIsAFile;
};
void PrintTo(const Unwritable& u, std::ostream* os) {
    *os << u.name << (u.rootIsAFile ? ", root is a file" : "")
        << (u.error ? ", fails with errno " + std::to_string(u.error) : std::string())
        << (u.failOpen ? " on open" : "");
}

class UnwritableCacheTest : public ::testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableCacheTest, SoundsAreMadeInMemoryAndOneLineIsLogged) {
    audiotest::TempDir dir;
    std::filesystem::path root = dir.Path() / "cache";
    const Unwritable& p = GetParam();
    if (p.rootIsAFile) std::ofstream(root) << "not a folder";
    // Declared before the bank, which gets its address, so it is destroyed after the bank.
    const FailingCalls calls(p.failOpen, p.error);

    Log::Instance().Clear();
    SoundBank bank;
    bank.UseCache(root, p.rootIsAFile ? nullptr : &calls);
    // Three clips, so that one log line for the whole run can be told from one line per clip.
    for (std::string_view name : {"click", "bounce", "coin"}) {
        const AudioClip* clip = bank.Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Samples(), Synth::Make(name)->Samples()) << name;
    }
    bank.FlushLog();
    EXPECT_EQ(bank.SynthesisedCount(), 3u);
    EXPECT_EQ(LinesStartingWith("audio: sounds are not kept for the next start").size(), 1u);
    // Nothing half-written is left behind to be read next time.
    if (!p.rootIsAFile) {
        // With an error code the iterator comes out empty if the root was never created, where the
        // plain form would throw.
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
            EXPECT_FALSE(e.is_regular_file()) << e.path();
    }
}

// EROFS and EACCES strike on open, before there is a file; ENOSPC strikes on write, after one was
// opened, which is the case that could leave a partial file behind.
INSTANTIATE_TEST_SUITE_P(Folders, UnwritableCacheTest,
                         ::testing::Values(Unwritable{"ReadOnly", true, EROFS, false},
                                           Unwritable{"NoPermission", true, EACCES, false},
                                           Unwritable{"Full", false, ENOSPC, false},
                                           Unwritable{"RootIsAFile", false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundBankLazyTest, HandsOutClipsOfTheirLengthWithoutMakingThem) {
    SoundBank bank;
    for (std::string_view name : Synth::Names()) {
        const AudioClip* clip = bank.Get(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->Ready()) << name;
        // The length is known before there are samples, so a clip can be timed without being made.
        EXPECT_EQ(clip->FrameCount(), Synth::FrameCount(name)) << name;
        EXPECT_EQ(clip->SampleRate(), 44100);
    }
    EXPECT_EQ(bank.SynthesisedCount(), 0u);
    const AudioClip* coin = bank.Get("coin");
    EXPECT_EQ(coin->Samples().size(), coin->FrameCount());
    EXPECT_TRUE(coin->Ready());
    EXPECT_EQ(bank.SynthesisedCount(), 1u);
}

TEST(SoundBankLazyTest, TheWorkerMakesOnlyWhatIsAskedForAndNeverTwice) {
    audiotest::TempDir dir;
    SoundBank bank;
    // The folder was declared first, so the bank is destroyed before the folder is removed.
    bank.UseCache(dir.Path());
    bank.MakeOnWorker();
    for (std::string_view name : Synth::Names())
        ASSERT_NE(bank.Get(name), nullptr) << name;
    EXPECT_EQ(bank.SynthesisedCount(), 0u) << "handing a clip out makes nothing";

    // Some of these the worker has made, some it is making, some this thread makes first.
    const std::vector<std::string_view> asked = {"music", "click", "coin", "shot"};
    for (std::string_view name : asked) {
        EXPECT_TRUE(bank.Get(name)->Request()) << name;
        EXPECT_TRUE(bank.Get(name)->Request()) << name << ": asking twice is harmless";
    }
    // Reads against the order of asking, from shot back to music, while the worker may be busy
    // with the same clips.
    for (auto it = asked.rbegin(); it != asked.rend(); ++it)
        EXPECT_EQ(bank.Get(*it)->Samples().size(), Synth::FrameCount(*it)) << *it;
    // Eight requests and four reads still come to four makings; the folder began empty, so none of
    // them could be a read from disk.
    EXPECT_EQ(bank.SynthesisedCount(), asked.size());
    EXPECT_FALSE(bank.Get("applause3")->Ready()) << "never asked for, never made";
}

TEST(SoundBankLazyTest, AWorkerNotStartedYetKeepsWhatIsAskedForUntilItStarts) {
    SoundBank bank;
    bank.MakeOnWorker(/*start=*/false);
    const AudioClip* coin = bank.Get("coin");
    // True means someone other than the caller will make the clip; the bank with no worker at all,
    // in the next test, answers false.
    EXPECT_TRUE(coin->Request()) << "it will come, from the worker";
    EXPECT_FALSE(coin->Ready());
    EXPECT_EQ(bank.SynthesisedCount(), 0u);
    bank.StartWorker();
    bank.StartWorker();  // once is enough
    // Whether the worker or this thread gets to the clip first, it is complete when Samples
    // returns and counted once.
    EXPECT_EQ(coin->Samples().size(), coin->FrameCount());
    EXPECT_EQ(bank.SynthesisedCount(), 1u);
}

TEST(SoundBankLazyTest, WithoutAWorkerOnlyTheCallerMakesAClip) {
    SoundBank bank;
    const AudioClip* coin = bank.Get("coin");
    EXPECT_FALSE(coin->Request()) << "nobody else would make it";
    EXPECT_FALSE(coin->Ready());
    // Called for its effect: the caller makes the clip here, and from then on Request answers true
    // because the clip is ready.
    coin->Samples();
    EXPECT_TRUE(coin->Request());
}

// Where there are no threads (the browser) the frames make what was asked for, oldest first,
// until their budget is spent, and always at least one clip a call.
TEST(SoundBankLazyTest, WithoutThreadsTheFramesMakeWhatWasAskedForWithinTheirBudget) {
    SoundBank bank;
    bank.MakeOnWorker(/*start=*/false);
    const std::vector<std::string_view> asked = {"coin", "click", "shot"};
    for (std::string_view name : asked)
        EXPECT_TRUE(bank.Get(name)->Request()) << name;
    // A clock that has run out at once: one clip, the first asked for.
    double now = 0.0;
    // Each look at this clock is a second later than the last (1.0, 2.0, ...), far beyond the
    // budget of 0.001, so the call stops after its first piece of work. Coin comes in a single
    // piece, so that is the whole clip.
    bank.MakeQueued(0.001, [&now] { return now += 1.0; });
    EXPECT_TRUE(bank.Get("coin")->Ready());
    EXPECT_FALSE(bank.Get("click")->Ready());
    EXPECT_EQ(bank.SynthesisedCount(), 1u);
    // A clock that stands still: everything left.
    bank.MakeQueued(0.001, [] { return 0.0; });
    for (std::string_view name : asked)
        EXPECT_TRUE(bank.Get(name)->Ready()) << name;
    EXPECT_EQ(bank.SynthesisedCount(), asked.size());
    bank.MakeQueued(0.001, [] { return 0.0; });  // nothing waits: nothing happens
    EXPECT_FALSE(bank.Get("music")->Ready()) << "never asked for, never made";
}

class HeadlessSoundTest : public audiotest::AudioWorldTest {};

TEST_F(HeadlessSoundTest, ASilentStartMakesNothingItDoesNotHear) {
    // Only the music starts by itself; the shot waits for Play() below, and the splash is in the
    // scene but is not played.
    scenes["Level"] = Json::parse(R"({"objects": [
        {"name": "AudioManager", "components": [{"type": "AudioSource", "clip": "music",
                                                 "loop": true, "playOnAwake": true}]},
        {"name": "Ball", "components": [{"type": "AudioSource", "clip": "shot"}]},
        {"name": "Water", "components": [{"type": "AudioSource", "clip": "splash"}]}
    ]})");
    world.LoadSceneNow("Level");
    Frames(30);
    world.Find("Ball")->GetComponent<AudioSource>()->Play();
    Frames(30);

    std::vector<std::string> playing;
    for (const VoiceInfo& v : Voices())
        playing.push_back(v.clip);
    // The shot began after the first 30 frames and is gone after 30 more, so a voice runs out on
    // time though its samples were not made.
    EXPECT_EQ(playing, (std::vector<std::string>{"music"})) << "the shot has ended";
    // The music's position has moved on through all 60 frames, again without samples.
    EXPECT_GT(world.Find("AudioManager")->GetComponent<AudioSource>()->playbackTime(), 0.9);
    EXPECT_EQ(bank->SynthesisedCount(), 0u);
    for (const char* name : {"music", "shot", "splash"})
        EXPECT_FALSE(bank->Get(name)->Ready()) << name;
}

}  // namespace
}  // namespace engine
