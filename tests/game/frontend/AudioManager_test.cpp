// The audio manager on the real menu and hole scenes: one for the whole run, the volume of
// the sound switch at launch, and the global pause.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/frontend/AudioManagerController.h"
#include "support/HeadlessGame.h"

namespace {

using game::AudioManagerController;
using scenario::HeadlessGame;

// Counts the voices that sound the music clip now. More than one would mean that a second manager
// started its own music over the first.
int MusicVoices(HeadlessGame& w) {
    int count = 0;
    for (const auto& v : w.audio().ActiveVoices())
        count += v.clip == "music" && v.playing ? 1 : 0;
    return count;
}

// The sound switch as saved before the launch; nullopt saves nothing.
HeadlessGame::Setup SoundSwitch(std::optional<int> musicaActivada) {
    HeadlessGame::Setup setup;
    // With no value the setup keeps its own preferences, which is how the case of a switch never
    // written is made.
    if (musicaActivada) setup.preferences = {{"musicaActivada", *musicaActivada}};
    return setup;
}

TEST(AudioManager, TheFirstManagerLivesOnAndLaterCopiesRemoveThemselves) {
    HeadlessGame w;
    w.Start("MenuPrincipal");
    w.Frame();
    engine::GameObject* first = AudioManagerController::_instantiate;
    // Stops the test here when no manager registered itself, because the lines below dereference
    // the pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), nullptr);  // out of the scene's tree, to survive loads
    auto& music = *first->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop());
    EXPECT_EQ(music.clip(), "music");

    // The second load goes back to the scene the first manager came from, so a fresh copy of that
    // same object meets the survivor too.
    for (const char* scene : {"Nivel1.1", "MenuPrincipal"}) {
        SCOPED_TRACE(scene);
        w.world().LoadScene(scene);
        // The checks wait two frames, so that the scene change and the removal of the extra
        // manager are over before anything is counted.
        w.Frames(2);
        ASSERT_EQ(w.world().activeSceneName(), scene);
        EXPECT_EQ(AudioManagerController::_instantiate, first);
        EXPECT_EQ(w.world().FindObjectsOfType<AudioManagerController>().size(), 1u);
        EXPECT_EQ(MusicVoices(w), 1);
    }
}

TEST(AudioManager, TheSoundSwitchAtLaunchSetsTheVolumeOfAllSound) {
    struct Case {
        const char* name;
        std::optional<int> musicaActivada;
        float volume;
        bool music;
    };
    // The saved value runs against its name: 0 is sound on and 1 is sound off. Off still has a
    // music voice, only at volume 0, whereas 7 leaves the volume at 1 and starts no music.
    const Case cases[] = {
        {"never written: on", std::nullopt, 1.0f, true},
        {"on", 0, 1.0f, true},
        {"off: playing, silent", 1, 0.0f, true},
        {"a value never written by the game", 7, 1.0f, false},
    };
    for (const Case& c : cases) {
        for (const char* scene : {"MenuPrincipal", "Nivel1.1"}) {
            SCOPED_TRACE(std::string(c.name) + " in " + scene);
            // The switch is read at launch, so each case and scene needs a game of its own.
            HeadlessGame w(SoundSwitch(c.musicaActivada));
            w.Start(scene);
            w.Frame();
            EXPECT_FLOAT_EQ(engine::AudioListener::Volume(w.world()), c.volume);
            EXPECT_EQ(MusicVoices(w), c.music ? 1 : 0);
        }
    }
}

TEST(AudioManager, MusicSwitchedOffAtLaunchIsHeardAtOnceWhenTheVolumeComesBack) {
    HeadlessGame w(SoundSwitch(1));
    w.Start("Nivel1.1");
    w.Wait(1.0);
    auto& music =
        *AudioManagerController::Instance()->gameObject().GetComponent<engine::AudioSource>();
    // The music has been running silently for about a second. A restart on the change of volume
    // would bring the time back near 0 and fail the last check.
    const double at = music.playbackTime();
    EXPECT_GT(at, 0.9);
    engine::AudioListener::SetVolume(w.world(), 1.0f);
    w.Frame();
    EXPECT_GT(music.playbackTime(), at);  // the same voice goes on: no restart
}

TEST(AudioManager, PauseHoldsEverySoundAndResumeLetsItGoOn) {
    HeadlessGame w;
    w.Start("MenuPrincipal");
    w.Frame();
    AudioManagerController& manager = *AudioManagerController::Instance();
    auto& music = *manager.gameObject().GetComponent<engine::AudioSource>();
    // Ten frames move the music well past its start, so a resume that began again from 0 would
    // still be behind the held time after three frames.
    w.Frames(10);
    manager.PausarMusica();
    EXPECT_TRUE(engine::AudioListener::Paused(w.world()));
    const double held = music.playbackTime();
    w.Frames(30);
    EXPECT_DOUBLE_EQ(music.playbackTime(), held);
    // A paused source still counts as playing: the pause freezes its time but does not stop it,
    // which lets it resume from the same place.
    EXPECT_TRUE(music.isPlaying());
    manager.RenaudarMusica();
    EXPECT_FALSE(engine::AudioListener::Paused(w.world()));
    w.Frames(3);
    EXPECT_GT(music.playbackTime(), held);
}

}  // namespace
