/*
 * Exercises audio where it meets the rest of the engine: the world-wide listener pause and volume,
 * one-shot sound objects, sources kept through scene loads, sources described in scene JSON, and
 * the installing of the frame system. Most tests share a fixture world; they set up sources, step
 * frames, then compare what a source reports with the voices the audio system lists. Two tests
 * build a bare World instead, since what they check depends on which services are present. Voice
 * positions move only as frames are stepped, so times are compared after Frame or Frames.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/OneShotAudio.h"
#include "engine/content/ContentError.h"
#include "engine/content/Registry.h"
#include "engine/core/Methods.h"
#include "support/AudioWorld.h"

namespace engine {
namespace {

using AudioObjectsTest = audiotest::AudioWorldTest;

TEST_F(AudioObjectsTest, GlobalPauseHoldsEveryVoiceAndResumesThem) {
    auto& a = Source("long", "A");
    auto& b = Source("long", "B");
    // B runs at double pitch so that the resume has to keep each voice's own rate: one frame later
    // A has gained kFrame and B 2 * kFrame.
    b.SetPitch(2.0f);
    a.Play();
    b.Play();
    Frames(3);
    const double atA = a.playbackTime();
    const double atB = b.playbackTime();
    // Without this guard, voices that never moved at all would also pass the "position unchanged"
    // checks in the pause.
    ASSERT_GT(atA, 0.0);

    AudioListener::SetPaused(world, true);
    EXPECT_TRUE(AudioListener::Paused(world));
    EXPECT_TRUE(audio->Paused());
    // Started after the pause was set, so the hold must cover new voices too, not just those alive
    // when SetPaused was called.
    auto& late = Source("long", "Late");
    late.Play();
    Frames(20);
    EXPECT_DOUBLE_EQ(a.playbackTime(), atA);
    EXPECT_DOUBLE_EQ(b.playbackTime(), atB);
    EXPECT_DOUBLE_EQ(late.playbackTime(), 0.0) << "a sound started in the pause starts held";
    for (const VoiceInfo& v : Voices())
        EXPECT_TRUE(v.held) << v.id;
    EXPECT_TRUE(a.isPlaying() && b.isPlaying() && late.isPlaying()) << "held is not ended";

    AudioListener::SetPaused(world, false);
    EXPECT_FALSE(AudioListener::Paused(world));
    // Each voice goes on from its held position. The 20 paused frames are not caught up, so the
    // gain is a single frame and Late, held at 0, now stands at kFrame.
    Frame();
    EXPECT_NEAR(a.playbackTime(), atA + kFrame, 1e-4);
    EXPECT_NEAR(b.playbackTime(), atB + 2 * kFrame, 1e-4);
    EXPECT_NEAR(late.playbackTime(), kFrame, 1e-4);
}

TEST_F(AudioObjectsTest, SoundsGoOnInRealTimeWhileTheGameIsFrozen) {
    auto& source = Source("long");
    source.Play();
    // A time scale of 0 keeps gameTime at 0, but voices advance by unscaled frame time, so six
    // frames still add 6 * kFrame.
    world.time().timeScale = 0.0f;
    Frames(6);
    EXPECT_NEAR(source.playbackTime(), 6 * kFrame, 1e-4);
    EXPECT_DOUBLE_EQ(world.time().gameTime, 0.0);
}

TEST_F(AudioObjectsTest, ListenerVolumeScalesTheWholeMixNotTheVoices) {
    auto& source = Source("long");
    source.SetVolume(0.5f);
    source.Play();
    // Each pair is the value set and the value read back. Values within 0 to 1 pass through, 1.5
    // is clamped to 1 and -2 to 0. The order matters: the last pair leaves the listener at 0 for
    // the checks after the loop.
    for (auto [set, want] :
         {std::pair{0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}}) {
        AudioListener::SetVolume(world, set);
        EXPECT_FLOAT_EQ(AudioListener::Volume(world), want) << set;
        EXPECT_FLOAT_EQ(audio->ListenerVolume(), want) << set;
    }
    // The listener stands at 0 here, yet the voice still reports its source's 0.5: the listener
    // volume is held apart and is not multiplied into the voices.
    EXPECT_FLOAT_EQ(Voices().at(0).volume, 0.5f);
    EXPECT_TRUE(source.isPlaying()) << "volume 0 silences, it does not stop";
}

TEST(AudioListenerTest, WorldWithoutAudioReadsFullVolumeAndNotPaused) {
    World world;
    // With no audio system in the world's services the setters have no effect and must not fail;
    // the getters then fall back to volume 1 and not paused.
    AudioListener::SetVolume(world, 0.0f);
    AudioListener::SetPaused(world, true);
    EXPECT_FLOAT_EQ(AudioListener::Volume(world), 1.0f);
    EXPECT_FALSE(AudioListener::Paused(world));
}

TEST_F(AudioObjectsTest, OneShotObjectPlaysOnceAndStaysUntilTheSceneChanges) {
    // The numbers are volume, then pitch. With no name given the object is called "OneShotAudio",
    // the name the later lookups rely on.
    AudioSource& shot = PlayOneShotObject(world, "short", 0.25f, 1.2f);
    EXPECT_EQ(shot.gameObject().name(), "OneShotAudio");
    EXPECT_FALSE(shot.gameObject().persistent());
    auto voices = Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "short");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[0].pitch, 1.2f);
    EXPECT_FALSE(voices[0].loop);

    // A name of its own lets the two objects be looked up apart. The short clip lasts 0.1 s, about
    // 0.083 s at pitch 1.2, so it ends within the 30 frames (0.5 s) while this one still sounds.
    PlayOneShotObject(world, "long", 0.15f, 1.0f, "Aplauso");
    Frames(30);  // the short clip is long over
    ASSERT_NE(world.Find("OneShotAudio"), nullptr) << "the object outlives its sound";
    EXPECT_FALSE(world.Find("OneShotAudio")->GetComponent<AudioSource>()->isPlaying());
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_EQ(Voices()[0].clip, "long");

    // The lookups come after a frame, which gives the requested scene change the chance to take
    // place.
    world.LoadScene("Next");
    Frame();
    EXPECT_EQ(world.Find("OneShotAudio"), nullptr);
    EXPECT_EQ(world.Find("Aplauso"), nullptr);
    EXPECT_TRUE(Voices().empty()) << "the scene change ends what was still sounding";
}

TEST_F(AudioObjectsTest, OneShotOfAnUnknownClipIsASilentObject) {
    // An object and its source are still made for an unknown clip, so the returned reference can
    // be used; there is just no voice behind it.
    AudioSource& shot = PlayOneShotObject(world, "nope", 1.0f, 1.0f);
    EXPECT_FALSE(shot.isPlaying());
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioObjectsTest, PersistentLoopKeepsPlayingThroughSceneLoads) {
    GameObject& manager = world.CreateObject("AudioManager");
    // This call is the one difference that matters between the manager and LevelSound: both are
    // sounding when the scene changes, and only the sound of the object marked here survives.
    manager.DontDestroyOnLoad();
    auto& music = manager.AddComponent<AudioSource>();
    music.SetClip("long");
    music.SetLoop(true);
    music.Play();
    auto& local = Source("long", "LevelSound");
    local.Play();
    // Ten frames put the music at about 0.167 s. A restart on loading would leave it near one
    // frame, 0.017 s, and fail the comparison with before.
    Frames(10);
    const VoiceId id = music.voice();
    double before = music.playbackTime();
    ASSERT_GT(before, 0.1);

    for (const char* scene : {"B", "C"}) {
        world.LoadScene(scene);
        Frame();
        EXPECT_EQ(world.activeSceneName(), scene);
        ASSERT_EQ(Voices().size(), 1u) << scene << ": only the kept object's sound is left";
        EXPECT_EQ(Voices()[0].id, id) << scene << ": the same voice, not restarted";
        EXPECT_TRUE(music.isPlaying());
        EXPECT_GT(music.playbackTime(), before) << scene;
        // Moved forward each round, so the second load is measured against the position after the
        // first and not against the start.
        before = music.playbackTime();
    }
}

TEST_F(AudioObjectsTest, SceneFilesPresetSourcesAndPlayOnAwake) {
    scenes["Menu"] = Json::parse(R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "long", "volume": 0.5,
                                          "pitch": 1.5, "loop": true, "playOnAwake": true}]},
        {"name": "Button", "components": [{"type": "AudioSource", "clip": "click",
                                           "mute": true}]},
        {"name": "Empty", "components": [{"type": "AudioSource"}]}
    ]})");
    // Loads at once, with no frame stepped: the objects can be found and the playOnAwake voice is
    // already listed when the call returns.
    world.LoadSceneNow("Menu");
    auto* music = world.Find("Music")->GetComponent<AudioSource>();
    auto* button = world.Find("Button")->GetComponent<AudioSource>();
    auto* empty = world.Find("Empty")->GetComponent<AudioSource>();
    ASSERT_TRUE(music && button && empty);

    auto voices = Voices();
    ASSERT_EQ(voices.size(), 1u) << "only the playOnAwake source sounds";
    EXPECT_EQ(voices[0].id, music->voice());
    EXPECT_EQ(voices[0].clip, "long");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(voices[0].pitch, 1.5f);
    EXPECT_TRUE(voices[0].loop);

    EXPECT_EQ(button->clip(), "click");
    EXPECT_TRUE(button->mute());
    // Button's JSON leaves these fields out, so they show the defaults: volume 1, pitch 1, no loop
    // and no playOnAwake.
    EXPECT_FLOAT_EQ(button->volume(), 1.0f);
    EXPECT_FLOAT_EQ(button->pitch(), 1.0f);
    EXPECT_FALSE(button->loop() || button->playOnAwake());
    EXPECT_TRUE(empty->clip().empty());

    // The bound methods are what pointer and animation events call.
    EXPECT_TRUE(Methods::Instance().Send(button->gameObject(), "Play"));
    EXPECT_TRUE(button->isPlaying());
    EXPECT_TRUE(Methods::Instance().Send(music->gameObject(), "Stop"));
    EXPECT_FALSE(music->isPlaying());

    // Read after Stop, so the report has to give the configured settings, which stopping the voice
    // leaves as they were.
    const Json report = Registry::Instance().Inspect(*music);
    EXPECT_EQ(report["clip"], "long");
    EXPECT_FLOAT_EQ(report["volume"].get<float>(), 0.5f);
    EXPECT_EQ(report["loop"], true);
    EXPECT_EQ(report["playOnAwake"], true);
}

TEST_F(AudioObjectsTest, BadSourceFieldsInSceneFilesAreContentErrors) {
    // The cases are a name the bank lacks, a name shaped like a path, and a wrong JSON type for
    // clip, volume and loop. The number 1 is not taken as true for loop.
    for (const char* component : {
             R"({"type": "AudioSource", "clip": "no-such-sound"})",
             R"({"type": "AudioSource", "clip": "../secret"})",
             R"({"type": "AudioSource", "clip": 3})",
             R"({"type": "AudioSource", "volume": "loud"})",
             R"({"type": "AudioSource", "loop": 1})",
         }) {
        // Json::array makes the lists explicit, because a braced list of name and value pairs is
        // read as an object.
        Json scene = {
            {"objects", Json::array({{{"name", "X"},
                                      {"components", Json::array({Json::parse(component)})}}})}};
        EXPECT_THROW(files.BuildSceneJson(world, scene, "bad"), ContentError) << component;
    }
}

TEST_F(AudioObjectsTest, WithoutABankAnyPlainClipNameLoads) {
    // Content tools load scenes without sounds; the name is checked when played.
    world.services().Set(std::shared_ptr<SoundBank>());
    scenes["S"] = Json::parse(
        R"({"objects": [{"name": "X", "components": [{"type": "AudioSource", "clip": "later"}]}]})");
    world.LoadSceneNow("S");
    EXPECT_EQ(world.Find("X")->GetComponent<AudioSource>()->clip(), "later");
}

TEST(AudioFrameSystemInstallTest, GivesTheWorldItsBankAndOneSystem) {
    audiotest::TempDir dir;
    World world;
    world.services().Set(std::shared_ptr<AudioSystem>(AudioSystem::CreateSilent()));
    // The audio system is put in place before this call; Install then adds the sound bank and
    // registers the component type, both checked below.
    AudioFrameSystem& system = AudioFrameSystem::Install(world, dir.Path());
    EXPECT_EQ(&AudioFrameSystem::Install(world, dir.Path()), &system) << "installed once";
    ASSERT_NE(Registry::Instance().Find("AudioSource"), nullptr);
    SoundBank* bank = world.services().Get<SoundBank>();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Folder(), dir.Path() / "assets" / "sounds");

    auto mine = std::make_shared<SoundBank>();
    world.services().Set(mine);
    AudioFrameSystem::Install(world, dir.Path());
    EXPECT_EQ(world.services().Get<SoundBank>(), mine.get()) << "a bank already set is kept";

    // The installed system drives the voices.
    auto& source = world.CreateObject("S").AddComponent<AudioSource>();
    source.SetClip("powerStep");
    source.Play();
    // There is no fixture here to run the frame, so it is stepped by hand: one step of 1/60 s must
    // move the voice by the same 1/60 s at pitch 1.
    world.Step(1.0 / 60.0);
    world.EndFrame();
    EXPECT_NEAR(source.playbackTime(), 1.0 / 60.0, 1e-4);
}

}  // namespace
}  // namespace engine
