/*
 * Checks one AudioSource against the voices the audio system lists for it. Play starts a voice at
 * once, replacing one that is still sounding; setters change the source and, while it plays, its
 * voice as well. Stop, a change of clip, or leaving the world ends the voice. The audio system and
 * the sound bank are services of the world, and several tests clear or swap them to see what a
 * source does without them.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "support/AudioWorld.h"

namespace engine {
namespace {

using AudioSourceTest = audiotest::AudioWorldTest;

TEST_F(AudioSourceTest, PlaysItsClipWithItsSettings) {
    auto& source = Source("long");
    source.SetVolume(0.4f);
    source.SetPitch(1.25f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Voices().empty()) << "nothing plays before Play";

    source.Play();
    ASSERT_TRUE(source.isPlaying());
    auto voices = Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].id, source.voice());
    EXPECT_EQ(voices[0].clip, "long");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[0].pitch, 1.25f);
    EXPECT_FALSE(voices[0].loop);

    // Six frames at pitch 1.25 count as 7.5 frames of the clip, about 0.125 s.
    Frames(6);
    EXPECT_NEAR(source.playbackTime(), 6 * kFrame * 1.25, 1e-4)
        << "the frame system advances voices by real time times pitch";
}

TEST_F(AudioSourceTest, SynthesisedClipsPlayByName) {
    auto& source = Source("click");
    source.Play();
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, "click");
    EXPECT_TRUE(bank->Has("click"));
}

TEST_F(AudioSourceTest, SettingsChangedWhilePlayingReachTheVoice) {
    auto& source = Source("long");
    source.Play();
    const VoiceId id = source.voice();
    // Looks the voice up by the first id on each call, so the checks read its current state, and a
    // setter that replaced the voice would leave nothing to find here.
    auto voice = [&] { return audio->Voice(id).value(); };

    source.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(voice().volume, 0.3f);
    source.SetPitch(0.8f);
    EXPECT_FLOAT_EQ(voice().pitch, 0.8f);
    source.SetLoop(true);
    EXPECT_TRUE(voice().loop);
    source.SetMute(true);
    EXPECT_FLOAT_EQ(voice().volume, 0.0f) << "muted, it goes on at volume 0";
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume(), 0.3f) << "muting keeps the volume";
    // A volume set under mute is stored but not heard: the voice stays at 0, and unmuting brings
    // out the new 0.6, not the 0.3 from before.
    source.SetVolume(0.6f);
    EXPECT_FLOAT_EQ(voice().volume, 0.0f) << "still muted";
    source.SetMute(false);
    EXPECT_FLOAT_EQ(voice().volume, 0.6f);
    EXPECT_EQ(source.voice(), id) << "no setting restarts the sound";
}

TEST_F(AudioSourceTest, MutedSourceStartsSilent) {
    auto& source = Source("long");
    source.SetVolume(0.5f);
    // Mute is set before there is any voice, so Play itself has to apply it when it starts one; no
    // later setter call would correct the volume.
    source.SetMute(true);
    source.Play();
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Voices()[0].volume, 0.0f);
}

TEST_F(AudioSourceTest, OutOfRangeSettingsAreClamped) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float volume, pitch, wantVolume, wantPitch;
    };
    // Values beyond a limit go to the nearest one: volume 2 becomes 1 and -1 becomes 0, pitch 10
    // becomes kMaxPitch and -3 becomes kMinPitch. NaN has no nearest limit, so it gets fixed
    // values: volume 0, which is silent, and pitch 1, the normal rate.
    for (const Case& c :
         {Case{2.0f, 10.0f, 1.0f, AudioSystem::kMaxPitch},
          Case{-1.0f, -3.0f, 0.0f, AudioSystem::kMinPitch}, Case{kNaN, kNaN, 0.0f, 1.0f}}) {
        auto& source = Source("long");
        source.SetVolume(c.volume);
        source.SetPitch(c.pitch);
        EXPECT_FLOAT_EQ(source.volume(), c.wantVolume) << c.volume;
        EXPECT_FLOAT_EQ(source.pitch(), c.wantPitch) << c.pitch;
        source.Play();
        // The clamped values are checked on the voice as well as on the source, so what reaches
        // the audio system is within range too.
        auto v = audio->Voice(source.voice());
        ASSERT_TRUE(v);
        EXPECT_FLOAT_EQ(v->volume, c.wantVolume);
        EXPECT_FLOAT_EQ(v->pitch, c.wantPitch);
        source.Stop();
    }
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheBeginning) {
    auto& source = Source("long");
    source.Play();
    const VoiceId first = source.voice();
    // Ten frames take the clip to about 0.167 s, so a position of exactly 0 after the second Play
    // can only come from a restart.
    Frames(10);
    ASSERT_GT(source.playbackTime(), 0.1);

    source.Play();
    EXPECT_NE(source.voice(), first);
    EXPECT_FALSE(audio->Voice(first)) << "the old sound is cut off, not layered";
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_DOUBLE_EQ(source.playbackTime(), 0.0);
    Frame();
    EXPECT_NEAR(source.playbackTime(), kFrame, 1e-4);
}

TEST_F(AudioSourceTest, PlayAfterTheClipEndedPlaysAgain) {
    auto& source = Source("short");
    source.Play();
    Frames(12);  // 0.2 s > 0.1 s
    EXPECT_FALSE(source.isPlaying());
    // With its voice gone the source reports 0, not the length of the clip, so a position of 0
    // alone does not tell "ended" from "just started"; isPlaying does.
    EXPECT_DOUBLE_EQ(source.playbackTime(), 0.0);
    EXPECT_TRUE(Voices().empty()) << "ended voices are reclaimed";
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndGoesOn) {
    auto& source = Source("short");
    source.SetLoop(true);
    source.Play();
    Frames(30);  // five times the clip
    EXPECT_TRUE(source.isPlaying());
    // The position is counted within the current pass, so it stays below the clip's 0.1 s although
    // 0.5 s have gone by in all.
    EXPECT_LT(source.playbackTime(), 0.1);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldSound) {
    auto& source = Source("long");
    source.Play();
    source.SetClip("long");
    EXPECT_TRUE(source.isPlaying()) << "the same clip again changes nothing";
    // A different clip ends the running voice but does not start the new one; that takes the Play
    // below.
    source.SetClip("short");
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(Voices().empty());
    source.Play();
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, "short");
}

TEST_F(AudioSourceTest, ClipGivenDirectlyPlaysWithoutTheBank) {
    const AudioClip tone = audiotest::Tone("tone", 0.5, 8000);
    world.services().Set(std::shared_ptr<SoundBank>());  // no bank at all
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    // The overload taking a clip pointer needs no lookup by name, which is why it works with the
    // bank removed. clip() then gives the clip's own name.
    source.SetClip(&tone);
    EXPECT_EQ(source.clip(), "tone");
    source.Play();
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, "tone");
    // The cast picks the pointer overload. Null clears the clip and ends its sound, and the Play
    // that follows has nothing to start.
    source.SetClip(static_cast<const AudioClip*>(nullptr));
    EXPECT_TRUE(source.clip().empty());
    EXPECT_TRUE(Voices().empty());
    source.Play();
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, NothingToPlayIsQuiet) {
    // Each case leaves the source unable to sound; none may crash or start a voice.
    const std::vector<std::pair<const char*, std::function<void(AudioSource&)>>> cases = {
        {"no clip", [](AudioSource& s) { s.SetClip(""); }},
        {"unknown clip", [](AudioSource& s) { s.SetClip("nope"); }},
        {"unsafe clip name", [](AudioSource& s) { s.SetClip("../sounds/long"); }},
        {"no sound bank",
         [&](AudioSource&) { world.services().Set(std::shared_ptr<SoundBank>()); }},
        {"no audio system",
         [&](AudioSource&) { world.services().Set(std::shared_ptr<AudioSystem>()); }},
    };
    // Both services are set again at the top of each round because the case before may have
    // removed one. The source gets a valid clip first and is spoiled after, so the spoiled part is
    // the sole reason it stays quiet.
    for (const auto& [label, spoil] : cases) {
        world.services().Set(audio);
        world.services().Set(bank);
        auto& source = Source("long");
        spoil(source);
        source.Play();
        EXPECT_FALSE(source.isPlaying()) << label;
        EXPECT_DOUBLE_EQ(source.playbackTime(), 0.0) << label;
        source.SetVolume(0.5f);  // harmless without a voice
        source.Stop();
        EXPECT_TRUE(Voices().empty()) << label;
        // Put back before the frame, so that the frame after the "no audio system" case runs with
        // one present.
        world.services().Set(audio);
        Frame();
    }
}

// Each way a source stops taking part in the world ends its voice.
TEST_F(AudioSourceTest, SourceThatLeavesTheWorldStops) {
    // The two flags tell the loop which references it may still use after the frame: object and
    // source only if objectFreed is false, parent only if parentFreed is false.
    struct Case {
        const char* label;
        bool objectFreed, parentFreed;  // gone after the frame
        std::function<void(GameObject& parent, GameObject& object, AudioSource&)> leave;
    };
    const std::vector<Case> cases = {
        {"disabled", false, false,
         [](GameObject&, GameObject&, AudioSource& s) { s.SetEnabled(false); }},
        {"deactivated", false, false,
         [](GameObject&, GameObject& o, AudioSource&) { o.SetActive(false); }},
        {"parent deactivated", false, false,
         [](GameObject& p, GameObject&, AudioSource&) { p.SetActive(false); }},
        {"destroyed", true, false,
         [this](GameObject&, GameObject& o, AudioSource&) { world.Destroy(o); }},
        {"parent destroyed", true, true,
         [this](GameObject& p, GameObject&, AudioSource&) { world.Destroy(p); }},
        {"scene unloaded", true, true,
         [this](GameObject&, GameObject&, AudioSource&) { world.LoadScene("B"); }},
    };
    for (const Case& c : cases) {
        GameObject& parent = world.CreateObject("Parent");
        GameObject& object = world.CreateObject("Child", &parent);
        auto& source = object.AddComponent<AudioSource>();
        source.SetClip("long");
        // A looping voice cannot run out by itself, so an empty voice list afterwards must come
        // from the way the source left.
        source.SetLoop(true);
        source.Play();
        Frame();
        ASSERT_EQ(Voices().size(), 1u) << c.label;
        c.leave(parent, object, source);
        // The objects marked as freed are gone only once this frame has run; until then their
        // references still hold.
        Frame();
        EXPECT_TRUE(Voices().empty()) << c.label;
        if (!c.objectFreed) {
            EXPECT_FALSE(source.isPlaying()) << c.label;
            // The object still exists here but is switched off, by itself, by its parent or by its
            // component, and Play must refuse in each of these states.
            source.Play();
            EXPECT_TRUE(Voices().empty()) << c.label << ": a source out of the world cannot play";
        }
        // Clears what the case left behind so the next round starts without it. Where the parent
        // is already freed this must be skipped, as the reference no longer refers to a live
        // object.
        if (!c.parentFreed) {
            world.Destroy(parent);
            Frame();
        }
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceComesBack) {
    // A staged object can be given its components and settings before it wakes. Here that lets
    // playOnAwake be set in time for the waking done by CommitStaged, which starts the voice
    // without a frame.
    GameObject& object = world.CreateStagedObject("Music");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip("long");
    source.SetPlayOnAwake(true);
    EXPECT_TRUE(Voices().empty()) << "a staged object is not awake yet";
    world.CommitStaged();
    ASSERT_TRUE(source.isPlaying());
    const VoiceId first = source.voice();

    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NE(source.voice(), first);

    source.SetEnabled(false);
    // Changed while the source is disabled, so enabling it has to go by the flag as it stands
    // then, not as it was when the source first woke.
    source.SetPlayOnAwake(false);
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying()) << "without playOnAwake coming back is silent";
}

TEST_F(AudioSourceTest, WorldEndingStopsItsSounds) {
    // This second world uses the fixture's audio system, which outlives it, so Voices() can still
    // be asked once the world is gone. After the reset the source reference is dead and must not
    // be touched.
    auto other = std::make_unique<World>();
    other->services().Set(audio);
    other->services().Set(bank);
    auto& source = other->CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip("long");
    source.SetLoop(true);
    source.Play();
    ASSERT_EQ(Voices().size(), 1u);
    other.reset();
    EXPECT_TRUE(Voices().empty());
}

}  // namespace
}  // namespace engine
