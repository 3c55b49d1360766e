// The main menu's field selection on the real menu scene, as a player meets it: the start
// button, the world selector with its arrows and titles, the start of a world, the coming-soon
// slot, the help overlay and the careers a damaged save brings.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCatalogue.h"
#include "game/career/RangosController.h"
#include "game/frontend/screens/menu/BotonComenzarController.h"
#include "game/frontend/screens/menu/SeleccionMundoController.h"
#include "game/state/DataManager.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "game/state/WorldTable.h"
#include "support/GameWorlds.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::GameWorlds;
using scenario::HeadlessGame;

constexpr const char* kPanel = "CanvasSeleccionCampo";
// The long path is kept whole here because Hijo looks up the parent from the scene and only the
// rest of the route below it.
constexpr const char* kSelector = "CanvasSeleccionCampo/Ventana/Selector";

game::GameData Carrera(int mundo) {
    game::GameData career;
    career._world = mundo;
    return career;
}

// The real menu for a career saved with `mundo`; `antes` runs after the scene is built and
// before its first frame, where content could differ from ours.
class Menu {
  public:
    // The short form for tests that care only about the world; it saves a career with the other
    // fields at their defaults and hands on to the constructor below.
    explicit Menu(int mundo = 0, const std::function<void(HeadlessGame&)>& antes = {})
        : Menu(Carrera(mundo), antes) {}
    explicit Menu(const game::GameData& career,
                  const std::function<void(HeadlessGame&)>& antes = {}) {
        if (!game::SaveFile(juego.dataFolder()).Save(career))
            throw std::runtime_error("cannot write the save file");
        juego.Start("MenuPrincipal");
        // The check is needed because calling an empty std::function throws
        // std::bad_function_call. Anything `antes` changes, such as the world table or the list of
        // titles, has to be in place before the frame that follows, or the menu would already have
        // set itself up from the old content.
        if (antes) antes(juego);
        juego.Frame();
    }

    // Taps the start button and waits for the panel to have come in.
    void AbrirSeleccion() {
        // The panel's objects are switched on by the tap itself, as the start button test shows;
        // the half second is for its entrance animation.
        juego.Tap("BotonComenzar");
        juego.Wait(0.5);
    }

    // A wrong path throws with the full route in its message, so the test fails there instead of
    // dereferencing null. Objects that are switched off are found too, which Cubierta needs in
    // order to report false.
    engine::GameObject& Hijo(const std::string& padre, const std::string& ruta) {
        engine::GameObject* found = juego.Object(padre).FindChild(ruta);
        if (!found) throw std::runtime_error("no object " + padre + "/" + ruta);
        return *found;
    }
    game::SeleccionMundoController& Selector() {
        return *juego.Object(kSelector).GetComponent<game::SeleccionMundoController>();
    }
    engine::Text& Titulo() { return *Hijo(kSelector, "TituloMundo").GetComponent<engine::Text>(); }
    // The rank name at `indice` as the player reads it: the world title of that index.
    std::string Rango(int indice) {
        // Worlds and ranks share one list, so the title of world index 2 is the name of rank 2.
        // Nombre gives a key and the catalogue turns it into text, so a comparison with this holds
        // whatever the catalogue's wording.
        const auto* rangos = juego.world().FindObjectOfType<game::RangosController>();
        return juego.world().services().Get<engine::TextCatalogue>()->Format(
            rangos->Nombre(indice));
    }
    // The card pictures shown, by name.
    std::vector<std::string> Tarjetas() {
        // A list rather than one name, so that a test comparing it with a single card also fails
        // when a second card is left on.
        std::vector<std::string> shown;
        for (engine::GameObject* c : Hijo(kSelector, "VistaPrevia/Imagenes").children())
            if (c->activeSelf()) shown.push_back(c->name());
        return shown;
    }
    std::string NumeroMundo() {
        return Hijo(kSelector, "VistaPrevia/Numero").GetComponent<engine::Text>()->text;
    }
    // The alpha of an arrow's picture: 0.35 locked, 1 free.
    float Flecha(const std::string& nombre) {
        return Hijo(kSelector, nombre + "/Imagen").GetComponent<engine::Image>()->color.a;
    }
    bool Cubierta() { return Hijo(kPanel, "Ventana/BotonIniciarJuego/Cubierta").activeSelf(); }
    // Open means that the first two children are both on; the third is not asked about.
    bool PanelAbierto() {
        engine::GameObject& panel = juego.Object(kPanel);
        return panel.child(0)->activeSelf() && panel.child(1)->activeSelf();
    }
    // Not the plain opposite of PanelAbierto: all three children have to be off, so a panel with
    // only one of them on is neither open nor closed.
    bool PanelCerrado() {
        engine::GameObject& panel = juego.Object(kPanel);
        return !panel.child(0)->activeSelf() && !panel.child(1)->activeSelf() &&
               !panel.child(2)->activeSelf();
    }
    engine::Animator& Ventana() {
        return *Hijo(kPanel, "Ventana").GetComponent<engine::Animator>();
    }
    game::BotonComenzarController& Comenzar() {
        return *juego.Object("BotonComenzar").GetComponent<game::BotonComenzarController>();
    }

    HeadlessGame juego;
};

// What the selection shows when it first opens on a saved `mundo`. `seleccion` is the index chosen
// from it, which differs from the saved number when that is out of range.
struct Apertura {
    const char* name;
    int mundo;
    int seleccion;
    std::string titulo;
    std::string numero;
    float anterior;   // alpha of the previous arrow
    float siguiente;  // alpha of the next arrow
    bool cubierta;
    std::string aviso;  // the log line a damaged save leaves; "" for none
};

void PrintTo(const Apertura& c, std::ostream* out) {
    *out << c.name;
}

class FieldSelectionOpens : public ::testing::TestWithParam<Apertura> {};

TEST_P(FieldSelectionOpens, OnTheFurthestWorldThatCanBeSelected) {
    const Apertura& c = GetParam();
    Menu menu(c.mundo);
    menu.AbrirSeleccion();
    ASSERT_TRUE(menu.PanelAbierto());

    // The saved number is kept as it was read, even when it makes no sense; only the selection is
    // brought into range. A save of -4 leaves mundoGuardado at -4 and selects 0.
    EXPECT_EQ(menu.Selector().mundoGuardado, c.mundo);
    EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), c.seleccion);
    EXPECT_EQ(menu.Titulo().text, c.titulo);
    EXPECT_EQ(menu.NumeroMundo(), c.numero);
    EXPECT_FLOAT_EQ(menu.Flecha("BotonMundoAnterior"), c.anterior);
    EXPECT_FLOAT_EQ(menu.Flecha("BotonMundoSiguiente"), c.siguiente);
    EXPECT_EQ(menu.Cubierta(), c.cubierta);
    if (!c.aviso.empty()) {
        EXPECT_TRUE(menu.juego.Logged(c.aviso));
    }

    // A locked arrow takes the tap and does nothing with it.
    if (c.siguiente < 1.0f) {
        menu.juego.Tap("BotonMundoSiguiente");
        EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), c.seleccion);
    }
}

// Numbers on screen are one above the index: a save of 3 opens on "WORLD 4", with the way back
// free and the way on locked because nothing further has been reached. At index 0 both arrows are
// locked.
INSTANTIATE_TEST_SUITE_P(
    Menu, FieldSelectionOpens,
    ::testing::Values(Apertura{"NewPlayer", 0, 0, "ROOKIE", "WORLD 1", 0.35f, 0.35f, false, ""},
                      Apertura{"ThreeWorldsDone", 3, 3, "SKILLED", "WORLD 4", 1.0f, 0.35f, false,
                               ""},
                      Apertura{"NegativeWorld", -4, 0, "ROOKIE", "WORLD 1", 0.35f, 0.35f, false,
                               "World -4 of the save is out of range: the selection starts at 0"}),
    [](const ::testing::TestParamInfo<Apertura>& info) { return std::string(info.param.name); });

// A save at or past the last world of the table opens on the coming-soon slot after it.
struct MasAlla {
    const char* name;
    // Wider than int so that the sum with the slot's index can pass INT_MAX without overflowing.
    long long pasados;  // worlds the save holds past the last one
};

void PrintTo(const MasAlla& c, std::ostream* out) {
    *out << c.name;
}

class FieldSelectionPastTheLastWorld : public ::testing::TestWithParam<MasAlla> {};

TEST_P(FieldSelectionPastTheLastWorld, OpensOnTheComingSoonSlot) {
    const int soon = GameWorlds().ComingSoonIndex();
    // The sum is made in 64 bits and cut back before the cast. With INT_MAX worlds past the slot
    // it would exceed what an int holds, so the save gets INT_MAX itself; with 2 it is simply the
    // slot's index plus 2.
    const int mundo = static_cast<int>(std::min<long long>(soon + GetParam().pasados, INT_MAX));
    Menu menu(mundo);
    menu.AbrirSeleccion();
    ASSERT_TRUE(menu.PanelAbierto());

    EXPECT_EQ(menu.Selector().mundoGuardado, mundo);
    EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), soon);
    // The coming-soon slot has a title of its own, so the list of rank names must be one longer
    // than the list of worlds.
    EXPECT_EQ(menu.Titulo().text, menu.Rango(soon));
    EXPECT_EQ(menu.NumeroMundo(), "COMING SOON");
    EXPECT_EQ(menu.Tarjetas(), std::vector<std::string>{GameWorlds().comingSoon.card});
    EXPECT_FLOAT_EQ(menu.Flecha("BotonMundoAnterior"), 1.0f);
    EXPECT_FLOAT_EQ(menu.Flecha("BotonMundoSiguiente"), 0.35f);
    EXPECT_TRUE(menu.Cubierta());
    const std::string aviso = "World " + std::to_string(mundo) +
                              " of the save is out of range: the selection starts at " +
                              std::to_string(soon);
    // Checked both ways: a save exactly on the slot is in range and must leave no line, while one
    // beyond it must leave this one.
    EXPECT_EQ(menu.juego.Logged(aviso), mundo > soon) << aviso;
    menu.juego.Tap("BotonMundoSiguiente");
    EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), soon);
}

INSTANTIATE_TEST_SUITE_P(Menu, FieldSelectionPastTheLastWorld,
                         ::testing::Values(MasAlla{"AllWorldsDone", 0},
                                           MasAlla{"AllWorldsDoneAndMore", 2},
                                           MasAlla{"HugeWorld", INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuStart, ANewPlayersPlayLoadsTheFirstHole) {
    Menu menu;
    menu.AbrirSeleccion();
    menu.juego.Tap("BotonIniciarJuego");
    // Set by the press, before the hole has loaded; the second check shows that it is still set
    // once the new scene is in.
    EXPECT_TRUE(menu.juego.store().partidaIniciada);
    ASSERT_TRUE(menu.juego.RunUntil([&] { return menu.juego.sceneName() == "Nivel1.1"; }, 3.0))
        << "the first hole never loaded";
    EXPECT_TRUE(menu.juego.store().partidaIniciada);
}

TEST(MenuStart, TheArrowsStepBackToTheFirstWorldWithTheirTitles) {
    // A save of 3 makes index 3 the furthest world, so there are three steps down to 0, one for
    // each pair of title and number below.
    Menu menu(3);
    menu.AbrirSeleccion();
    const std::vector<std::pair<std::string, std::string>> pasos = {
        {"CLUB PLAYER", "WORLD 3"}, {"AMATEUR", "WORLD 2"}, {"ROOKIE", "WORLD 1"}};
    for (const auto& [titulo, numero] : pasos) {
        menu.juego.Tap("BotonMundoAnterior");
        menu.juego.Frame();
        EXPECT_EQ(menu.Titulo().text, titulo);
        EXPECT_EQ(menu.NumeroMundo(), numero);
        // Free after the very first step back, since the furthest world now lies ahead again.
        EXPECT_FLOAT_EQ(menu.Flecha("BotonMundoSiguiente"), 1.0f) << titulo;
    }
    EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), 0);
    EXPECT_FLOAT_EQ(menu.Flecha("BotonMundoAnterior"), 0.35f);
    // Locked now: a further tap leaves the selection on the first world.
    menu.juego.Tap("BotonMundoAnterior");
    EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), 0);

    // And forward again, as far as the furthest world.
    for (int i = 0; i < 4; ++i)
        menu.juego.Tap("BotonMundoSiguiente");
    // Four taps from index 0 go to 1, 2 and 3; the fourth meets the locked arrow, so the selection
    // ends on 3 and does not reach 4.
    EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), 3);
    EXPECT_EQ(menu.Titulo().text, "SKILLED");

    // Back from 3 to 0 before pressing play. That the first world's hole loads shows that play
    // follows the selection and not the furthest world of the save.
    menu.juego.Tap("BotonMundoAnterior");
    menu.juego.Tap("BotonMundoAnterior");
    menu.juego.Tap("BotonMundoAnterior");
    menu.juego.Tap("BotonIniciarJuego");
    EXPECT_TRUE(menu.juego.RunUntil([&] { return menu.juego.sceneName() == "Nivel1.1"; }, 3.0));
}

TEST(MenuStart, TheLongTitlesAreSmaller) {
    struct Paso {
        std::string titulo;
        float tamano;
    };
    // Opening on a long title makes it smaller at once; stepping sets the size each time.
    Menu menu(5);
    menu.AbrirSeleccion();
    EXPECT_EQ(menu.Titulo().text, "PROFESSIONAL");
    EXPECT_FLOAT_EQ(menu.Titulo().fontSize, 30.0f);
    // Steps down from index 5: index 4 still has a long title and keeps 30, and index 3 has a
    // short one and goes up to 34.
    const std::vector<Paso> pasos = {{"EXPERIENCED", 30.0f}, {"SKILLED", 34.0f}};
    for (const Paso& p : pasos) {
        menu.juego.Tap("BotonMundoAnterior");
        EXPECT_EQ(menu.Titulo().text, p.titulo);
        EXPECT_FLOAT_EQ(menu.Titulo().fontSize, p.tamano) << p.titulo;
    }
    // Up again from 3 to 5, to see the size shrink from 34 back to 30 as well as grow.
    menu.juego.Tap("BotonMundoSiguiente");
    menu.juego.Tap("BotonMundoSiguiente");
    EXPECT_EQ(menu.Titulo().text, "PROFESSIONAL");
    EXPECT_FLOAT_EQ(menu.Titulo().fontSize, 30.0f);
}

// The menu on a world table of its own, put in before the menu's first frame.
Menu ConTabla(int mundo, const game::WorldTable& tabla) {
    // The service gets its own copy of the table, so the caller's stays as it is. Capturing by
    // reference is sound here because the constructor runs the function before it returns. The
    // menu is built directly in the caller's variable, without a copy or a move.
    return Menu(mundo, [&](HeadlessGame& g) {
        g.world().services().Set(std::make_shared<game::WorldTable>(tabla));
    });
}

TEST(MenuStart, AWorldWithoutItsHolesIsRefusedAndTheMenuGoesOn) {
    // The press is refused with a log line, nothing covers the screen, and the player can
    // still choose the world before.
    game::WorldTable tabla = GameWorlds();
    // The saved world is 1, so the row changed here is the one the selection opens on. The table
    // is a local copy, and other tests keep the real one.
    tabla.worlds.at(1).scenes = {"Nivel2.9"};
    Menu menu = ConTabla(1, tabla);
    menu.AbrirSeleccion();
    menu.juego.Tap("BotonIniciarJuego");
    // There is no event to wait for when a load is refused, so two seconds pass before the checks
    // that nothing has happened.
    menu.juego.Wait(2.0);
    EXPECT_TRUE(menu.juego.Logged("Scene not found: Nivel2.9"));
    EXPECT_EQ(menu.juego.sceneName(), "MenuPrincipal");
    EXPECT_FALSE(menu.juego.world().sceneLoadPending());
    EXPECT_FALSE(menu.Hijo("CanvasTransiciones", "TransicionFinal/Cortina").activeSelf());

    // The refused press must not leave the button stuck: one step back, the same button has to
    // load world 0.
    menu.juego.Tap("BotonMundoAnterior");
    menu.juego.Tap("BotonIniciarJuego");
    const std::string before = tabla.worlds.at(0).scenes.front();
    EXPECT_TRUE(menu.juego.RunUntil([&] { return menu.juego.sceneName() == before; }, 3.0));
}

// A world more in the table is a world more in the menu: its title, number, card and
// backdrop, and PLAY starts its first hole; the coming-soon slot moves on after it.
TEST(MenuWorldTable, AWorldAddedToTheTableIsOfferedAfterTheOthers) {
    game::WorldTable tabla = GameWorlds();
    // Read before the row is added: the index that was the coming-soon slot becomes the new
    // world's, and the slot moves to `nuevo` + 1.
    const int nuevo = tabla.ComingSoonIndex();
    // The card, backdrop and scene are ones the game already has, but with different numbers in
    // their names. A menu that worked them out from the index instead of reading the row would not
    // show this mix.
    tabla.worlds.push_back(game::WorldRow{
        .scenes = {"Level1.1"},
        .dificultad = 1.0f,
        .numeroRango = std::nullopt,
        .menu = {.card = "Mundo4", .backdrop = "Mundo2", .zoom = 20.0f},
    });
    {
        // The inner block ends this game before the next one is built, so the two never run side
        // by side.
        Menu menu = ConTabla(nuevo, tabla);
        engine::GameObject& fondo = menu.juego.Object("FondoMenu");
        for (engine::GameObject* escenario : fondo.children())
            EXPECT_EQ(escenario->activeSelf(), escenario->name() == "Mundo2") << escenario->name();
        EXPECT_FLOAT_EQ(menu.juego.camera().orthographicSize, 20.0f);
        menu.AbrirSeleccion();
        EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), nuevo);
        EXPECT_EQ(menu.Titulo().text, menu.Rango(nuevo));
        EXPECT_EQ(menu.NumeroMundo(), "WORLD " + std::to_string(nuevo + 1));
        EXPECT_EQ(menu.Tarjetas(), std::vector<std::string>{"Mundo4"});
        EXPECT_FALSE(menu.Cubierta());
        menu.juego.Tap("BotonIniciarJuego");
        EXPECT_TRUE(menu.juego.RunUntil([&] { return menu.juego.sceneName() == "Level1.1"; }, 3.0));
    }
    // Saved with every world done, the new one included, so the selection opens on the slot in its
    // new place.
    Menu despues = ConTabla(nuevo + 1, tabla);
    despues.AbrirSeleccion();
    EXPECT_EQ(despues.Selector().DevuelveMundoSeleccionado(), nuevo + 1);
    EXPECT_EQ(despues.NumeroMundo(), "COMING SOON");
    EXPECT_TRUE(despues.Cubierta());
    // The slot's own index counts as in range, so the line about a save out of range must not
    // appear.
    EXPECT_FALSE(despues.juego.Logged("World " + std::to_string(nuevo + 1) +
                                      " of the save is out of range: the selection starts at " +
                                      std::to_string(nuevo + 1)));
}

// A shorter table ends the selection sooner: the slot after its last world is coming soon.
TEST(MenuWorldTable, TheComingSoonSlotFollowsTheTablesLastWorld) {
    game::WorldTable tabla = GameWorlds();
    // Worlds 0 to 2 remain and the slot falls on index 3. A save of 5 is therefore brought back to
    // 3, though the full table has a world at that index.
    tabla.worlds.resize(3);
    Menu menu = ConTabla(5, tabla);
    menu.AbrirSeleccion();
    EXPECT_TRUE(
        menu.juego.Logged("World 5 of the save is out of range: the selection starts at 3"));
    EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), 3);
    EXPECT_EQ(menu.NumeroMundo(), "COMING SOON");
    EXPECT_EQ(menu.Tarjetas(), std::vector<std::string>{tabla.comingSoon.card});
    EXPECT_TRUE(menu.Cubierta());
    menu.juego.Tap("BotonIniciarJuego");
    menu.juego.Wait(2.0);
    EXPECT_EQ(menu.juego.sceneName(), "MenuPrincipal");
    // One step back from the slot at 3 is index 2, the last world left, shown as "WORLD 3"; its
    // first hole is what play must load.
    menu.juego.Tap("BotonMundoAnterior");
    menu.juego.Frame();
    EXPECT_FALSE(menu.Cubierta());
    EXPECT_EQ(menu.NumeroMundo(), "WORLD 3");
    menu.juego.Tap("BotonIniciarJuego");
    const std::string tercero = tabla.worlds.at(2).scenes.front();
    EXPECT_TRUE(menu.juego.RunUntil([&] { return menu.juego.sceneName() == tercero; }, 3.0));
}

TEST(MenuStart, TheComingSoonSlotPlaysItsTextAndLoadsNothing) {
    const int soon = GameWorlds().ComingSoonIndex();
    Menu menu(soon + 2);
    menu.AbrirSeleccion();
    ASSERT_TRUE(menu.Cubierta());
    // Makes sure that the flag is still clear, so that finding it set in the loop is the work of
    // the press.
    ASSERT_FALSE(menu.juego.store().partidaIniciada);
    auto& texto = *menu.Hijo(kPanel, "Ventana/BotonIniciarJuego/Imagen/TextComingSoon")
                       .GetComponent<engine::Animator>();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "first press" : "second press");
        menu.juego.Tap("BotonIniciarJuego");
        EXPECT_TRUE(texto.IsInState("TextComingSoon_anim1"));
        // A second has passed between the presses, so a text that had simply gone on running would
        // be far beyond a tenth of a second here.
        EXPECT_LT(texto.stateTime(), 0.1);  // started again by each press
        // The press sets the flag on this slot too, although no scene is loaded.
        EXPECT_TRUE(menu.juego.store().partidaIniciada);
        menu.juego.Wait(1.0);
    }
    menu.juego.Wait(2.0);
    EXPECT_EQ(menu.juego.sceneName(), "MenuPrincipal");
    EXPECT_FALSE(menu.juego.world().sceneLoadPending());

    // One step back is a real world again: the cover goes.
    menu.juego.Tap("BotonMundoAnterior");
    menu.juego.Frame();
    EXPECT_FALSE(menu.Cubierta());
    EXPECT_EQ(menu.Titulo().text, menu.Rango(soon - 1));
}

TEST(MenuStartButton, OpensThePanelOnceAndWorksAgainOnceItHasClosed) {
    Menu menu;
    menu.juego.Tap("BotonComenzar");
    // Checked with no wait in between: the tap itself switches the panel on, and the animator then
    // brings the window in.
    ASSERT_TRUE(menu.PanelAbierto());
    EXPECT_TRUE(menu.Ventana().GetBool("Iniciar"));
    EXPECT_TRUE(menu.Comenzar().botonTocado);

    // The second tap changes nothing: the panel stays as it came and the button pressed.
    menu.juego.TryTap("BotonComenzar");
    EXPECT_TRUE(menu.PanelAbierto());
    EXPECT_TRUE(menu.Ventana().GetBool("Iniciar"));
    EXPECT_TRUE(menu.Comenzar().botonTocado);
    menu.juego.Wait(0.5);

    menu.juego.Tap("BotonCerrarSeleccionCampo");
    // Closing clears the animator's flag at once, but the objects stay on until the window has
    // left.
    EXPECT_FALSE(menu.Ventana().GetBool("Iniciar"));
    EXPECT_FALSE(menu.Hijo(kPanel, "Ventana/BotonCerrarSeleccionCampo")
                     .GetComponent<game::TouchButton>()
                     ->botonTocado)
        << "the close button is ready again at once";
    // Leaving: still there, and the start button still waits.
    menu.juego.Wait(0.2);
    // After 0.2 seconds the panel is still there and after 0.4 it is gone, so the time it takes to
    // leave must stay between the two. The start button is held for just as long, which keeps it
    // from opening a panel that is still on its way out.
    EXPECT_TRUE(menu.PanelAbierto());
    EXPECT_TRUE(menu.Comenzar().botonTocado);
    menu.juego.Wait(0.2);
    EXPECT_TRUE(menu.PanelCerrado());
    EXPECT_FALSE(menu.Comenzar().botonTocado);

    menu.juego.Tap("BotonComenzar");
    EXPECT_TRUE(menu.PanelAbierto());
    EXPECT_TRUE(menu.Ventana().GetBool("Iniciar"));
}

TEST(MenuHelp, TheOverlayCoversThePanelUntilItIsClosed) {
    // World 2 has a free arrow back, so when a tap on it does nothing the overlay is the reason
    // and not a lock.
    Menu menu(2);
    menu.AbrirSeleccion();
    engine::GameObject& ayuda = menu.Hijo(kPanel, "Ayuda");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "first time" : "again");
        ASSERT_FALSE(ayuda.activeSelf());
        menu.juego.Tap("BotonAyudaSeleccionCampo");
        EXPECT_TRUE(ayuda.activeSelf());
        // Under the overlay the arrows take no taps.
        menu.juego.TryTap("BotonMundoAnterior");
        EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), 2);
        menu.juego.Tap("BotonCerrarAyuda");
        EXPECT_FALSE(ayuda.activeSelf());
        EXPECT_TRUE(menu.PanelAbierto());
    }
    // The same tap that had no effect under the overlay now moves the selection from 2 to 1.
    menu.juego.Tap("BotonMundoAnterior");
    EXPECT_EQ(menu.Selector().DevuelveMundoSeleccionado(), 1);
}

TEST(MenuBadInput, AShortListOfTitlesLeavesEmptyTitlesAndAWorkingMenu) {
    // The list is cut after the scene is built and before its first frame, so the menu sets itself
    // up with three titles and a save that opens on index 5.
    Menu menu(5, [](HeadlessGame& g) {
        g.world().FindObjectOfType<game::RangosController>()->_rangos = {"ROOKIE", "AMATEUR",
                                                                         "CLUB PLAYER"};
    });
    menu.AbrirSeleccion();
    // The count in the message includes the coming-soon slot, which needs a title as well.
    EXPECT_TRUE(menu.juego.Logged("Only 3 world titles for " +
                                  std::to_string(GameWorlds().ComingSoonIndex() + 1) + " worlds"));
    // Index 5 has no entry in a list of three, so the title is empty rather than an error. The
    // number comes from the index alone and is still right.
    EXPECT_EQ(menu.Titulo().text, "");
    EXPECT_EQ(menu.NumeroMundo(), "WORLD 6");
    for (int i = 0; i < 3; ++i)
        menu.juego.Tap("BotonMundoAnterior");
    // Three steps from 5 lead to 2, the last index with a title; two more reach 0.
    EXPECT_EQ(menu.Titulo().text, "CLUB PLAYER");
    menu.juego.Tap("BotonMundoAnterior");
    menu.juego.Tap("BotonMundoAnterior");
    EXPECT_EQ(menu.Titulo().text, "ROOKIE");
    menu.juego.Tap("BotonIniciarJuego");
    EXPECT_TRUE(menu.juego.RunUntil([&] { return menu.juego.sceneName() == "Nivel1.1"; }, 3.0));
}

TEST(MenuBallSelection, ClosesAndLeavesTheMenuAsItWas) {
    game::GameData career;
    career._tutorialSeleccionBolasMostrado = true;
    Menu menu(career);
    menu.juego.Tap("BotonSeleccionBolas");
    menu.juego.Wait(0.5);
    engine::GameObject& panel = menu.juego.Object("CanvasSeleccionBolas");
    ASSERT_TRUE(panel.child(1)->activeSelf());
    menu.juego.Tap("BotonCerrarSeleccionBolas");
    menu.juego.Wait(0.2);
    // As with the field selection, the panel is still on 0.2 seconds after the close button and
    // off by 0.4.
    EXPECT_TRUE(panel.child(1)->activeSelf()) << "still leaving";
    menu.juego.Wait(0.2);
    EXPECT_FALSE(panel.child(0)->activeSelf());
    EXPECT_FALSE(panel.child(1)->activeSelf());
    // The start button must answer once the ball panel has gone, so closing that panel leaves
    // nothing in its way.
    menu.juego.Tap("BotonComenzar");
    EXPECT_TRUE(menu.PanelAbierto());
}

}  // namespace
