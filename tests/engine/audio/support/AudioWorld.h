#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestUtil.h"
#include "engine/audio/AudioFrameSystem.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/World.h"

namespace audiotest {

// A world with the silent audio system, a sound bank and the audio frame system, set up by
// hand as the app would. The bank's folder holds "long" (4 s) and "short" (0.1 s) tones at a
// low rate beside the synthesised sounds. Scenes are JSON handed in by name.
class AudioWorldTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    AudioWorldTest() {
        engine::RegisterAudioComponents();
        const auto folder = dir.Path() / "sounds";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(engine::WriteWavFile(folder / "long.wav", Tone("long", 4.0, 8000)));
        EXPECT_TRUE(engine::WriteWavFile(folder / "short.wav", Tone("short", 0.1, 8000)));
        bank = std::make_shared<engine::SoundBank>(folder);
        world.services().Set(audio);
        world.services().Set(bank);
        world.AddSystem(std::make_unique<engine::AudioFrameSystem>(world));
        world.SetSceneLoader([this](engine::World& w, const std::string& name) {
            auto it = scenes.find(name);
            engine::Json scene =
                it == scenes.end() ? engine::Json{{"objects", engine::Json::array()}} : it->second;
            files.BuildSceneJson(w, scene, name);
        });
    }

    void Frame() {
        world.Step(kFrame);
        world.EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    // A source on a new run-time object, with its clip set.
    engine::AudioSource& Source(const std::string& clip, const std::string& name = "Speaker") {
        auto& source = world.CreateObject(name).AddComponent<engine::AudioSource>();
        source.SetClip(clip);
        return source;
    }

    std::vector<engine::VoiceInfo> Voices() const { return audio->ActiveVoices(); }

    TempDir dir;
    std::shared_ptr<engine::AudioSystem> audio{engine::AudioSystem::CreateSilent()};
    std::shared_ptr<engine::SoundBank> bank;
    std::map<std::string, engine::Json> scenes;
    engine::SceneFiles files{dir.Path()};
    engine::World world;  // last: it goes first, while the services above still exist
};

}  // namespace audiotest
