#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthKit.h"
#include "support/AudioTestUtil.h"

namespace engine {
namespace {

// A clock that has moved on by a whole second at every look: any budget is spent after
// the first piece, so each MakeQueued call makes exactly one.
struct SteppingClock {
    double now = 0.0;
    std::function<double()> Fn() {
        return [this] { return now += 1.0; };
    }
};

std::size_t PiecesOf(std::string_view name) {
    return Synth::Steps(name)->Count();
}

// A bank without threads, as in the browser, with `names` asked for in that order.
void Ask(SoundBank& bank, const std::vector<std::string_view>& names) {
    for (std::string_view name : names)
        ASSERT_TRUE(bank.Get(name)->Request()) << name;
}

std::uint64_t Fnv1a(const AudioClip::Pcm& samples) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::int16_t s : samples) {
        const auto u = static_cast<std::uint16_t>(s);
        for (int byte = 0; byte < 2; ++byte) {
            h ^= (u >> (8 * byte)) & 0xffu;
            h *= 0x100000001b3ull;
        }
    }
    return h;
}

// The files a start before kept are read as this version's sounds: a sound that comes out
// different (a rearranged making included) must change Synth::kVersion, and these.
TEST(SynthStepsTest, TheSoundsAreTheOnesTheCacheOfThisVersionKeeps) {
    ASSERT_EQ(Synth::kVersion, 2);
    const std::vector<std::pair<std::string_view, std::uint64_t>> kept = {
        {"applause1", 0xe0e5294383960bf2ull}, {"applause2", 0xa4ca17c949dd88daull},
        {"applause3", 0xcab8314f92270f26ull}, {"bounce", 0x74d50e2e71734f95ull},
        {"click", 0xb61e06e121a12ddcull},     {"coin", 0xfd80e9b0960933e7ull},
        {"lava", 0xdf9156b08cb12937ull},      {"levelUp", 0x4428e1963c718c65ull},
        {"music", 0xdff8de58a070b321ull},     {"powerStep", 0xd631b5a3c7833222ull},
        {"shot", 0xc5cc673935b9b8f2ull},      {"splash", 0xb25a4aa1be4d549cull},
        {"wings", 0x5a151896a1c4feacull}};
    for (const auto& [name, hash] : kept)
        EXPECT_EQ(Fnv1a(Synth::Make(name)->Samples()), hash) << name;
}

TEST(SynthStepsTest, EverySoundMadeInPiecesIsTheSoundMadeWhole) {
    for (std::string_view name : Synth::Names()) {
        std::optional<SynthSteps> steps = Synth::Steps(name);
        ASSERT_TRUE(steps) << name;
        std::size_t pieces = 0;
        while (!steps->Done()) {
            steps->Next();
            ++pieces;
        }
        EXPECT_EQ(pieces, steps->Count()) << name;
        EXPECT_EQ(std::move(*steps).Take().Samples(), Synth::Make(name)->Samples()) << name;
    }
    EXPECT_FALSE(Synth::Steps("nonsense"));
}

TEST(SynthStepsTest, FinishingAStretchAtATimeIsFinishingAtOnce) {
    synth::Rng rng(7);
    synth::Signal raw(1000);
    for (float& v : raw)
        v = 0.3f + 2.0f * rng.Bipolar();  // an offset to remove, a peak to scale
    synth::Signal whole = raw;
    synth::Finish(whole, 0.6f, 0.002, 0.003);
    for (std::size_t stretch :
         {std::size_t{1}, std::size_t{7}, std::size_t{999}, std::size_t{1000}, std::size_t{5000}}) {
        synth::Signal s = raw;
        synth::FinishRun run(0.6f, 0.002, 0.003);
        std::size_t calls = 1;
        while (!run.Next(s, stretch))
            ++calls;
        EXPECT_EQ(calls, synth::FinishRun::Calls(s.size(), stretch)) << stretch;
        EXPECT_EQ(s, whole) << stretch;
    }
    synth::Signal empty;
    EXPECT_TRUE(synth::FinishRun(0.6f, 0.002, 0.003).Next(empty, 10));
    EXPECT_EQ(synth::FinishRun::Calls(0, 10), 1u);
}

TEST(SynthStepsTest, TheLongSoundsComeInManyPiecesTheShortOnesInOne) {
    EXPECT_GT(PiecesOf("music"), 100u);
    for (std::string_view name : {"applause1", "applause2", "applause3"})
        EXPECT_GT(PiecesOf(name), 8u) << name;
    for (std::string_view name : {"click", "coin", "shot"})
        EXPECT_EQ(PiecesOf(name), 1u) << name;
}

TEST(SoundBankSlicesTest, ABudgetSmallerThanAnyPieceMakesOnePieceACall) {
    SoundBank bank;
    bank.MakeOnWorker(/*start=*/false);
    Ask(bank, {"music", "coin"});
    const AudioClip* music = bank.Get("music");
    SteppingClock clock;
    const std::size_t pieces = PiecesOf("music");
    for (std::size_t call = 1; call < pieces; ++call) {
        bank.MakeQueued(0.004, clock.Fn());
        ASSERT_FALSE(music->Ready()) << "after call " << call << " of " << pieces;
    }
    bank.MakeQueued(0.004, clock.Fn());
    EXPECT_TRUE(music->Ready());
    EXPECT_FALSE(bank.Get("coin")->Ready()) << "the next clip waits for the next call";
    EXPECT_EQ(music->Samples(), Synth::Music().Samples()) << "to the bit";
    bank.MakeQueued(0.004, clock.Fn());
    EXPECT_TRUE(bank.Get("coin")->Ready());
    EXPECT_EQ(bank.SynthesisedCount(), 2u);
}

// What happens to a clip while it is half made, and what the frames do next.
TEST(SoundBankSlicesTest, AClipHalfMadeIsFinishedOnceWhoeverNeedsItNext) {
    struct Case {
        const char* what;
        bool playedHalfWay;  // Samples() on it, as a device starting the sound would
        bool askedAgain;
    };
    for (const Case& c : {Case{"played half way", true, false},
                          Case{"asked for again", false, true}, Case{"both", true, true}}) {
        SCOPED_TRACE(c.what);
        SoundBank bank;
        bank.MakeOnWorker(/*start=*/false);
        Ask(bank, {"applause3", "click"});
        const AudioClip* applause = bank.Get("applause3");
        SteppingClock clock;
        for (int call = 0; call < 5; ++call)
            bank.MakeQueued(0.004, clock.Fn());
        ASSERT_FALSE(applause->Ready());
        if (c.askedAgain) {
            EXPECT_TRUE(applause->Request());
        }
        if (c.playedHalfWay) {
            EXPECT_EQ(applause->Samples(), Synth::Applause(3).Samples());
            // The frames skip what is made already and go on with the next clip.
            bank.MakeQueued(0.004, clock.Fn());
            EXPECT_TRUE(bank.Get("click")->Ready());
        }
        bank.MakeQueued(0.004, [] { return 0.0; });  // a clock that stands still: all the rest
        EXPECT_TRUE(applause->Ready());
        EXPECT_TRUE(bank.Get("click")->Ready());
        EXPECT_EQ(applause->Samples(), Synth::Applause(3).Samples());
        EXPECT_EQ(bank.SynthesisedCount(), 2u) << "made once";
    }
}

TEST(SoundBankSlicesTest, ASoundMadeInPiecesIsKeptAndTheNextStartReadsItInOne) {
    audiotest::TempDir dir;
    {
        SoundBank bank;
        bank.UseCache(dir.Path());
        bank.MakeOnWorker(/*start=*/false);
        Ask(bank, {"applause2"});
        SteppingClock clock;
        for (std::size_t call = 0; call < PiecesOf("applause2"); ++call)
            bank.MakeQueued(0.004, clock.Fn());
        ASSERT_TRUE(bank.Get("applause2")->Ready());
    }
    SoundBank next;
    next.UseCache(dir.Path());
    next.MakeOnWorker(/*start=*/false);
    Ask(next, {"applause2"});
    SteppingClock clock;
    next.MakeQueued(0.004, clock.Fn());
    EXPECT_TRUE(next.Get("applause2")->Ready());
    EXPECT_EQ(next.SynthesisedCount(), 0u);
    EXPECT_EQ(next.Get("applause2")->Samples(), Synth::Applause(2).Samples());
}

}  // namespace
}  // namespace engine
