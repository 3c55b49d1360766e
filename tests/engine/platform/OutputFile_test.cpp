// A run's named output (a screenshot, a recording) where someone put a link, a FIFO, a folder
// or a device in its place or beside it: nothing is written through a link, nothing waits,
// and nothing but a regular file at the name is ever replaced.
#include "engine/platform/OutputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/support/DeadProcess.h"
#include "engine/platform/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Bytes;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Someone else's file that a planted link points at.
fs::path Victim(const TempFolder& folder) {
    const fs::path victim = folder / "precious.txt";
    WriteBytes(victim, Bytes("precious"));
    return victim;
}

// A device like /dev/full: made in the folder where this may make devices (as root, where
// /dev/full itself could be replaced), else /dev/full, which no other user can replace.
fs::path FullDevice(const TempFolder& folder) {
    const fs::path node = folder / "full";
    if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) return node;
    return "/dev/full";
}

std::string TemporaryName(pid_t pid, int serial) {
    return ".shot.png." + std::to_string(pid) + "-" + std::to_string(serial) + ".tmp";
}

struct HostileOutput {
    const char* name;
    // Prepares the folder; the output path to write.
    std::function<fs::path(const TempFolder&)> plant;
    const char* problem;  // "" when the file is written
    // What must hold afterwards besides the output itself.
    std::function<void(const TempFolder&, const fs::path& output)> check;
};

void PrintTo(const HostileOutput& c, std::ostream* os) {
    *os << c.name;
}

const HostileOutput kHostileOutputs[] = {
    // Once the screenshot's fixed temporary name, written through the link.
    {"LinkAtTheOldTemporaryName",
     [](const TempFolder& f) {
         fs::create_symlink(Victim(f), f / "shot.png.part");
         return f / "shot.png";
     },
     "",
     [](const TempFolder& f, const fs::path&) {
         EXPECT_EQ(ReadBytes(f / "precious.txt"), Bytes("precious"));
         EXPECT_TRUE(fs::is_symlink(f / "shot.png.part"));
     }},
    // Once a write that waited for ever for a reader.
    {"FifoAtTheOldTemporaryName",
     [](const TempFolder& f) {
         EXPECT_EQ(::mkfifo((f / "shot.png.part").c_str(), 0600), 0);
         return f / "shot.png";
     },
     "",
     [](const TempFolder& f, const fs::path&) { EXPECT_TRUE(fs::is_fifo(f / "shot.png.part")); }},
    // Links at every name this run would pick: each is passed over, none written through.
    {"LinksAtEveryTemporaryName",
     [](const TempFolder& f) {
         const fs::path victim = Victim(f);
         for (int serial = 0; serial < 3000; ++serial)
             fs::create_symlink(victim, f / TemporaryName(::getpid(), serial));
         return f / "shot.png";
     },
     "File exists",
     [](const TempFolder& f, const fs::path& output) {
         EXPECT_EQ(ReadBytes(f / "precious.txt"), Bytes("precious"));
         EXPECT_FALSE(fs::exists(fs::symlink_status(output)));
     }},
    // The link itself is replaced; what it pointed at is not touched.
    {"LinkToAFileAsTheOutput",
     [](const TempFolder& f) {
         fs::create_symlink(Victim(f), f / "shot.png");
         return f / "shot.png";
     },
     "",
     [](const TempFolder& f, const fs::path& output) {
         EXPECT_EQ(ReadBytes(f / "precious.txt"), Bytes("precious"));
         EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(output)));
     }},
    {"FifoAsTheOutput",
     [](const TempFolder& f) {
         EXPECT_EQ(::mkfifo((f / "shot.png").c_str(), 0600), 0);
         return f / "shot.png";
     },
     "is not a regular file",
     [](const TempFolder&, const fs::path& output) { EXPECT_TRUE(fs::is_fifo(output)); }},
    {"FolderAsTheOutput",
     [](const TempFolder& f) {
         fs::create_directory(f / "shot.png");
         return f / "shot.png";
     },
     "is a folder",
     [](const TempFolder&, const fs::path& output) {
         EXPECT_TRUE(fs::is_directory(fs::symlink_status(output)));
     }},
    {"LinkToADevice",
     [](const TempFolder& f) {
         fs::create_symlink("/dev/full", f / "shot.png");
         return f / "shot.png";
     },
     "is not a regular file",
     [](const TempFolder&, const fs::path& output) { EXPECT_TRUE(fs::is_symlink(output)); }},
    // Once replaced by a PNG when the game ran as root.
    {"ADevice", [](const TempFolder& f) { return FullDevice(f); }, "is not a regular file",
     [](const TempFolder&, const fs::path& output) {
         EXPECT_TRUE(fs::is_character_file(fs::symlink_status(output)));
     }},
    // Left by a run killed while it wrote: gone once the next one writes.
    {"TemporaryOfARunThatDied",
     [](const TempFolder& f) {
         WriteBytes(f / TemporaryName(testing_support::DeadProcessId(), 0), Bytes("half"));
         return f / "shot.png";
     },
     "",
     [](const TempFolder& f, const fs::path&) {
         EXPECT_EQ(f.Names(), (std::set<std::string>{"shot.png"}));
     }},
};

class HostileOutputTest : public ::testing::TestWithParam<HostileOutput> {};

TEST_P(HostileOutputTest, IsWrittenAsARegularFileOrRefusedWithTheReason) {
    const HostileOutput& c = GetParam();
    TempFolder folder;
    const fs::path output = c.plant(folder);
    std::string error;
    const bool written = engine::WriteOutputFile(output, Bytes("picture"), &error);
    if (std::string(c.problem).empty()) {
        ASSERT_TRUE(written) << error;
        EXPECT_EQ(ReadBytes(output), Bytes("picture"));
    } else {
        EXPECT_FALSE(written);
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    c.check(folder, output);
    // Nothing of this run is left beside it.
    for (const std::string& name : folder.Names())
        EXPECT_FALSE(name.starts_with(".shot.png.") && !fs::is_symlink(folder / name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Plants, HostileOutputTest, ::testing::ValuesIn(kHostileOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
