// Small things a player sees and hears on the real scenes, by taps by name: the frame-rate
// counter legible and clear of the menu's bottom panel, a spent second chance faded whole, the
// applause for a level bought on the menu, the bird's take-off sound, and a price that shakes
// when the coins do not reach it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/frontend/widgets/ShowFps.h"
#include "game/level/GameOverController.h"
#include "game/play/Ball.h"
#include "game/play/movers/PajaroController.h"
#include "game/state/DataManager.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "scenarios/support/WeakShots.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Vec2;
using scenario::HeadlessGame;

// Edges in screen coordinates with y growing downwards, so `top` is the smaller y.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const Box& o) const {
        // Strict comparisons: boxes that merely share an edge, one ending at x 100 and the next
        // starting there, do not overlap.
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The upright box around the element's corners, so a turned element gets its enclosing box. An
// element without a frame throws, because an all-zero box would let a no-overlap check pass
// without measuring anything.
Box ScreenBox(HeadlessGame& game, const std::string& path) {
    const auto frame = engine::ComputeFrame(game.Object(path), game.world().screen());
    if (!frame) throw std::runtime_error(path + " is not laid out");
    // Starts inside out, so the first corner replaces all four edges.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 c : frame->ScreenCorners()) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.top = std::min(b.top, c.y);
        b.bottom = std::max(b.bottom, c.y);
    }
    return b;
}

// Writes the save that the scene started next plays from, so it goes before Start. The ASSERT
// leaves just this helper on failure, and the calling test carries on.
void SaveCareer(HeadlessGame& game, int monedas) {
    game::GameData career;
    career._tutorial1Mostrado = true;
    career._tutorialSeleccionBolasMostrado = true;
    career._monedas = monedas;
    ASSERT_TRUE(game::SaveFile(game.dataFolder()).Save(career));
}

// The sources playing now, by clip.
std::vector<std::string> Playing(HeadlessGame& game) {
    std::vector<std::string> clips;
    for (const auto* source : game.world().FindObjectsOfType<engine::AudioSource>())
        if (source->isPlaying()) clips.push_back(source->clip());
    return clips;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

constexpr const char* kFps = "ContadorFps/TextoFps";

class FpsCounter : public ::testing::TestWithParam<const char*> {};

// F3 shows the reading on a dark plate, white, whatever lies behind; hidden, neither shows.
TEST_P(FpsCounter, ShowsOnItsOwnPlateAndHidesWhole) {
    HeadlessGame game;
    game.Start(GetParam());
    game.Wait(1.0);
    auto* counter = game.world().FindObjectOfType<game::ShowFps>();
    ASSERT_NE(counter, nullptr);
    const auto* text = game.Object(kFps).GetComponent<engine::Text>();
    const auto* plate = game.Object(kFps).GetComponent<engine::Image>();
    ASSERT_NE(plate, nullptr) << "no plate behind the reading";
    // Hidden means alpha zero on both components; the object stays, so the pointers taken above
    // serve through both toggles.
    EXPECT_EQ(text->color.a, 0.0f);
    EXPECT_EQ(plate->color.a, 0.0f);

    counter->VisibleInvisible();
    game.Frame();
    EXPECT_TRUE(text->text.ends_with(" fps")) << text->text;
    EXPECT_EQ(text->color.a, 1.0f);
    // Channel sums: full white gives 3.0, so 2.7 asks for an average above 0.9, and the plate's
    // 0.6 for one below 0.2.
    EXPECT_GT(text->color.r + text->color.g + text->color.b, 2.7f) << "white on the plate";
    EXPECT_GE(plate->color.a, 0.5f);
    EXPECT_LT(plate->color.r + plate->color.g + plate->color.b, 0.6f) << "a dark plate";

    counter->VisibleInvisible();
    // No frame in between: hiding has to take effect within the call.
    EXPECT_EQ(text->color.a, 0.0f);
    EXPECT_EQ(plate->color.a, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FpsCounter, ::testing::Values("MenuPrincipal", "Nivel1.1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // GoogleTest names take no dots, so "Nivel1.1" becomes "Nivel11".
                             std::erase(name, '.');
                             return name;
                         });

TEST(FpsCounterPlace, IsClearOfTheMenusBottomPanel) {
    // Three shapes, width over height: 0.56, 0.75 and the narrow 0.42, each tried in a game of its
    // own.
    for (const engine::Screen screen :
         {engine::Screen{540, 960}, engine::Screen{768, 1024}, engine::Screen{400, 960}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        HeadlessGame game;
        game.world().screen() = screen;
        game.Start("MenuPrincipal");
        game.Wait(0.5);
        EXPECT_FALSE(ScreenBox(game, kFps).Overlaps(ScreenBox(game, "CanvasMenu/PanelPersonaje")));
    }
}

// The extra ball spent earlier in the run: on the game-over panel its button is faded, its
// caption's outline and its frame's border too.
TEST(SpentSecondChance, FadesWithItsCaptionsOutline) {
    HeadlessGame game;
    game.Start("Nivel1.2");
    game.Wait(0.1);
    // Marks the extra ball as spent before the balls run out, so the panel opens with that state
    // in place.
    game.store().AsignarBotonBolaExtra(true);
    // Both conditions count: the panel has begun, and the button that is read below can be found.
    const auto open = [&] {
        auto* panel = game.world().FindObjectOfType<game::GameOverController>();
        return panel && panel->DevuelveIniciado() &&
               game.world().Find("CanvasGameOver/SegundasOportunidades/BotonVidasPubli");
    };
    scenario::WeakShotsUntil(game, open);
    // A failed ASSERT in the helper returns from the helper alone; without this check the test
    // would look for a panel that never opened.
    if (HasFatalFailure()) return;
    game.Wait(1.5);
    const std::string fondo = "CanvasGameOver/SegundasOportunidades/BotonVidasPubli/Fondo";
    const auto* caption = game.Object(fondo + "/Texto").GetComponent<engine::Text>();
    const auto* frame = game.Object(fondo).GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(caption->color.a, 0.4f);
    // Outline and border carry alphas of their own, so fading `color` alone would leave them at
    // full strength.
    EXPECT_FLOAT_EQ(caption->outlineColor.a, 0.4f);
    EXPECT_FLOAT_EQ(frame->color.a, 0.4f);
    EXPECT_FLOAT_EQ(frame->borderColor.a, 0.4f);
    // The replay, not spent, is at full strength, outline and all.
    const std::string replay = "CanvasGameOver/SegundasOportunidades/BotonReintentar/Fondo";
    EXPECT_FLOAT_EQ(game.Object(replay + "/Texto").GetComponent<engine::Text>()->outlineColor.a,
                    1.0f);
}

TEST(MenuLevelUp, IsApplauded) {
    HeadlessGame game;
    SaveCareer(game, 1000);
    game.Start("MenuPrincipal");
    game.Wait(1.0);
    // Taken before the tap, so applause heard afterwards comes from the purchase.
    EXPECT_FALSE(Has(Playing(game), "applause2"));
    game.Tap("BotonUpgradeCharacter");
    game.Frame();
    const auto clips = Playing(game);
    EXPECT_TRUE(Has(clips, "applause2") && Has(clips, "applause3"));
    game.Wait(3.0);
    EXPECT_EQ(game.store().nivelPlayer, 2) << "the level was bought";
}

// A new player's Level1.1 always has its bird; the ball landing by it sets it off, heard.
TEST(Bird, TakesOffWithItsSound) {
    HeadlessGame game;
    game.Start("Level1.1");
    game.Wait(0.5);
    engine::GameObject* bird = game.world().Find("Pajaro");
    ASSERT_NE(bird, nullptr);
    auto* sound = bird->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr) << "the bird has no sound";
    EXPECT_EQ(sound->clip(), "wings");
    // Rules out a sound that plays from the scene's start, which would satisfy the last check
    // without any take-off.
    EXPECT_FALSE(sound->isPlaying());
    game.Place(bird->transform().position().xy());
    // Stops at the first check that finds the flag set, so the sound has to be playing by then,
    // not some frames later.
    ASSERT_TRUE(game.RunUntil(
        [&] { return bird->GetComponent<game::PajaroController>()->salirVolando; }, 2.0));
    EXPECT_TRUE(sound->isPlaying());
}

struct Refused {
    const char* name;
    std::vector<std::string> open;  // taps that bring the button up
    std::string button;
    std::string price;
};

void PrintTo(const Refused& c, std::ostream* out) {
    *out << c.name;
}

class RefusedPurchase : public ::testing::TestWithParam<Refused> {};

// Too few coins: nothing is bought, and the price shakes and flashes red for a moment, then
// is back where and as it was.
TEST_P(RefusedPurchase, ShakesThePrice) {
    const Refused& c = GetParam();
    HeadlessGame game;
    SaveCareer(game, 10);
    game.Start("MenuPrincipal");
    game.Wait(1.0);
    // LevelUp has an empty list, as its button is on the menu already; RentedBall first opens the
    // ball selection, and the wait gives it time to come up.
    for (const std::string& tap : c.open) {
        game.Tap(tap);
        game.Wait(0.8);
    }
    engine::GameObject& price = game.Object(c.price);
    const auto* text = price.GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    // Copies, taken before the tap, whereas `text` points at the live component and shows each
    // change.
    const engine::Vec3 rest = price.transform().localPosition();
    const engine::Color colour = text->color;

    game.Tap(c.button);
    // A shake passes through its rest position, so the largest offset is kept rather than one
    // sample.
    float furthest = 0.0f;
    bool red = false;
    // The condition never holds, so the run lasts the whole 0.4 s and looks at the price
    // throughout.
    game.RunUntil(
        [&] {
            furthest = std::max(furthest, std::abs(price.transform().localPosition().x - rest.x));
            // Low green is needed too: white has full red as well and must not count as the flash.
            red = red || (text->color.r > 0.8f && text->color.g < 0.3f);
            return false;
        },
        0.4);
    EXPECT_GT(furthest, 3.0f) << "the price did not shake";
    EXPECT_TRUE(red) << "the price did not flash";
    game.Wait(0.5);
    // Exact equality: the shake must restore the old position, not stop close to it.
    EXPECT_EQ(price.transform().localPosition().x, rest.x);
    EXPECT_EQ(text->color.r, colour.r);
    EXPECT_EQ(text->color.a, colour.a);
    EXPECT_EQ(game.store().monedas, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RefusedPurchase,
    ::testing::Values(Refused{"LevelUp",
                              {},
                              "BotonUpgradeCharacter",
                              "CanvasMenu/PanelPersonaje/BotonUpgradeCharacter/Marco/Precio"},
                      Refused{"RentedBall",
                              {"BotonSeleccionBolas"},
                              "BotonAddBola",
                              "CanvasSeleccionBolas/Ventana/BotonAddBola/Marco/Precio"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
