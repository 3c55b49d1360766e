#include "engine/audio/OpenALBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "support/AudioTestUtil.h"

namespace engine {
namespace {

using State = OpenALBackend::SourceState;

// OpenAL Soft's null output mixes without a sound card, so this runs on any machine. The
// driver choice is read when the library first starts, so it is set before anything opens
// (the device itself opens with the first voice).
std::unique_ptr<OpenALBackend> OpenNullDevice() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    return OpenALBackend::Open();
}

TEST(OpenALBackendTest, DrivesRealSourcesThroughPlayPauseAndStop) {
    auto opened = OpenNullDevice();
    OpenALBackend* al = opened.get();
    AudioSystem audio(std::move(opened));
    EXPECT_EQ(audio.BackendName(), "openal");

    // Long loops, so nothing ends on its own while the test runs.
    const AudioClip loop = audiotest::Tone("loop", 2.0);
    const VoiceId a = audio.Play(loop, 0.4f, 1.5f, true);
    if (!al->Mixing()) GTEST_SKIP() << "no OpenAL device can be opened here";
    const VoiceId b = audio.Play(loop, 7.0f, 9.0f, true);
    ASSERT_NE(a, kNoVoice);
    ASSERT_NE(b, kNoVoice);
    EXPECT_EQ(al->CachedBuffers(), 1u) << "one buffer per clip";
    auto info = al->Inspect(a);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->state, State::Playing);
    EXPECT_FLOAT_EQ(info->gain, 0.4f);
    EXPECT_FLOAT_EQ(info->pitch, 1.5f);
    EXPECT_TRUE(info->looping);
    EXPECT_FLOAT_EQ(al->Inspect(b)->gain, 1.0f) << "the device sees clamped values";
    EXPECT_FLOAT_EQ(al->Inspect(b)->pitch, AudioSystem::kMaxPitch);

    audio.SetVolume(a, 0.7f);
    audio.SetPitch(a, 0.8f);
    audio.SetLoop(a, false);
    EXPECT_FLOAT_EQ(al->Inspect(a)->gain, 0.7f);
    EXPECT_FLOAT_EQ(al->Inspect(a)->pitch, 0.8f);
    EXPECT_FALSE(al->Inspect(a)->looping);
    audio.SetLoop(a, true);

    audio.SetListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(al->ListenerGain(), 0.25f);

    audio.SetPaused(true);
    const VoiceId late = audio.Play(loop, 1.0f, 1.0f, true);
    EXPECT_EQ(al->Inspect(a)->state, State::Paused);
    EXPECT_EQ(al->Inspect(b)->state, State::Paused);
    EXPECT_EQ(al->Inspect(late)->state, State::Initial) << "started during the pause, held";
    audio.Update(1.0 / 60.0);
    for (VoiceId id : {a, b, late})
        EXPECT_TRUE(audio.IsPlaying(id));

    audio.SetPaused(false);
    for (VoiceId id : {a, b, late})
        EXPECT_EQ(al->Inspect(id)->state, State::Playing);

    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_FALSE(al->Inspect(a).has_value());
    EXPECT_TRUE(audio.IsPlaying(b));

    // A released clip frees its buffer once none of its voices is left.
    audio.ReleaseClip(loop);
    EXPECT_FALSE(audio.IsPlaying(b));
    EXPECT_EQ(al->CachedBuffers(), 0u);
    EXPECT_TRUE(audio.ActiveVoices().empty());

    // Sources are reused after a stop.
    const VoiceId again = audio.Play(loop, 1.0f, 1.0f, true);
    EXPECT_EQ(al->Inspect(again)->state, State::Playing);
}

TEST(OpenALBackendTest, MixesOnlyOnceAVoiceStartsAndAVoiceWaitsForItsClip) {
    auto opened = OpenNullDevice();
    OpenALBackend* al = opened.get();
    AudioSystem audio(std::move(opened));
    audio.SetListenerVolume(0.5f);
    audio.SetPaused(true);
    audio.SetPaused(false);
    audio.Update(1.0 / 60.0);
    EXPECT_FALSE(al->Mixing()) << "nothing heard yet, no device or context";

    SoundBank bank;
    bank.MakeOnWorker();
    const AudioClip* click = bank.Get("click");
    const VoiceId voice = audio.Play(*click);
    ASSERT_NE(voice, kNoVoice);
    EXPECT_TRUE(audio.IsPlaying(voice)) << "waiting for its samples counts as playing";
    click->Samples();  // what the worker is making, waited for here instead of in a frame
    audio.Update(1.0 / 60.0);
    if (!al->Mixing()) GTEST_SKIP() << "no OpenAL device can be opened here";
    EXPECT_FLOAT_EQ(al->ListenerGain(), 0.5f) << "the volume set before the context holds";
    ASSERT_TRUE(al->Inspect(voice).has_value());
    EXPECT_EQ(al->CachedBuffers(), 1u);
}

}  // namespace
}  // namespace engine
