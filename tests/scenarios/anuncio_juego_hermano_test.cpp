// The menu's offer of the studio's other game on the real menu: shown to a player who has
// finished a hole, gone for the launch when dismissed or once a world has started, and gone
// for good once its store page was opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "game/frontend/screens/AnuncioController.h"
#include "game/frontend/screens/IdJuegoHermano.h"
#include "game/frontend/support/FrontWorld.h"
#include "game/state/DataManager.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"

namespace {

using frontend_test::FrontWorld;

constexpr const char* kOferta = "CanvasMenu/AnuncioJuegoHermano";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The menu for a career, with the preferences file's text of an earlier launch (or none).
class Menu {
  public:
    explicit Menu(bool holeFinished, std::string preferences = "")
        : w("MenuPrincipal", Options(holeFinished, std::move(preferences))) {
        w.world().services().Set<engine::UrlOpener>(opener);
        w.Frame();
    }
    static FrontWorld::Options Options(bool holeFinished, std::string preferences) {
        FrontWorld::Options options;
        options.prepareData = [=](const std::filesystem::path& folder) {
            game::GameData data;
            data._tutorial1Mostrado = true;
            data._primerNivelCompletado = holeFinished;
            ASSERT_TRUE(game::SaveFile(folder).Save(data));
            if (!preferences.empty()) std::ofstream(folder / "preferences.json") << preferences;
        };
        return options;
    }
    bool Shown() {
        return w.ChildrenActive(kOferta, 0, 3) == std::vector<bool>{true, true, true, true};
    }
    bool Hidden() {
        return w.ChildrenActive(kOferta, 0, 3) == std::vector<bool>{false, false, false, false};
    }
    std::string Preferences() { return ReadText(w.dataFolder() / "preferences.json"); }

    std::shared_ptr<engine::RecordingUrlOpener> opener =
        std::make_shared<engine::RecordingUrlOpener>();
    FrontWorld w;
};

TEST(AnuncioJuegoHermano, APlayerWhoNeverFinishedAHoleNeverSeesIt) {
    Menu menu(false);
    EXPECT_TRUE(menu.Hidden());
}

TEST(AnuncioJuegoHermano, DismissedItStaysAwayForTheLaunchAndComesBackAfterARestart) {
    {
        Menu menu(true);
        ASSERT_TRUE(menu.Shown());
        menu.w.Tap(std::string(kOferta) + "/BotonCerrarAnuncio");
        EXPECT_TRUE(menu.Hidden());
        menu.w.world().LoadScene("MenuPrincipal");
        menu.w.Frames(2);
        EXPECT_TRUE(menu.Hidden()) << "dismissed for this launch";
        EXPECT_TRUE(menu.opener->opened.empty());
    }
    Menu again(true);
    EXPECT_TRUE(again.Shown());
}

TEST(AnuncioJuegoHermano, AStartedWorldKeepsItAwayForTheLaunch) {
    Menu menu(true);
    menu.w.Only<game::DataManager>().AsignarPartidaIniciada(true);
    menu.w.world().LoadScene("MenuPrincipal");
    menu.w.Frames(2);
    EXPECT_TRUE(menu.Hidden());
}

TEST(AnuncioJuegoHermano, TheStorePageOpensOnceAndTheOfferNeverComesBack) {
    std::string preferences;
    {
        Menu menu(true);
        menu.w.Tap(std::string(kOferta) + "/BotonAnuncioConseguir");
        EXPECT_EQ(
            menu.opener->opened,
            std::vector<std::string>{"market://details?id=" + std::string(game::kIdJuegoHermano)});
        EXPECT_EQ(
            menu.w.world().services().Get<engine::Preferences>()->GetInt("anuncioTamrelMostrado"),
            1);
        EXPECT_TRUE(menu.Shown()) << "it goes 0.3 s later";
        menu.w.Seconds(0.4);
        EXPECT_TRUE(menu.Hidden());
        preferences = menu.Preferences();
    }
    Menu again(true, preferences);
    EXPECT_TRUE(again.Hidden());
}

// Both buttons of the offer take the lock of every button: locked, a press does nothing at all
// and the offer stays; unlocked again, the same press acts.
template <typename Boton>
void BloqueadoNoTomaPulsacion(const std::string& nombre) {
    SCOPED_TRACE(nombre);
    Menu menu(true);
    const std::string ruta = std::string(kOferta) + "/" + nombre;
    auto& boton = menu.w.Component<Boton>(ruta);
    boton.Bloquear(true);
    EXPECT_TRUE(boton.bloqueado);
    menu.w.Tap(ruta);
    menu.w.Seconds(0.4);
    EXPECT_TRUE(menu.Shown());
    EXPECT_FALSE(boton.botonTocado);
    EXPECT_TRUE(menu.opener->opened.empty());
    EXPECT_FALSE(menu.w.Only<game::DataManager>().DevuelveAnuncioTamrelMostrado());
    EXPECT_EQ(menu.w.world().services().Get<engine::Preferences>()->GetInt("anuncioTamrelMostrado"),
              0);

    boton.Bloquear(false);
    EXPECT_FALSE(boton.bloqueado);
    menu.w.Tap(ruta);
    menu.w.Seconds(0.4);
    EXPECT_TRUE(menu.Hidden());
}

TEST(AnuncioJuegoHermano, ALockedButtonTakesNoPress) {
    BloqueadoNoTomaPulsacion<game::BotonAnuncioConseguirController>("BotonAnuncioConseguir");
    BloqueadoNoTomaPulsacion<game::BotonCerrarAnuncioController>("BotonCerrarAnuncio");
}

}  // namespace
