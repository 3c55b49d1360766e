// Texts a player reads on the real scenes, frame by frame where they change: none starts as
// the content's stand-in before the game writes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/gfx/Renderer.h"
#include "engine/gfx/TextRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/career/CareerRules.h"
#include "game/level/BarraNivel.h"
#include "game/level/GameOverController.h"
#include "game/play/Ball.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "scenarios/support/WeakShots.h"
#include "support/GameWorlds.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

constexpr const char* kGameOverHole = "CanvasGameOver/Ventana/Hoyo";

// The text of an active object, or nothing while it is not on screen.
std::string Shown(HeadlessGame& game, const std::string& path) {
    engine::GameObject* o = game.world().Find(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "";
}

// The screen span [left, right] of an element's box.
std::pair<float, float> Span(HeadlessGame& game, const std::string& path) {
    const auto frame = engine::ComputeFrame(game.Object(path), game.world().screen());
    if (!frame) return {0.0f, 0.0f};
    float left = 1e9f, right = -1e9f;
    for (Vec2 c : frame->ScreenCorners()) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
    }
    return {left, right};
}

// Pixels between the right end of a left-aligned text as the fonts draw it and the left edge
// of the element beside it; negative when they overlap. Nullopt without a font to measure.
std::optional<float> GapAfterText(HeadlessGame& game, const std::string& textPath,
                                  const std::string& besidePath) {
    const auto frame = engine::ComputeFrame(game.Object(textPath), game.world().screen());
    const auto* text = game.Object(textPath).GetComponent<engine::Text>();
    if (!frame || !text || text->align != engine::TextAlign::Left) return std::nullopt;
    auto renderer = engine::Renderer::CreateOffscreen(16, 16);
    engine::TextRenderer fonts(*renderer);
    if (!fonts.FontFile(text->font)) return std::nullopt;
    engine::TextStyle style;
    style.face = text->font;
    style.sizePx = text->fontSize * frame->canvasScale;
    const float textRight = Span(game, textPath).first + fonts.Measure(text->text, style).x;
    return Span(game, besidePath).first - textRight;
}

TEST(ShownTexts, TheGameOverPanelNamesTheLostHoleFromItsFirstFrame) {
    HeadlessGame game;
    game.Start("Nivel1.2");
    std::set<std::string> shown;
    const auto open = [&] {
        if (const std::string t = Shown(game, kGameOverHole); !t.empty()) shown.insert(t);
        auto* panel = game.world().FindObjectOfType<game::GameOverController>();
        return panel && panel->DevuelveIniciado() && !Shown(game, kGameOverHole).empty();
    };
    scenario::WeakShotsUntil(game, open);
    if (HasFatalFailure()) return;
    game.RunUntil([&] { return open() && false; }, 1.0);
    EXPECT_EQ(shown, std::set<std::string>{"2/3"});
}

// World 2's last hole won: the world-complete panel names world 2 from its first frame on.
TEST(ShownTexts, TheWorldCompletePanelNamesTheWorldFromItsFirstFrame) {
    HeadlessGame game;
    game.StartWithHoleInput("Nivel2.6");
    std::set<std::string> shown;
    game.RunUntil(
        [&] {
            if (const std::string t = Shown(game, "CanvasLevelComplete/Ventana/Mundo"); !t.empty())
                shown.insert(t);
            return false;
        },
        20.0);
    EXPECT_EQ(shown, std::set<std::string>{"WORLD 2"});
}

game::GameData TopLevelCareer() {
    game::GameData career;
    career._tutorial1Mostrado = true;
    career._nivelPlayer = 40;
    career._nivelExperienciaMax = game::career::ExperienciaMaximaDeNivel(40);
    return career;
}

TEST(ShownTexts, TheMenusMaxMarkerSitsBesideLevel40NotOverIt) {
    HeadlessGame game;
    ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(TopLevelCareer()));
    game.Start("MenuPrincipal");
    game.Wait(1.0);
    constexpr const char* kNivel = "CanvasMenu/PanelPersonaje/Nivel";
    ASSERT_EQ(game.Object(kNivel).GetComponent<engine::Text>()->text, "LEVEL 40");
    ASSERT_TRUE(game.Object(std::string(kNivel) + "/MaxNivel").activeInHierarchy());
    const auto gap = GapAfterText(game, kNivel, std::string(kNivel) + "/MaxNivel");
    if (!gap) GTEST_SKIP() << "no font installed";
    EXPECT_GE(*gap, 4.0f);
    // Nothing is left to buy: the locked level-up button shows no price through its lock.
    EXPECT_EQ(game.Object("CanvasMenu/PanelPersonaje/BotonUpgradeCharacter/Marco/Precio")
                  .GetComponent<engine::Text>()
                  ->text,
              "");
    // ...and stays on the panel, clear of the level-up button.
    EXPECT_LE(Span(game, std::string(kNivel) + "/MaxNivel").second,
              Span(game, "CanvasMenu/PanelPersonaje/BotonUpgradeCharacter").first);
}

// Every text of the subtree a player can see now: active, written, not faded out.
std::vector<std::string> VisibleTexts(HeadlessGame& game, const std::string& root) {
    std::vector<std::string> texts;
    std::vector<const engine::GameObject*> open = {&game.Object(root)};
    while (!open.empty()) {
        const engine::GameObject* o = open.back();
        open.pop_back();
        if (!o->activeInHierarchy()) continue;
        const auto* t = o->GetComponent<engine::Text>();
        if (t && !t->text.empty() && t->color.a > 0.0f) texts.push_back(t->text);
        for (const engine::GameObject* child : o->children())
            open.push_back(child);
    }
    return texts;
}

// The coming-soon slot of the world selection, pressed: its cover hides the start button's
// "PLAY", and what the press shows does not repeat the slot's title.
TEST(ShownTexts, TheComingSoonSlotShowsNoPlayAndSaysComingSoonOnce) {
    HeadlessGame game;
    game::GameData career;
    career._tutorial1Mostrado = true;
    career._world = scenario::GameWorlds().ComingSoonIndex() + 1;
    ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
    game.Start("MenuPrincipal");
    game.Wait(0.6);
    game.Tap("BotonComenzar");
    game.Wait(1.0);
    constexpr const char* kPanel = "CanvasSeleccionCampo/Ventana";
    ASSERT_TRUE(
        game.Object(std::string(kPanel) + "/BotonIniciarJuego/Cubierta").activeInHierarchy());
    game.Tap("BotonIniciarJuego");
    std::set<std::string> seen;
    int most = 0;
    game.RunUntil(
        [&] {
            int comingSoon = 0;
            for (const std::string& t : VisibleTexts(game, kPanel)) {
                seen.insert(t);
                if (t.find("COMING SOON") != std::string::npos) ++comingSoon;
            }
            most = std::max(most, comingSoon);
            return false;
        },
        2.0);
    EXPECT_EQ(seen.count("PLAY"), 0u) << "PLAY shows under the cover";
    EXPECT_EQ(most, 1) << "COMING SOON said twice at once";
    EXPECT_EQ(game.sceneName(), "MenuPrincipal");

    game.Tap("BotonMundoAnterior");
    game.Wait(0.5);
    const auto back = VisibleTexts(game, kPanel);
    EXPECT_NE(std::find(back.begin(), back.end(), "PLAY"), back.end())
        << "the last world can be played";
}

// The highest level, reached before the world or by its count: the bar beside "MAX" is full.
struct TopLevelCase {
    const char* name;
    int nivel;
    float lleno;  // the share of the bar filled before the world
};

void PrintTo(const TopLevelCase& c, std::ostream* out) {
    *out << c.name;
}

class TopLevelBar : public ::testing::TestWithParam<TopLevelCase> {};

TEST_P(TopLevelBar, IsFullBesideMax) {
    const TopLevelCase& c = GetParam();
    HeadlessGame game;
    game::GameData career;
    career._tutorial1Mostrado = true;
    career._nivelPlayer = c.nivel;
    career._nivelExperienciaMax = game::career::ExperienciaMaximaDeNivel(c.nivel);
    career._nivelExperiencia = career._nivelExperienciaMax * c.lleno;
    ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
    game.StartWithHoleInput("Nivel2.6");
    constexpr const char* kBar =
        "CanvasLevelComplete/Recompensas/Experiencia/LineaNivel/Nivel/Barra";
    ASSERT_TRUE(game.RunUntil(
        [&] {
            engine::GameObject* bar = game.world().Find(kBar);
            auto* count = bar ? bar->GetComponent<game::BarraNivelLevelComplete>() : nullptr;
            return count && count->Terminado();
        },
        30.0))
        << "the world's count never ended";
    game.Wait(0.5);
    EXPECT_TRUE(game.Object(std::string(kBar) + "/MaxNivel").activeSelf());
    EXPECT_EQ(game.Object("CanvasLevelComplete/Recompensas/Experiencia/LineaNivel/Nivel")
                  .GetComponent<engine::Text>()
                  ->text,
              "LEVEL 40");
    const auto* slider = game.Object(kBar).GetComponent<engine::Slider>();
    EXPECT_GT(slider->maxValue, 0.0f);
    EXPECT_EQ(slider->value(), slider->maxValue);
}

INSTANTIATE_TEST_SUITE_P(Levels, TopLevelBar,
                         ::testing::Values(TopLevelCase{"AlreadyThere", 40, 0.0f},
                                           TopLevelCase{"ReachedByTheCount", 39, 0.99f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
