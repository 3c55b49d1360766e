// UI elements found by name for scripted taps: which one of several, which are not there, and
// a tap by name delivered to the element as a press and, a frame later, its release.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UITarget.h"
#include "engine/ui/support/UiWorld.h"

namespace engine {
namespace {

using testing::UiWorld;

Json TapTargetsScene() {
    std::ifstream in(MINIGOLF_SOURCE_ROOT "/tests/fixtures/scenes/TapTargets.json");
    return Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

struct Lookup {
    const char* name;
    const char* path;
    std::optional<Vec2> centre;  // nullopt: not there
};

// The fixture's screen is its canvases' reference size: one canvas unit is one pixel, and a
// canvas position (x, y) is at (375 + x, 667 - y) on screen.
const Lookup kLookups[] = {
    {"HigherSortOrderIsInFrontThoughEarlierInFile", "Boton", Vec2{375, 167}},
    {"LaterSiblingIsInFrontOfEarlierOne", "Menu/Boton", Vec2{175, 667}},
    {"AncestorNeedNotBeTheParent", "Ventana/Cerrar", Vec2{575, 367}},
    {"AncestorsAtAnyDepthInOrder", "Menu/Marco/Cerrar", Vec2{575, 367}},
    {"FrontMostWithoutAncestors", "Cerrar", Vec2{575, 667}},
    {"AncestorsOutOfOrderMiss", "Marco/Ventana/Cerrar", std::nullopt},
    {"AncestorOfAnotherBranchMisses", "Otra/Marco/Cerrar", std::nullopt},
    {"TextTakesHitsToo", "Etiqueta", Vec2{575, 967}},
    {"InactiveAndGroupCoveredTwinsDoNotCount", "Doble", Vec2{175, 1167}},
    {"InactiveElementMisses", "Oculto", std::nullopt},
    {"ElementUnderGroupThatLetsHitsThroughMisses", "Fantasma", std::nullopt},
    {"GroupCoveredMissesByPathToo", "Vidrio/Fantasma", std::nullopt},
    {"DecorationWithoutRaycastTargetMisses", "Adorno", std::nullopt},
    {"ObjectWithoutGraphicMisses", "Ventana", std::nullopt},
    {"PartOfANameMisses", "Bot", std::nullopt},
    {"UnknownNameMisses", "Nadie", std::nullopt},
};

class FindUITargetTable : public ::testing::TestWithParam<Lookup> {};

TEST_P(FindUITargetTable, FindsTheFrontMostElementTakingHits) {
    const Lookup& c = GetParam();
    UiWorld ui;
    ui.Load(TapTargetsScene());
    const std::optional<UITarget> found = FindUITarget(ui.world, c.path);
    ASSERT_EQ(found.has_value(), c.centre.has_value()) << c.path;
    if (!found) return;
    EXPECT_EQ(found->centre, *c.centre);
    EXPECT_TRUE(MatchesObjectPath(*found->object, c.path));
}

void PrintTo(const Lookup& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(TapTargets, FindUITargetTable, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindUITarget, FollowsTheScreenAndTheTreeAsTheyAreNow) {
    UiWorld ui;
    ui.Load(TapTargetsScene());
    // Twice the reference size: canvas units are two pixels.
    ui.world.screen() = {1500, 2668};
    ASSERT_TRUE(FindUITarget(ui.world, "Boton"));
    EXPECT_EQ(FindUITarget(ui.world, "Boton")->centre, (Vec2{750, 334}));
    // With the front canvas gone the menu's front-most one is next.
    ui.Get("Encima").SetActive(false);
    ASSERT_TRUE(FindUITarget(ui.world, "Boton"));
    EXPECT_EQ(FindUITarget(ui.world, "Boton")->centre, (Vec2{350, 1334}));
    ui.Get("Menu/Oculto").SetActive(true);
    EXPECT_TRUE(FindUITarget(ui.world, "Oculto"));
}

// The scripted pointer as the program feeds it, with targets looked up in this world.
struct ScriptedUi {
    UiWorld ui;
    InputScript script;
    double now = 0.0;

    void Frame() {
        const double dt = Time::kHeadlessFrameStep;
        script.Feed(*ui.input, now, now + dt, [this](const std::string& target) {
            const auto found = FindUITarget(ui.world, target);
            return found ? std::optional<Vec2>(found->centre) : std::nullopt;
        });
        now += dt;
        ui.Frame(dt);
    }
};

TEST(ScriptedTap, PressesTheElementAndReleasesItOneFrameLater) {
    ScriptedUi s;
    s.ui.Load(TapTargetsScene());
    std::vector<std::string> calls;
    int frame = 0;
    // The two same-named buttons of the menu, the back one first.
    std::vector<GameObject*> botones;
    for (GameObject* child : s.ui.Get("Menu").children()) {
        if (child->name() != "Boton") continue;
        botones.push_back(child);
        auto& events = child->AddComponent<PointerEvents>();
        const std::string which = std::to_string(botones.size());
        events.AddDownListener(
            [&, which] { calls.push_back(which + " down " + std::to_string(frame)); });
        events.AddUpListener(
            [&, which] { calls.push_back(which + " up " + std::to_string(frame)); });
    }
    ASSERT_EQ(botones.size(), 2u);
    s.script = InputScript::Parse(R"([{"t": 0.02, "action": "tap", "target": "Menu/Boton"}])",
                                  "taps.json");
    for (frame = 1; frame <= 4; ++frame)
        s.Frame();
    // 0.02 s falls in the second frame; the release comes with the third.
    EXPECT_EQ(calls, (std::vector<std::string>{"2 down 2", "2 up 3"}));
    EXPECT_FALSE(s.ui.input->pointer().pressed);
    EXPECT_EQ(s.ui.input->pointer().position, (Vec2{175, 667}));
    EXPECT_TRUE(s.script.missedTargets().empty());
}

TEST(ScriptedTap, ATargetThatIsNotThereIsLoggedListedAndPressesNothing) {
    Log::Instance().Clear();
    ScriptedUi s;
    s.ui.Load(TapTargetsScene());
    s.script = InputScript::Parse(R"([{"t": 0.01, "action": "down", "target": "Oculto"},
                                      {"t": 0.03, "action": "tap", "target": "Vidrio/Fantasma"},
                                      {"t": 0.05, "action": "down", "target": "Etiqueta"}])",
                                  "taps.json");
    s.Frame();
    EXPECT_FALSE(s.ui.input->pointer().pressed);
    // Shown now: what was missed before stays missed, what is there now is found.
    s.ui.Get("Menu/Oculto").SetActive(true);
    for (int i = 0; i < 4; ++i)
        s.Frame();
    EXPECT_TRUE(s.ui.input->pointer().pressed);
    EXPECT_EQ(s.ui.input->pointer().position, (Vec2{575, 967}));
    EXPECT_EQ(s.script.missedTargets(),
              (std::vector<InputScript::Miss>{{0.01, "Oculto"}, {0.03, "Vidrio/Fantasma"}}));
    EXPECT_TRUE(Log::Instance().Contains("Input target not found: Oculto"));
    EXPECT_TRUE(Log::Instance().Contains("Input target not found: Vidrio/Fantasma"));
    Log::Instance().Clear();
}

}  // namespace
}  // namespace engine
