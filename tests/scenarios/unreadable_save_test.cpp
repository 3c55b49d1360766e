// A save that cannot be read: the first screen tells the player so and names the copy kept
// aside, once; the log keeps where the copy went; the career that starts is saved beside it,
// and the next start reads it without a word.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/support/TempFolder.h"
#include "engine/ui/Text.h"
#include "game/state/DamagedSaveNotice.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileFormat.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;
using game::DamagedSaveNotice;
using scenario::HeadlessGame;

constexpr const char* kNotice = "CanvasAvisoPartidaIlegible";
constexpr const char* kText =
    "Your saved progress could not be read; a copy was kept as save.dat.damaged-1";

struct UnreadableCase {
    const char* name;
    void (*plant)(const fs::path& save);
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableSave : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSave, TheFirstScreenSaysSoOnceAndNamesTheCopy) {
    // Once started a new career without a word.
    HeadlessGame::Setup options;
    options.prepareData = [](const fs::path& folder) { GetParam().plant(folder / "save.dat"); };
    engine::Log::Instance().Clear();
    HeadlessGame::Setup again;
    {  // one game at a time
        HeadlessGame w(options);
        w.Start("Inicio");
        w.Frame();
        const fs::path kept = w.dataFolder() / "save.dat.damaged-1";
        EXPECT_TRUE(fs::exists(fs::symlink_status(kept)));
        EXPECT_TRUE(engine::Log::Instance().Contains("Save file kept aside as " + kept.string()));
        EXPECT_TRUE(engine::Log::Instance().Contains(kText));

        ASSERT_TRUE(w.AnyObject(kNotice).activeInHierarchy());
        EXPECT_EQ(w.Component<engine::Text>(std::string(kNotice) + "/Ventana/Texto").text, kText);
        const DamagedSaveNotice* notice = DamagedSaveNotice::Of(w.world());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->keptAsideAs(), kept);

        // A few seconds, then gone for the rest of the run, whatever scene comes.
        w.Wait(DamagedSaveNotice::kShownSeconds - 0.5);
        EXPECT_TRUE(notice->shown());
        w.Wait(1.0);
        EXPECT_FALSE(notice->shown());
        w.world().LoadScene("MenuPrincipal");
        w.Wait(1.0);
        EXPECT_EQ(w.world().activeSceneName(), "MenuPrincipal");
        EXPECT_FALSE(notice->shown());

        // The new career is saved beside the copy, and the next start reads it without a word.
        const auto saved =
            game::ReadGameDataStream(testing_support::ReadBytes(w.dataFolder() / "save.dat"));
        ASSERT_TRUE(saved);
        const auto bytes = game::WriteGameDataStream(*saved.data);
        again.prepareData = [bytes](const fs::path& folder) {
            testing_support::WriteBytes(folder / "save.dat", bytes);
        };
    }
    HeadlessGame next(again);
    next.Start("Inicio");
    next.Frame();
    EXPECT_EQ(DamagedSaveNotice::Of(next.world()), nullptr);
    EXPECT_EQ(next.FindAny(kNotice), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, UnreadableSave,
    ::testing::Values(
        UnreadableCase{"Text", [](const fs::path& save) { std::ofstream(save) << "not a save"; }},
        UnreadableCase{"Empty", [](const fs::path& save) { std::ofstream{save}; }},
        UnreadableCase{"CutShort",
                       [](const fs::path& save) {
                           auto bytes = game::WriteGameDataStream(game::GameData{});
                           bytes.resize(bytes.size() / 2);
                           testing_support::WriteBytes(save, bytes);
                       }},
        UnreadableCase{"AFolder", [](const fs::path& save) { fs::create_directory(save); }},
        UnreadableCase{"AFifo", [](const fs::path& save) { ::mkfifo(save.c_str(), 0600); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadableSave, AReadableSaveShowsNoNotice) {
    HeadlessGame w;
    w.Start("Inicio");
    w.Frame();
    EXPECT_EQ(DamagedSaveNotice::Of(w.world()), nullptr);
    EXPECT_EQ(w.FindAny(kNotice), nullptr);
}

}  // namespace
