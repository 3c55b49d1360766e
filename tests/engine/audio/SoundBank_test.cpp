/*
 * Checks how a SoundBank turns a name into a clip. A valid name is looked for first as a WAV file
 * in the bank's folder, and then among the sounds Synth can make; if neither has it, Get returns
 * null. The bank owns and keeps what it hands out, so callers get plain pointers that stay the
 * same on later calls. The tests write real files into a temporary folder before the bank is
 * asked.
 */
#include "engine/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "support/AudioTestUtil.h"

namespace engine {
namespace {

TEST(SoundBankTest, SynthesisesOnFirstUseAndCaches) {
    SoundBank bank;
    // Has tells whether the bank already holds the clip, not whether it could make it, so it is
    // false until the first Get.
    EXPECT_FALSE(bank.Has("coin"));
    const AudioClip* coin = bank.Get("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(bank.Has("coin"));
    EXPECT_EQ(coin->Name(), "coin");
    EXPECT_EQ(bank.Get("coin"), coin);
    EXPECT_EQ(coin->Samples(), Synth::Coin().Samples());
    // Every synthesised sound can be had from the bank.
    for (std::string_view name : Synth::Names())
        EXPECT_NE(bank.Get(name), nullptr) << name;
    EXPECT_EQ(bank.Get("coin"), coin) << "pointers stay valid as the bank grows";
}

TEST(SoundBankTest, UnknownAndUnsafeNamesGiveNull) {
    audiotest::TempDir dir;
    // A readable WAV just outside the folder must not be reachable by a crafted name.
    ASSERT_TRUE(WriteWavFile(dir.Path() / "outside.wav", audiotest::Tone("outside", 0.1)));
    std::filesystem::create_directories(dir.Path() / "sounds");
    SoundBank bank(dir.Path() / "sounds");
    // "../outside" leads from the folder straight to the readable file, and an absolute name would
    // replace the folder altogether when joined to it as a path. "coin.wav" and "co in" show that
    // a known sound is not found under a name with an extension or a space.
    for (std::string_view name :
         {"", "nope", "../outside", "sounds/../../outside", "/etc/passwd", "coin.wav", "co in"}) {
        EXPECT_EQ(bank.Get(name), nullptr) << name;
    }
}

TEST(SoundBankTest, WavFilesInTheFolderTakePrecedence) {
    audiotest::TempDir dir;
    const auto folder = dir.Path() / "assets" / "sounds";
    std::filesystem::create_directories(folder);
    // The tone's own name differs from the file's on purpose: the clip must be called "coin",
    // after the name it was asked for by.
    ASSERT_TRUE(WriteWavFile(folder / "coin.wav", audiotest::Tone("whatever", 0.25)));
    ASSERT_TRUE(WriteWavFile(folder / "fanfare.wav", audiotest::Tone("x", 0.5)));
    // InAssets is given the folder above "assets" and finds "assets/sounds" itself, whereas the
    // constructor takes the sound folder directly.
    SoundBank bank = SoundBank::InAssets(dir.Path());
    const AudioClip* coin = bank.Get("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "coin");
    EXPECT_NEAR(coin->Duration(), 0.25, 1e-6);
    // A file may also add a sound that is not synthesised.
    ASSERT_NE(bank.Get("fanfare"), nullptr);
    EXPECT_NEAR(bank.Get("fanfare")->Duration(), 0.5, 1e-6);
    // Names without a file are still synthesised.
    ASSERT_NE(bank.Get("shot"), nullptr);
    EXPECT_EQ(bank.Get("shot")->FrameCount(), Synth::Shot().FrameCount());
}

TEST(SoundBankTest, DamagedWavFallsBackToTheSynthesisedSoundAndIsLogged) {
    audiotest::TempDir dir;
    {
        // The inner scope closes the stream, so the bytes are on disk before the bank looks for
        // the file.
        std::ofstream out(dir.Path() / "click.wav", std::ios::binary);
        out << "RIFF\x10\x00\x00\x00WAVEjunk";
    }
    Log::Instance().Clear();
    SoundBank bank(dir.Path());
    const AudioClip* click = bank.Get("click");
    ASSERT_NE(click, nullptr);
    // The frame count matches the synthesised click, so the damaged file costs a log line and not
    // the sound.
    EXPECT_EQ(click->FrameCount(), Synth::Click().FrameCount());
    const auto& lines = Log::Instance().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("audio: ignoring sound file") &&
               l.find("click.wav") != std::string::npos;
    }));
}

}  // namespace
}  // namespace engine
