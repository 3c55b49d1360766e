/*
 * Runs AudioSystem over a SilentBackend, so the life of a voice can be checked without a sound
 * card. Time passes only through Update, which takes a step in seconds; a voice's position then
 * grows by step times pitch, and the expected numbers follow from that sum. Play hands out an id,
 * and what a test learns later about the voice comes from asking AudioSystem for that id. Once a
 * voice has ended or been stopped, Voice gives an empty optional, so positions are read while it
 * still plays. The last tests cover how voices relate to their clips and what happens when no
 * device opens.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "support/AudioTestUtil.h"

namespace engine {
namespace {

using audiotest::Tone;

// GoogleTest builds a new fixture for each test, so voices, ids and the pause state never carry
// over. The Log is a single shared instance and does carry over, which is why tests that read it
// clear it first.
class SilentAudioTest : public ::testing::Test {
  protected:
    SilentAudioTest() : audio(std::make_unique<SilentBackend>()) {}

    AudioSystem audio;
    // One second long, so a position in seconds is also the fraction of the clip that has been
    // played.
    AudioClip second = Tone("second", 1.0);
};

TEST_F(SilentAudioTest, PlayReportsClipSettingsAndStopEndsIt) {
    const VoiceId id = audio.Play(second, 0.4f, 1.25f, false);
    ASSERT_NE(id, kNoVoice);
    EXPECT_TRUE(audio.IsPlaying(id));
    const auto voices = audio.ActiveVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].id, id);
    EXPECT_EQ(voices[0].clip, "second");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[0].pitch, 1.25f);
    EXPECT_FALSE(voices[0].loop);
    EXPECT_DOUBLE_EQ(voices[0].position, 0.0);
    EXPECT_TRUE(voices[0].playing);
    EXPECT_FALSE(voices[0].held);

    audio.Stop(id);
    EXPECT_FALSE(audio.IsPlaying(id));
    EXPECT_TRUE(audio.ActiveVoices().empty());
    audio.Stop(id);  // a second stop, or an unknown id, is harmless
    audio.Stop(12345);
    // A setter on a dead id must neither fail nor bring the voice back, as the empty optional
    // below shows.
    audio.SetVolume(id, 1.0f);
    EXPECT_FALSE(audio.Voice(id).has_value());
}

// Code may hold on to an id long after its sound is gone. If the number were handed out again, a
// late Stop or SetVolume would hit somebody else's voice.
TEST_F(SilentAudioTest, VoiceIdsAreNeverReused) {
    const VoiceId a = audio.Play(second);
    audio.Stop(a);
    const VoiceId b = audio.Play(second);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
}

// The two times bracket the expected end, which is the clip's one second divided by the pitch. At
// pitch 2 that is 0.5 s, so the voice must play at 0.49 and be gone by 0.51.
struct EndCase {
    float pitch;
    double lastPlayingAt;  // seconds of real time at which it still plays
    double endedBy;        // and by which it has ended
};

class ClipEndTest : public SilentAudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ClipEndTest, ClipEndsAfterItsDurationOverPitch) {
    const EndCase c = GetParam();
    const VoiceId id = audio.Play(second, 1.0f, c.pitch, false);
    audio.Update(c.lastPlayingAt);
    EXPECT_TRUE(audio.IsPlaying(id));
    // The position counts seconds of the clip, not of real time: 0.49 s at pitch 2 gives 0.98. It
    // has to be read before the next Update, which ends the voice and leaves nothing to
    // dereference.
    EXPECT_NEAR(audio.Voice(id)->position, c.lastPlayingAt * c.pitch, 1e-9);
    // Update takes a step and not a point in time, so only the difference between the two times is
    // passed.
    audio.Update(c.endedBy - c.lastPlayingAt);
    EXPECT_FALSE(audio.IsPlaying(id));
    EXPECT_TRUE(audio.ActiveVoices().empty()) << "an ended voice is reclaimed";
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// EndCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch << ", playing at " << c.lastPlayingAt << " s, ended by " << c.endedBy
        << " s";
}

INSTANTIATE_TEST_SUITE_P(Pitches, ClipEndTest,
                         ::testing::Values(EndCase{1.0f, 0.99, 1.01}, EndCase{2.0f, 0.49, 0.51},
                                           EndCase{0.5f, 1.99, 2.01}, EndCase{0.05f, 19.9, 20.1}),
                         [](const auto& info) {
                             // A test name may hold only letters, digits and underscores, so the
                             // dot is replaced: 0.05 becomes "Pitch0_05". The stream also prints
                             // the short form, where std::to_string would give "0.050000".
                             std::ostringstream pitch;
                             pitch << info.param.pitch;
                             std::string name = "Pitch" + pitch.str();
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST_F(SilentAudioTest, FrameByFrameUpdatesEndAClipOnTime) {
    const VoiceId id = audio.Play(second, 1.0f, 1.0f, false);
    int frames = 0;
    // The cap of 1000 frames keeps a voice that never ends from hanging the test; the count below
    // then fails instead.
    while (audio.IsPlaying(id) && frames < 1000) {
        audio.Update(1.0 / 60.0);
        ++frames;
    }
    // 1/60 has no exact binary form, so sixty steps need not add up to exactly 1. Expecting 60 and
    // not 61 means the rounding may not cost an extra frame.
    EXPECT_EQ(frames, 60);
}

TEST_F(SilentAudioTest, LoopKeepsPlayingAndWrapsItsPosition) {
    const VoiceId id = audio.Play(second, 1.0f, 1.0f, true);
    // A single step may span several passes: 2.25 s is two whole ones and a quarter of the third.
    audio.Update(2.25);
    ASSERT_TRUE(audio.IsPlaying(id));
    EXPECT_NEAR(audio.Voice(id)->position, 0.25, 1e-9);
    EXPECT_TRUE(audio.Voice(id)->loop);

    // Switching the loop off lets it run to the end of the current pass.
    audio.SetLoop(id, false);
    // From 0.25 this reaches 0.95, just inside the pass; the next 0.1 goes to 1.05 and ends the
    // voice.
    audio.Update(0.7);
    EXPECT_TRUE(audio.IsPlaying(id));
    audio.Update(0.1);
    EXPECT_FALSE(audio.IsPlaying(id));
}

TEST_F(SilentAudioTest, PitchChangeAppliesFromThenOn) {
    const VoiceId id = audio.Play(second);
    audio.Update(0.25);
    audio.SetPitch(id, 2.0f);
    audio.Update(0.25);
    // The first quarter second counts at pitch 1 and the second at pitch 2, so 0.25 + 0.5 = 0.75.
    // Applying the new pitch to all the elapsed time would give 1.0 and end the clip.
    EXPECT_NEAR(audio.Voice(id)->position, 0.75, 1e-9);
    EXPECT_FLOAT_EQ(audio.Voice(id)->pitch, 2.0f);
}

// The same input is tried as a volume and as a pitch, and each has its own expected result because
// the ranges differ: 2.0 is cut to 1.0 as a volume but kept as a pitch.
struct ClampCase {
    float in;
    float volume;
    float pitch;
};

// NaN needs its own rule, since it compares false with everything and can slip through an ordinary
// range check. It becomes silence as a volume and normal speed as a pitch.
TEST_F(SilentAudioTest, VolumeAndPitchAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const ClampCase cases[] = {
        {0.5f, 0.5f, 0.5f},
        {-1.0f, 0.0f, AudioSystem::kMinPitch},
        {0.0f, 0.0f, AudioSystem::kMinPitch},
        {2.0f, 1.0f, 2.0f},
        {10.0f, 1.0f, AudioSystem::kMaxPitch},
        {inf, 1.0f, AudioSystem::kMaxPitch},
        {nan, 0.0f, 1.0f},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.in);
        const VoiceId id = audio.Play(second, c.in, c.in, false);
        EXPECT_FLOAT_EQ(audio.Voice(id)->volume, c.volume);
        EXPECT_FLOAT_EQ(audio.Voice(id)->pitch, c.pitch);
        // Moves both values away from what Play left behind. Otherwise the checks below would pass
        // even if the setters ignored their input.
        audio.SetVolume(id, 0.3f);
        audio.SetPitch(id, 1.0f);
        audio.SetVolume(id, c.in);
        audio.SetPitch(id, c.in);
        EXPECT_FLOAT_EQ(audio.Voice(id)->volume, c.volume);
        EXPECT_FLOAT_EQ(audio.Voice(id)->pitch, c.pitch);
        audio.Stop(id);
    }
}

TEST_F(SilentAudioTest, GlobalPauseHoldsEveryVoiceAndResumesWhereItStopped) {
    const VoiceId once = audio.Play(second, 1.0f, 1.0f, false);
    const VoiceId loop = audio.Play(second, 1.0f, 2.0f, true);
    audio.Update(0.3);
    audio.SetPaused(true);
    EXPECT_TRUE(audio.Paused());
    // A voice started during the pause starts held at its beginning.
    const VoiceId late = audio.Play(second, 1.0f, 1.0f, false);
    // Far longer than the clip, so a voice that still moved during the pause would have ended or
    // wrapped.
    audio.Update(5.0);
    for (VoiceId id : {once, loop, late}) {
        EXPECT_TRUE(audio.IsPlaying(id)) << "a held voice is not an ended one";
        EXPECT_TRUE(audio.Voice(id)->held);
    }
    EXPECT_NEAR(audio.Voice(once)->position, 0.3, 1e-9);
    // At pitch 2 the 0.3 s before the pause cover 0.6 s of the clip, and the 5 s held add nothing.
    EXPECT_NEAR(audio.Voice(loop)->position, 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(audio.Voice(late)->position, 0.0);

    audio.SetPaused(false);
    audio.Update(0.2);
    EXPECT_FALSE(audio.Voice(once)->held);
    EXPECT_NEAR(audio.Voice(once)->position, 0.5, 1e-9);
    EXPECT_NEAR(audio.Voice(loop)->position, 0.0, 1e-9);  // 0.6 + 0.4 wraps to the start
    EXPECT_NEAR(audio.Voice(late)->position, 0.2, 1e-9);
    // Tells the two apart: the first voice goes from 0.5 to 1.1 and ends, while the one started in
    // the pause goes from 0.2 to 0.8.
    audio.Update(0.6);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_TRUE(audio.IsPlaying(late));
}

TEST(AudioSystemTest, ListenerVolumeIsClampedAndReachesTheBackend) {
    auto backend = std::make_unique<SilentBackend>();
    // Taken before the move, which leaves the unique_ptr null. The object belongs to the
    // AudioSystem from then on, so this pointer is good only while that lives.
    SilentBackend* silent = backend.get();
    AudioSystem audio(std::move(backend));
    EXPECT_FLOAT_EQ(audio.ListenerVolume(), 1.0f);
    const std::pair<float, float> cases[] = {{0.0f, 0.0f},
                                             {0.35f, 0.35f},
                                             {1.5f, 1.0f},
                                             {-2.0f, 0.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [in, out] : cases) {
        audio.SetListenerVolume(in);
        EXPECT_FLOAT_EQ(audio.ListenerVolume(), out);
        EXPECT_FLOAT_EQ(silent->ListenerVolume(), out);
    }
    // The listener volume does not change what each voice was asked for.
    const AudioClip clip = Tone("c", 0.5);
    // Even with the listener at zero a voice starts and counts as playing, so turning the sound
    // down does not change which voices exist.
    audio.SetListenerVolume(0.0f);
    const VoiceId id = audio.Play(clip, 0.8f);
    EXPECT_TRUE(audio.IsPlaying(id));
    EXPECT_FLOAT_EQ(audio.Voice(id)->volume, 0.8f);
}

TEST_F(SilentAudioTest, BadFrameTimesDoNotMoveVoices) {
    const VoiceId id = audio.Play(second);
    for (double dt : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN(),
                      -std::numeric_limits<double>::infinity()}) {
        audio.Update(dt);
    }
    EXPECT_DOUBLE_EQ(audio.Voice(id)->position, 0.0);
    // An infinite step is ignored like the others and not taken as a jump past the end; the voice
    // is still there to be read, at position 0.
    audio.Update(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(audio.Voice(id)->position, 0.0);
}

TEST_F(SilentAudioTest, EmptyClipAndFullVoiceTableGiveNoVoice) {
    // Two ways of having nothing to play: a default clip, and a named one whose sample list is
    // empty.
    EXPECT_EQ(audio.Play(AudioClip{}), kNoVoice);
    EXPECT_EQ(audio.Play(AudioClip("nothing", AudioClip::Pcm{})), kNoVoice);
    EXPECT_FALSE(audio.IsPlaying(kNoVoice));

    Log::Instance().Clear();
    for (std::size_t i = 0; i < AudioSystem::kMaxVoices; ++i) {
        ASSERT_NE(audio.Play(second), kNoVoice);
    }
    // Two refusals in a row, so that the single log line expected below shows the message is not
    // repeated.
    EXPECT_EQ(audio.Play(second), kNoVoice);
    EXPECT_EQ(audio.Play(second), kNoVoice);
    EXPECT_EQ(audio.ActiveVoices().size(), AudioSystem::kMaxVoices);
    EXPECT_EQ(Log::Instance().Lines().size(), 1u) << "a full table is logged once, not per sound";

    audio.Update(1.5);  // all end and free their places
    EXPECT_NE(audio.Play(second), kNoVoice);
}

TEST_F(SilentAudioTest, ReleaseClipStopsOnlyThatClipsVoices) {
    const AudioClip other = Tone("other", 1.0);
    const VoiceId a = audio.Play(second, 1.0f, 1.0f, true);
    // The copy is a different AudioClip object, so ReleaseClip cannot find its voices by comparing
    // object addresses.
    const VoiceId copy = audio.Play(AudioClip(second), 1.0f, 1.0f, true);  // same samples
    const VoiceId b = audio.Play(other, 1.0f, 1.0f, true);
    audio.ReleaseClip(second);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_FALSE(audio.IsPlaying(copy));
    EXPECT_TRUE(audio.IsPlaying(b));
}

TEST_F(SilentAudioTest, VoicesOutliveTheClipTheyWereStartedWith) {
    VoiceId id;
    {
        // The clip is destroyed at the closing brace while its voice is still at the start, so
        // what the voice needs, its name included, must not depend on this object.
        const AudioClip temporary = Tone("temporary", 0.5);
        id = audio.Play(temporary);
    }
    audio.Update(0.25);
    EXPECT_TRUE(audio.IsPlaying(id));
    EXPECT_EQ(audio.Voice(id)->clip, "temporary");
    audio.Update(0.5);
    EXPECT_FALSE(audio.IsPlaying(id));
}

TEST(AudioSystemTest, FallsBackToSilenceWhenNoDeviceOpens) {
    Log::Instance().Clear();
    // An opener that returns null stands for a machine without a usable device. The caller still
    // gets a working AudioSystem, on which voices play as usual.
    auto audio = AudioSystem::CreateWithFallback([] { return std::unique_ptr<AudioBackend>(); });
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->BackendName(), "silent");
    EXPECT_TRUE(
        Log::Instance().Contains("audio: no sound device could be opened, sound is silent"));

    const AudioClip clip = Tone("c", 0.5);
    EXPECT_TRUE(audio->IsPlaying(audio->Play(clip)));
    EXPECT_EQ(AudioSystem::CreateSilent()->BackendName(), "silent");
}

}  // namespace
}  // namespace engine
