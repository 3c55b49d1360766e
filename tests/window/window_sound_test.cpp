// A window run's sounds: made when first heard, kept in the cache folder, read back by the
// next start. The OpenAL null device mixes without a sound card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Starts the game in a window on its first scene for a second with XDG_CACHE_HOME at `cache`;
// the exit status as std::system gives it.
int RunStart(const fs::path& dataDir, const fs::path& cache) {
    const std::string command =
        "XDG_CACHE_HOME=" + cache.string() +
        " SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " MINIGOLF_BINARY " --data-dir " +
        dataDir.string() + " --seconds 1 > " + (dataDir / "out.txt").string() + " 2>&1";
    return std::system(command.c_str());
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowSound, TheMusicIsMadeWhenHeardAndTheNextStartReadsIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (CI starts Xvfb)";
    const testing_support::TempFolder scratch;
    const fs::path& dir = scratch.Path();
    const auto cache = dir / "cache";
    const fs::path first = dir / "first", second = dir / "second";
    fs::create_directories(first);
    fs::create_directories(second);

    // However long the music takes to make, the run waits for it before it ends.
    ASSERT_EQ(RunStart(first, cache), 0) << ReadText(first / "out.txt");
    fs::path kept;
    for (const auto& e : fs::recursive_directory_iterator(cache / "minigolf")) {
        if (e.path().filename() == "music.clip") kept = e.path();
    }
    ASSERT_FALSE(kept.empty()) << "the music is kept for the next start";
    for (const auto& e : fs::recursive_directory_iterator(cache / "minigolf"))
        EXPECT_EQ(e.is_regular_file(), e.path() == kept) << e.path() << ": never heard, never made";
    const auto made = fs::last_write_time(kept);

    ASSERT_EQ(RunStart(second, cache), 0) << ReadText(second / "out.txt");
    EXPECT_NE(ReadText(second / "minigolf.log").find("audio: the first sound starts the mixer"),
              std::string::npos)
        << "the music is heard";
    EXPECT_EQ(fs::last_write_time(kept), made) << "read back, not made again";
}

// A machine without a sound device, as OpenAL meets it when ALSA has no device to offer: the
// terminal gets the game's one line, not the sound libraries' screenful, and the game plays on.
TEST(WindowSound, WithoutASoundDeviceTheTerminalGetsOneLine) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (CI starts Xvfb)";
    const testing_support::TempFolder scratch;
    const fs::path& dir = scratch.Path();
    std::ofstream(dir / "asound.conf") << "";
    const std::string command =
        "ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=" + (dir / "asound.conf").string() +
        " XDG_CACHE_HOME=" + (dir / "cache").string() + " " MINIGOLF_BINARY " --data-dir " +
        dir.string() + " --seconds 1 > " + (dir / "out.txt").string() + " 2> " +
        (dir / "err.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(dir / "err.txt");
    EXPECT_EQ(ReadText(dir / "err.txt"),
              "audio: no sound device could be opened, sound is silent\n");
    EXPECT_NE(ReadText(dir / "minigolf.log")
                  .find("audio: no sound device could be opened, sound is silent"),
              std::string::npos);
}

}  // namespace
