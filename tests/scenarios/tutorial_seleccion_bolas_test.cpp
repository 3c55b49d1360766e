// The ball-selection tutorial as the menu offers it, on a fixture menu with the real coin
// counter and the real tutorial and selection panels: the first press of "BotonSeleccionBolas"
// leafs through three pages to "GOT IT!", gives 200 coins through the coin reception, and
// leads on to the ball selection; from then on the button opens the selection directly.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycast.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

constexpr const char* kMenu = "TutorialSeleccionBolasMenu";
constexpr const char* kBoton = "CanvasMenu/BotonSeleccionBolas";
constexpr const char* kTutorial = "CanvasTutorialSeleccionBolas";
constexpr const char* kVentana = "CanvasTutorialSeleccionBolas/Ventana";
constexpr const char* kSiguiente = "CanvasTutorialSeleccionBolas/Ventana/BotonSiguiente";
constexpr const char* kCaption = "CanvasTutorialSeleccionBolas/Ventana/BotonSiguiente/Imagen/Texto";
constexpr const char* kSeleccion = "CanvasSeleccionBolas";
constexpr const char* kCerrar = "CanvasSeleccionBolas/Ventana/BotonCerrarSeleccionBolas";
constexpr const char* kContador = "CanvasMonedas/Contador/Monedas/Cantidad";

HeadlessGame::Setup Career(int monedas, bool tutorialVisto) {
    HeadlessGame::Setup options;
    options.prepareData = [=](const std::filesystem::path& folder) {
        game::GameData data;
        data._monedas = monedas;
        data._tutorial1Mostrado = true;
        data._tutorialSeleccionBolasMostrado = tutorialVisto;
        ASSERT_TRUE(game::SaveFile(folder).Save(data));
    };
    return options;
}

std::string Text(HeadlessGame& w, const std::string& path) {
    return w.Component<engine::Text>(path).text;
}

bool SelectionOpen(HeadlessGame& w) {
    return w.ChildrenActive(kSeleccion, 0, 1) == std::vector<bool>{true, true} &&
           w.Component<engine::Animator>(std::string(kSeleccion) + "/Ventana").GetBool("Iniciar");
}

TEST(BallSelectionTutorial, ThreePagesGotItTwoHundredCoinsAndThenTheSelection) {
    HeadlessGame w(Career(35, false));
    w.Start(kMenu);
    w.Frame();
    game::DataManager& store = w.Only<game::DataManager>();

    w.Tap(kBoton);
    EXPECT_EQ(w.ChildrenActive(kTutorial, 0, 2), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(w.Component<engine::Animator>(kVentana).GetBool("Iniciar"));
    EXPECT_EQ(w.ChildrenActive(kSeleccion, 0, 1), (std::vector<bool>{false, false}));
    w.Wait(0.6);

    struct Page {
        std::vector<bool> pages;
        const char* caption;
    };
    const Page pages[] = {
        {{true, false, false}, "NEXT"},
        {{false, true, false}, "NEXT"},
        {{false, false, true}, "GOT IT!"},
    };
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) w.Tap(kSiguiente);
        EXPECT_EQ(w.ChildrenActive(kVentana, 0, 2), pages[i].pages);
        EXPECT_EQ(Text(w, kCaption), pages[i].caption);
    }
    EXPECT_EQ(store.monedas, 35);

    // "GOT IT!": the coins come through the reception, once, however often it is pressed.
    w.Tap(kSiguiente);
    EXPECT_TRUE(w.AnyObject(std::string(kTutorial) + "/Recepcion").activeSelf());
    EXPECT_TRUE(store.tutorialSeleccionBolasMostrado);
    EXPECT_TRUE(game::SaveFile(w.dataFolder()).Load().data._tutorialSeleccionBolasMostrado);
    w.Tap(kSiguiente);
    EXPECT_EQ(w.ChildrenActive(kVentana, 0, 2), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(store.monedas, 35);  // they are still on their way
    ASSERT_TRUE(w.RunUntil([&] { return store.monedas != 35; }, 2.5));
    EXPECT_EQ(store.monedas, 235);
    EXPECT_TRUE(w.RunUntil([&] { return Text(w, kContador) == "235"; }, 1.0));

    // 2.5 s after the press the tutorial leaves, and half a second later the selection comes.
    ASSERT_TRUE(w.RunUntil(
        [&] { return !w.Component<engine::Animator>(kVentana).GetBool("Iniciar"); }, 2.0));
    EXPECT_FALSE(w.AnyObject(std::string(kTutorial) + "/Fondo").activeSelf());
    EXPECT_FALSE(SelectionOpen(w));
    w.Wait(0.5);
    EXPECT_TRUE(SelectionOpen(w));
    EXPECT_EQ(store.monedas, 235);
    EXPECT_FALSE(w.AnyObject(std::string(kTutorial) + "/Recepcion").activeSelf());

    // Closed, the selection opens again straight from the menu button, with no second gift.
    w.Wait(0.6);
    w.Tap(kCerrar);
    w.Wait(0.35);
    EXPECT_EQ(w.ChildrenActive(kSeleccion, 0, 1), (std::vector<bool>{false, false}));
    w.Tap(kBoton);
    EXPECT_TRUE(SelectionOpen(w));
    EXPECT_FALSE(w.AnyObject(std::string(kTutorial) + "/Fondo").activeSelf());
    w.Wait(4.0);
    EXPECT_EQ(store.monedas, 235);
}

TEST(BallSelectionTutorial, IsOfferedOnceForACareer) {
    // The tutorial was finished in an earlier run: the button opens the selection at once.
    HeadlessGame w(Career(500, true));
    w.Start(kMenu);
    w.Frame();
    w.Tap(kBoton);
    EXPECT_TRUE(SelectionOpen(w));
    EXPECT_EQ(w.ChildrenActive(kTutorial, 0, 2), (std::vector<bool>{false, false, false}));
    w.Wait(4.0);
    EXPECT_EQ(w.Only<game::DataManager>().monedas, 500);
}

TEST(BallSelectionTutorial, WithoutTheSelectionPanelTheTutorialClosesAndSaysSo) {
    HeadlessGame w(Career(0, false));
    w.Start(kMenu);
    w.Frame();
    w.Destroy(kSeleccion);
    engine::Log::Instance().Clear();
    w.Tap(kBoton);
    w.Wait(0.6);
    for (int press = 0; press < 3; ++press)
        w.Tap(kSiguiente);
    w.Wait(3.5);
    EXPECT_TRUE(engine::Log::Instance().Contains("Panel not found: CanvasSeleccionBolas"));
    EXPECT_FALSE(w.AnyObject(std::string(kTutorial) + "/Fondo").activeSelf());
    EXPECT_EQ(w.Only<game::DataManager>().monedas, 200);
    // The menu is not left covered: the tutorial's window has left and takes no touch.
    const auto hits = engine::RaycastAll(w.world(), w.Centre(kBoton));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->name(), "BotonSeleccionBolas");
}

}  // namespace
