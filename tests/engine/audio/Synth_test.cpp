#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {
namespace {

constexpr std::size_t kMs = 44;  // samples in one millisecond

// The clip's samples in [-1, 1].
std::vector<float> Floats(const AudioClip& clip) {
    std::vector<float> out;
    out.reserve(clip.FrameCount());
    for (std::int16_t s : clip.Samples())
        out.push_back(AudioClip::ToFloat(s));
    return out;
}

double MaxJump(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double jump = 0.0;
    for (std::size_t i = from; i + 1 < to; ++i) {
        jump = std::max(jump, static_cast<double>(std::fabs(s[i + 1] - s[i])));
    }
    return jump;
}

// Sign changes per second over a stretch: a rough measure of how high a sound sits.
double CrossingRate(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from; i + 1 < to; ++i) {
        if ((s[i] < 0.0f) != (s[i + 1] < 0.0f)) ++crossings;
    }
    return crossings * 44100.0 / static_cast<double>(to - from);
}

double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

class EverySoundTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EverySoundTest, StartsAndEndsInSilenceWithoutClicksAndStaysInRange) {
    const auto clip = Synth::Make(GetParam());
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->Name(), GetParam());
    EXPECT_EQ(clip->SampleRate(), 44100);
    const std::vector<float> s = Floats(*clip);
    ASSERT_GT(s.size(), 4 * kMs);

    float peak = 0.0f;
    for (float v : s) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GE(peak, 0.3f) << "loud enough to be heard at the volumes the game uses";

    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    // An attack may be quick, but not a step out of silence; a release ends smoothly.
    EXPECT_LT(MaxJump(s, 0, kMs), 0.25);
    EXPECT_LT(MaxJump(s, s.size() - kMs, s.size()), 0.02);
}

TEST_P(EverySoundTest, IsTheSameEveryTime) {
    const auto a = Synth::Make(GetParam());
    const auto b = Synth::Make(GetParam());
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->FrameCount(), b->FrameCount());
    EXPECT_TRUE(a->Samples() == b->Samples());
}

TEST_P(EverySoundTest, IsAsLongAsItSaysBeforeItIsMade) {
    // A bank hands the clip out at this length long before the samples exist.
    EXPECT_EQ(Synth::FrameCount(GetParam()), Synth::Make(GetParam())->FrameCount());
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySoundTest, ::testing::ValuesIn(Synth::Names()),
                         [](const auto& info) { return std::string(info.param); });

TEST(SynthTest, KnowsTheGamesSoundsAndNothingElse) {
    for (std::string_view name :
         {"click", "shot", "bounce", "splash", "lava", "applause1", "applause2", "applause3",
          "coin", "powerStep", "levelUp", "music", "wings"}) {
        EXPECT_NE(std::find(Synth::Names().begin(), Synth::Names().end(), name),
                  Synth::Names().end())
            << name;
    }
    EXPECT_FALSE(Synth::Make("").has_value());
    EXPECT_FALSE(Synth::Make("Click").has_value());
    EXPECT_FALSE(Synth::Make("applause4").has_value());
    EXPECT_FALSE(Synth::FrameCount("Click").has_value());
}

TEST(SynthTest, EffectsAreShort) {
    for (std::string_view name : {"click", "shot", "bounce", "coin", "powerStep"}) {
        EXPECT_LE(Synth::Make(name)->Duration(), 0.6) << name;
    }
    for (std::string_view name : {"splash", "lava", "levelUp", "wings"}) {
        EXPECT_LE(Synth::Make(name)->Duration(), 2.0) << name;
    }
}

TEST(SynthTest, ApplauseGrowsInLengthAndDensity) {
    const AudioClip sizes[] = {Synth::Applause(1), Synth::Applause(2), Synth::Applause(3)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(sizes[i].Duration(), 1.5);
        EXPECT_LE(sizes[i].Duration(), 3.0);
        if (i == 0) continue;
        EXPECT_GT(sizes[i].Duration(), sizes[i - 1].Duration());
        // All are scaled to the same peak; a bigger crowd fills the time between claps.
        EXPECT_GT(Rms(Floats(sizes[i])), Rms(Floats(sizes[i - 1])) * 1.05);
    }
}

TEST(SynthTest, MusicLoopJoinsItsEndToItsStart) {
    const AudioClip music = Synth::Music();
    EXPECT_GE(music.Duration(), 20.0);
    EXPECT_LE(music.Duration(), 40.0);
    const std::vector<float> s = Floats(music);
    // Across the seam the wave moves no more than it does anywhere else.
    std::vector<float> seam(s.end() - static_cast<long>(kMs), s.end());
    seam.insert(seam.end(), s.begin(), s.begin() + static_cast<long>(kMs));
    EXPECT_LT(MaxJump(seam, 0, seam.size()), 0.01);
    // And the loop is music, not silence, on both sides of the breath at the seam.
    const std::size_t second = 44100;
    EXPECT_GT(Rms({s.begin() + second, s.begin() + 2 * second}), 0.05);
    EXPECT_GT(
        Rms({s.end() - 3 * static_cast<long>(second), s.end() - 2 * static_cast<long>(second)}),
        0.05);
}

TEST(SynthTest, ImpactsSitWhereTheyShould) {
    // A thud on turf is darker than the knock of the club, which is darker than a UI tick.
    const auto rate = [](const AudioClip& c) {
        return CrossingRate(Floats(c), 0, std::min<std::size_t>(c.FrameCount(), 2205));
    };
    const double bounce = rate(Synth::Bounce());
    const double shot = rate(Synth::Shot());
    const double click = rate(Synth::Click());
    EXPECT_LT(bounce, shot);
    EXPECT_LT(shot, click);
}

TEST(SynthTest, PowerStepAndLevelUpRise) {
    for (const AudioClip& c : {Synth::PowerStep(), Synth::LevelUp()}) {
        SCOPED_TRACE(c.Name());
        const std::vector<float> s = Floats(c);
        const std::size_t third = std::min<std::size_t>(s.size() / 3, 44100 / 10);
        EXPECT_GT(CrossingRate(s, 2 * third, 3 * third), CrossingRate(s, 0, third) * 1.2);
    }
}

}  // namespace
}  // namespace engine
