/*
 * Checks which per-user data folder is chosen and then how that folder is created. A table of
 * cases sets the environment variables and an optional override, and compares the path that
 * ResolveDataFolder returns. The OpenDataFolder tests work inside a temporary folder and look at
 * what is left on disk or reported as an error.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include "engine/platform/support/EnvGuard.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using testing_support::EnvGuard;
using testing_support::TempFolder;

struct ResolveCase {
    const char* name;
    // nullopt means the variable is not set, which is a separate case from one set to the empty
    // string.
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::optional<std::string> overrideDir;
    std::string expected;
};

class DataFolderResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolveTest, PicksTheFolderInOrder) {
    const ResolveCase& c = GetParam();
    EnvGuard env;
    env.Set("XDG_DATA_HOME", c.xdgDataHome);
    env.Set("HOME", c.home);
    std::optional<std::filesystem::path> overrideDir;
    // Converted only when present, so a case without an override passes nullopt and not an empty
    // path.
    if (c.overrideDir) overrideDir = *c.overrideDir;
    auto folder = engine::ResolveDataFolder(overrideDir);
    ASSERT_TRUE(folder.has_value());
    // Compared as text because path equality treats repeated separators as one, so
    // "/xdg/data//minigolf" would pass as a path.
    EXPECT_EQ(folder->string(), c.expected);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ResolveCase.
void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderResolveTest,
    ::testing::Values(
        ResolveCase{"Xdg", "/xdg/data", "/home/ana", std::nullopt, "/xdg/data/minigolf"},
        ResolveCase{"XdgTrailingSlash", "/xdg/data/", "/home/ana", std::nullopt,
                    "/xdg/data/minigolf"},
        ResolveCase{"HomeWhenXdgUnset", std::nullopt, "/home/ana", std::nullopt,
                    "/home/ana/.local/share/minigolf"},
        ResolveCase{"HomeWhenXdgEmpty", "", "/home/ana", std::nullopt,
                    "/home/ana/.local/share/minigolf"},
        ResolveCase{"HomeWhenXdgRelative", "rel/data", "/home/ana", std::nullopt,
                    "/home/ana/.local/share/minigolf"},
        ResolveCase{"OverrideWins", "/xdg/data", "/home/ana", "/tmp/custom/", "/tmp/custom"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderTest, ARelativeOverrideBecomesAbsolute) {
    auto folder = engine::ResolveDataFolder(std::filesystem::path("some/dir"));
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(folder->is_absolute());
    EXPECT_EQ(*folder, (std::filesystem::current_path() / "some/dir").lexically_normal());
}

TEST(DataFolderTest, CreatesAMissingFolderPrivateToTheUser) {
    TempFolder temp;
    EnvGuard env;
    // Neither "a" nor "b" exists yet, so the parents have to be created too.
    env.Set("XDG_DATA_HOME", (temp / "a/b").string());
    std::string error;
    auto folder = engine::OpenDataFolder(std::nullopt, &error);
    ASSERT_TRUE(folder.has_value()) << error;
    EXPECT_EQ(*folder, temp / "a/b/minigolf");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
    auto perms = std::filesystem::status(*folder).permissions();
    // The mask drops bits such as set-group-ID, which a new folder can inherit, and leaves mode
    // 0700 to compare.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    // Opening it again finds it as it is.
    EXPECT_EQ(engine::OpenDataFolder(std::nullopt, &error), folder);
}

TEST(DataFolderTest, RefusesAFileInThePlaceOfTheFolder) {
    TempFolder temp;
    testing_support::WriteBytes(temp / "taken", {});
    std::string error;
    EXPECT_FALSE(engine::OpenDataFolder(temp / "taken", &error).has_value());
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
}

}  // namespace
