// scripts/play in a copy of the project whose installer, cmake and game only write down that
// they ran: the packages are installed on the first start and again only when their list
// changed, the build is configured once, and every start builds and starts the game.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteProgram(const fs::path& file, const std::string& body) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/usr/bin/env bash\n" << body;
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
}

int Lines(const std::string& text, const std::string& start) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        n += line.starts_with(start);
    return n;
}

class PlayScript : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root() / "scripts");
        fs::copy_file(fs::path(MINIGOLF_SOURCE_ROOT) / "scripts" / "play",
                      root() / "scripts" / "play");
        fs::permissions(root() / "scripts" / "play", fs::perms::owner_all, fs::perm_options::add);
        WriteInstaller("packages-1");
        // cmake: a configure writes the cache, a build writes the game, which says it started.
        WriteProgram(
            bin() / "cmake",
            "echo \"cmake $*\" >>\"" + Log() +
                "\"\n"
                "if [[ \"$1\" == -S ]]; then mkdir -p \"$4\"; touch \"$4/CMakeCache.txt\"; fi\n"
                "if [[ \"$1\" == --build ]]; then mkdir -p \"$2/src\"; printf '%s\\n' "
                "'#!/usr/bin/env bash' 'echo \"game $*\" >>\"" +
                Log() + "\"' >\"$2/src/minigolf\"; chmod +x \"$2/src/minigolf\"; fi\n");
    }
    fs::path root() const { return folder_.Path() / "project"; }
    fs::path bin() const { return folder_.Path() / "bin"; }
    std::string Log() const { return (folder_.Path() / "ran.txt").string(); }
    void WriteInstaller(const std::string& packages) {
        WriteProgram(root() / "scripts" / "install-deps",
                     "# " + packages + "\necho \"install\" >>\"" + Log() + "\"\n");
    }
    int Play() const {
        const std::string command = "PATH=\"" + bin().string() + ":$PATH\" bash \"" +
                                    (root() / "scripts" / "play").string() +
                                    "\" --fullscreen >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    testing_support::TempFolder folder_;
};

TEST_F(PlayScript, InstallsOnceThenOnlyBuildsAndStarts) {
    ASSERT_EQ(Play(), 0) << Read(Log());
    ASSERT_EQ(Play(), 0) << Read(Log());
    ASSERT_EQ(Play(), 0) << Read(Log());
    const std::string ran = Read(Log());
    EXPECT_EQ(Lines(ran, "install"), 1) << ran;
    EXPECT_EQ(Lines(ran, "cmake -S"), 1) << ran;
    EXPECT_EQ(Lines(ran, "cmake --build"), 3) << ran;
    EXPECT_EQ(Lines(ran, "game --fullscreen"), 3) << ran;

    // A new list of packages is installed on the next start, once.
    WriteInstaller("packages-2");
    ASSERT_EQ(Play(), 0);
    ASSERT_EQ(Play(), 0);
    EXPECT_EQ(Lines(Read(Log()), "install"), 2) << Read(Log());
}

TEST_F(PlayScript, AFailedInstallIsTriedAgainNextTime) {
    WriteProgram(root() / "scripts" / "install-deps",
                 "echo \"install\" >>\"" + Log() + "\"\nexit 1\n");
    EXPECT_NE(Play(), 0);
    EXPECT_NE(Play(), 0);
    EXPECT_EQ(Lines(Read(Log()), "install"), 2);
    EXPECT_EQ(Lines(Read(Log()), "game"), 0);
}

}  // namespace
