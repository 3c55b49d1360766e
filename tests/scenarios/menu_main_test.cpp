// What the real main menu shows around the field selection: the backdrop of the furthest
// world at its zoom, the rank panel, the coin counter and the music, for careers saved on
// disk, damaged ones included.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/career/RangosController.h"
#include "game/frontend/AudioManagerController.h"
#include "game/frontend/screens/menu/MenuNiveles.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "game/state/WorldTable.h"
#include "support/GameWorlds.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::GameWorlds;
using scenario::HeadlessGame;

// The real menu, one frame in, for this career.
class MenuConCarrera {
  public:
    // The career goes through a real save file, written before the scene starts, so the menu meets
    // it as it would a returning player's. A failed write throws, because googletest's fatal
    // assertions return from the function and cannot be used in a constructor.
    explicit MenuConCarrera(const game::GameData& career) {
        if (!game::SaveFile(juego.dataFolder()).Save(career))
            throw std::runtime_error("cannot write the save file");
        juego.Start("MenuPrincipal");
        juego.Frame();
    }
    // Which sceneries of the backdrop are switched on.
    std::vector<int> EscenariosVisibles() {
        // Indices follow the order of the children under FondoMenu, which the tests take as the
        // world index. Returning the whole list lets one comparison catch both an empty sky and
        // two sceneries on at once.
        std::vector<int> visibles;
        engine::GameObject& fondo = juego.Object("FondoMenu");
        for (std::size_t i = 0; i < fondo.childCount(); ++i)
            if (fondo.child(i)->activeSelf()) visibles.push_back(static_cast<int>(i));
        return visibles;
    }
    // By name rather than by index, for comparison with the backdrop name in a row of the world
    // table.
    std::vector<std::string> NombresVisibles() {
        std::vector<std::string> visibles;
        for (engine::GameObject* escenario : juego.Object("FondoMenu").children())
            if (escenario->activeSelf()) visibles.push_back(escenario->name());
        return visibles;
    }
    HeadlessGame juego;
};

// Only the world is set; every other field keeps the default GameData gives it. The number counts
// from 0, so 5 means that the sixth world is the furthest.
game::GameData Mundo(int mundo) {
    game::GameData career;
    career._world = mundo;
    return career;
}

// One saved world and the backdrop expected for it. `visibles` holds child indices of FondoMenu,
// and `name` becomes part of the test's name, so it has to be unique and free of spaces.
struct Fondo {
    const char* name;
    int mundo;
    float zoom;
    std::vector<int> visibles;
    std::string aviso;  // "" for none
};

// Googletest finds this through argument-dependent lookup, so it must stay in the namespace of
// Fondo. Without it a failure would print the raw bytes of the struct instead of the case's name.
void PrintTo(const Fondo& c, std::ostream* out) {
    *out << c.name;
}

class MenuBackdrop : public ::testing::TestWithParam<Fondo> {};

TEST_P(MenuBackdrop, ShowsTheFurthestWorldAtItsZoom) {
    const Fondo& c = GetParam();
    MenuConCarrera menu(Mundo(c.mundo));
    // The coming-soon slot's index equals the number of worlds, so the count of sceneries is one
    // more: a table of 3 worlds has the slot at index 3 and needs 4 children.
    EXPECT_EQ(menu.juego.Object("FondoMenu").childCount(),
              static_cast<std::size_t>(GameWorlds().ComingSoonIndex() + 1))
        << "one scenery per world and the coming-soon slot";
    EXPECT_EQ(menu.EscenariosVisibles(), c.visibles);
    EXPECT_FLOAT_EQ(menu.juego.camera().orthographicSize, c.zoom);
    if (!c.aviso.empty()) {
        EXPECT_TRUE(menu.juego.Logged(c.aviso));
    }
}

// These numbers are written out by hand, while the table test below reads them from the rows.
// Changing the zoom of one of these worlds in the table therefore means changing it here as well.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuBackdrop,
    ::testing::Values(
        // A new player sees the backdrop as the scene has it: the first world.
        Fondo{"NewPlayer", 0, 15.0f, {0}, ""}, Fondo{"FirstWorldDone", 1, 15.0f, {1}, ""},
        Fondo{"FiveWorldsDone", 5, 15.0f, {5}, ""}, Fondo{"SixWorldsDone", 6, 20.0f, {6}, ""},
        Fondo{"SevenWorldsDone", 7, 25.0f, {7}, ""},
        // Damaged saves: the scene's own backdrop and zoom stay rather than an empty sky.
        Fondo{"NegativeWorld", -3, 15.0f, {0}, "No menu backdrop for world -3"}),
    [](const ::testing::TestParamInfo<Fondo>& info) { return std::string(info.param.name); });

// Each slot of the world table, the coming-soon one after the last world included: the
// backdrop its row names, alone, at its row's zoom.
TEST(MenuBackdropOfTheTable, EverySlotShowsTheBackdropItsRowNames) {
    const game::WorldTable& mundos = GameWorlds();
    // The bound is inclusive because the coming-soon slot has a scenery too. Each turn saves its
    // own career and builds its own game, so no state passes from one world to the next.
    for (int mundo = 0; mundo <= mundos.ComingSoonIndex(); ++mundo) {
        SCOPED_TRACE("world index " + std::to_string(mundo));
        const game::MenuScenery& escenario = *mundos.Scenery(mundo);
        MenuConCarrera menu(Mundo(mundo));
        EXPECT_EQ(menu.NombresVisibles(), std::vector<std::string>{escenario.backdrop});
        EXPECT_FLOAT_EQ(menu.juego.camera().orthographicSize, escenario.zoom);
    }
}

TEST(MenuBackdropOfTheTable, PastTheLastWorldTheScenesOwnBackdropStays) {
    // Two past the slot, so no row of the table matches. The backdrop is not clamped to the
    // nearest row: it falls back to child 0, although the field selection opens on the coming-soon
    // slot for the same save.
    const int pasado = GameWorlds().ComingSoonIndex() + 2;
    MenuConCarrera menu(Mundo(pasado));
    EXPECT_EQ(menu.EscenariosVisibles(), std::vector<int>{0});
    EXPECT_FLOAT_EQ(menu.juego.camera().orthographicSize, 15.0f) << "the scene's own zoom";
    EXPECT_TRUE(menu.juego.Logged("No menu backdrop for world " + std::to_string(pasado)));
}

// A row fills either `doradas` or `textoTotal` and leaves the other empty, which skips that check.
// Up to rank 3 the emblem shows single stars; from rank 4 it shows a number.
struct Rango {
    const char* name;
    int rango;
    int estrellas;
    int total;
    std::string nombre;
    std::vector<bool> doradas;  // ranks 0 to 3: which stars are gold
    std::string textoTotal;     // rank 4 and above: the total of stars
};

void PrintTo(const Rango& c, std::ostream* out) {
    *out << c.name;
}

class MenuRankPanel : public ::testing::TestWithParam<Rango> {};

TEST_P(MenuRankPanel, ShowsTheEmblemOfTheRankWithItsStars) {
    const Rango& c = GetParam();
    game::GameData career;
    career._rango = c.rango;
    career._estrellasRango = c.estrellas;
    career._estrellasTotales = c.total;
    MenuConCarrera menu(career);
    engine::GameObject& panel = menu.juego.Object("PanelRango/Rango");
    // The order of the emblems under the panel is the order of the ranks. Every emblem is checked,
    // so one left on beside the right one fails too.
    for (std::size_t r = 0; r < panel.childCount(); ++r)
        EXPECT_EQ(panel.child(r)->activeSelf(), static_cast<int>(r) == c.rango) << "emblem " << r;
    engine::GameObject& emblema = *panel.child(static_cast<std::size_t>(c.rango));
    EXPECT_EQ(emblema.FindChild("Arte/Nombre")->GetComponent<engine::Text>()->text, c.nombre);
    for (std::size_t i = 0; i < c.doradas.size(); ++i) {
        // Gold is recognised by full red with no blue; green is not looked at. With 2 stars saved
        // at rank 2, the first two images must match this and the third must not.
        const engine::Color color =
            emblema.child(1)->child(i)->GetComponent<engine::Image>()->color;
        EXPECT_EQ(color.b == 0.0f && color.r == 1.0f, c.doradas[i]) << "star " << i;
    }
    if (!c.textoTotal.empty()) {
        EXPECT_EQ(emblema.FindChild("Marco/Total")->GetComponent<engine::Text>()->text,
                  c.textoTotal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuRankPanel,
    ::testing::Values(Rango{"NewPlayer", 0, 0, 0, "ROOKIE", {false, false, false}, ""},
                      Rango{"TwoStarsAtRankTwo", 2, 2, 8, "CLUB PLAYER", {true, true, false}, ""},
                      Rango{"RankThreeFull", 3, 2, 11, "SKILLED", {true, true, false}, ""},
                      Rango{"StarsAreCountedFromRankFour", 4, 0, 12, "EXPERIENCED", {}, "12"},
                      Rango{"TheLastRank", 11, 0, 40, "GOLF GOD", {}, "40"}),
    [](const ::testing::TestParamInfo<Rango>& info) { return std::string(info.param.name); });

TEST(MenuRankPanel, EveryRankHasAnEmblemNamedAsTheRanksAre) {
    MenuConCarrera menu(Mundo(0));
    // The ranks name their texts by key, so the emblem shows the rank's name in any language.
    const auto& nombres = menu.juego.world().FindObjectOfType<game::RangosController>()->_rangos;
    engine::GameObject& panel = menu.juego.Object("PanelRango/Rango");
    // Fatal, since the loop below uses one index for both the emblems and the names. Emblems that
    // are switched off are checked as well, so a single career is enough.
    ASSERT_EQ(panel.childCount(), nombres.size());
    for (std::size_t r = 0; r < nombres.size(); ++r) {
        EXPECT_EQ(panel.child(r)->FindChild("Arte/Nombre")->GetComponent<engine::Text>()->key,
                  nombres[r]);
    }
    EXPECT_GE(nombres.size(), 11u) << "every world needs its title";
}

TEST(MenuCoins, TheCounterShowsTheSavedCoins) {
    game::GameData career;
    career._monedas = 1270;
    MenuConCarrera menu(career);
    // The amount is shown as plain digits, with no thousands separator.
    EXPECT_EQ(menu.juego.Object("CanvasMonedas/Contador/Monedas/Cantidad")
                  .GetComponent<engine::Text>()
                  ->text,
              "1270");
}

TEST(MenuMusic, PlaysThroughTheAudioManagerAndGoesOnIntoTheLevel) {
    MenuConCarrera menu(Mundo(0));
    auto* audio = game::AudioManagerController::Instance();
    ASSERT_NE(audio, nullptr);
    // The source is fetched once and asked again after the level has loaded, so the last check is
    // about this very source and not one started anew.
    auto* musica = audio->gameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(musica, nullptr);
    EXPECT_TRUE(musica->isPlaying());
    menu.juego.Tap("BotonComenzar");
    menu.juego.Wait(0.5);
    menu.juego.Tap("BotonIniciarJuego");
    ASSERT_TRUE(menu.juego.RunUntil([&] { return menu.juego.sceneName() == "Nivel1.1"; }, 3.0));
    // The same address as before the load shows that the manager outlived the change of scene.
    EXPECT_EQ(game::AudioManagerController::Instance(), audio) << "the same music plays on";
    EXPECT_TRUE(musica->isPlaying());
}

TEST(MenuLevelList, EachEntryLoadsItsHoleAtOnceAndTheEmptyOnesNothing) {
    // The three pairs need one common type for the braced list to be deduced. They have it because
    // the scene names decay to `const char*` and the methods share one signature.
    for (const auto& [entry, scene] : {std::pair{&game::MenuNiveles::CargarLevel1, "Level1.1"},
                                       std::pair{&game::MenuNiveles::CargarLevel2, "Level2.1"},
                                       std::pair{&game::MenuNiveles::CargarLevel3, "Level3.1"}}) {
        SCOPED_TRACE(scene);
        MenuConCarrera menu(Mundo(0));
        auto* lista = menu.juego.world().FindObjectOfType<game::MenuNiveles>();
        ASSERT_NE(lista, nullptr);
        // Called before the real entry, so the check on the scene name also shows that an empty
        // entry does not get in the way of the load that follows.
        lista->CargarLevel4();  // no scene behind it
        (lista->*entry)();
        // Without a closing fade: the hole is there by the end of the frame.
        menu.juego.Frames(1);
        EXPECT_EQ(menu.juego.sceneName(), scene);
        EXPECT_FALSE(menu.juego.Logged(std::string("Scene not found: ") + scene));
    }
}

}  // namespace
