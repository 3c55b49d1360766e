// The menu's offer of the studio's other game on the real menu: shown to a player who has
// finished a hole, gone for the launch when dismissed or once a world has started, and gone
// for good once its store page was opened, and kept when that page did not open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "game/frontend/screens/offers/AnuncioController.h"
#include "game/frontend/screens/offers/IdJuegoHermano.h"
#include "game/state/DataManager.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

constexpr const char* kOferta = "CanvasMenu/AnuncioJuegoHermano";

// Reads in binary so the bytes come back unchanged. A file that can't be opened gives an empty
// string, which Menu takes as no earlier preferences.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The menu for a career, with the preferences file's text of an earlier launch (or none).
class Menu {
  public:
    explicit Menu(bool holeFinished, std::string preferences = "")
        : w(Options(holeFinished, std::move(preferences))) {
        w.Start("MenuPrincipal");
        w.world().services().Set<engine::UrlOpener>(opener);
        w.Frame();
    }
    static HeadlessGame::Setup Options(bool holeFinished, std::string preferences) {
        HeadlessGame::Setup options;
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
    HeadlessGame w;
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
    // The block above has ended the first launch. This one gets a fresh world and no preferences,
    // so a dismissal kept in memory is forgotten.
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
        menu.w.Wait(0.4);
        EXPECT_TRUE(menu.Hidden());
        preferences = menu.Preferences();
    }
    Menu again(true, preferences);
    EXPECT_TRUE(again.Hidden());
}

// What the desktop made of the store link decides: the offer goes for good only once the page
// opened; a link that did not open leaves the offer, the button ready again and the reason in
// the log. The desktop's opener tells only when it ends, and the offer waits for it.
struct Apertura {
    const char* name;
    std::string program;  // the desktop's opener program; "" for none at all
    bool headless;        // the opener of a run without a desktop instead
    bool abre;
    std::vector<std::string> motivo;  // the lines the log has when it did not open
};

void PrintTo(const Apertura& c, std::ostream* os) {
    *os << c.name;
}

class AnuncioEnlace : public ::testing::TestWithParam<Apertura> {};

TEST_P(AnuncioEnlace, TheOfferGoesForGoodOnlyOnceTheStorePageOpened) {
    const Apertura& c = GetParam();
    engine::Log::Instance().Clear();
    Menu menu(true);
    std::shared_ptr<engine::DesktopUrlOpener> desktop;
    if (c.headless) {
        menu.w.world().services().Set<engine::UrlOpener>(
            std::make_shared<engine::LoggingUrlOpener>());
    } else if (c.program.empty()) {
        menu.w.world().services().Set<engine::UrlOpener>(std::shared_ptr<engine::UrlOpener>());
    } else {
        desktop = std::make_shared<engine::DesktopUrlOpener>(c.program);
        menu.w.world().services().Set<engine::UrlOpener>(desktop);
    }
    const std::string ruta = std::string(kOferta) + "/BotonAnuncioConseguir";
    auto& boton = menu.w.Component<game::BotonAnuncioConseguirController>(ruta);
    auto* preferences = menu.w.world().services().Get<engine::Preferences>();

    menu.w.Tap(ruta);
    if (desktop && desktop->running() > 0) {
        // Still with the desktop: the offer and its pressed button wait.
        menu.w.Wait(1.0);
        EXPECT_TRUE(menu.Shown());
        EXPECT_TRUE(boton.botonTocado);
        EXPECT_EQ(preferences->GetInt("anuncioTamrelMostrado"), 0);
        desktop->WaitAll();
    }
    menu.w.Frame();
    if (c.abre) {
        EXPECT_EQ(preferences->GetInt("anuncioTamrelMostrado"), 1);
        menu.w.Wait(0.4);
        EXPECT_TRUE(menu.Hidden());
        EXPECT_TRUE(boton.botonTocado);
        return;
    }
    menu.w.Wait(0.4);
    EXPECT_TRUE(menu.Shown());
    EXPECT_FALSE(boton.botonTocado) << "ready to be pressed again";
    EXPECT_EQ(preferences->GetInt("anuncioTamrelMostrado"), 0);
    EXPECT_FALSE(menu.w.Only<game::DataManager>().DevuelveAnuncioTamrelMostrado());
    for (const std::string& line : c.motivo)
        EXPECT_TRUE(engine::Log::Instance().Contains(line)) << line;
}

const std::string kEnlace = "market://details?id=" + std::string(game::kIdJuegoHermano);
const std::string kNoAbrio = "Sister-game offer kept: " + kEnlace + " did not open";

INSTANTIATE_TEST_SUITE_P(
    Menu, AnuncioEnlace,
    ::testing::Values(
        Apertura{"desktop_opens_it", "true", false, true, {}},
        Apertura{"desktop_cannot_open_it",
                 "false",
                 false,
                 false,
                 {"Store link not opened on this desktop: " + kEnlace + " (false exited with 1)",
                  kNoAbrio}},
        Apertura{"no_opener_program",
                 "/nonexistent/xdg-open",
                 false,
                 false,
                 {"Store link not opened on this desktop: " + kEnlace +
                      " (/nonexistent/xdg-open: No such file or directory)",
                  kNoAbrio}},
        Apertura{
            "no_desktop", "", true, false, {"Link not opened (no desktop): " + kEnlace, kNoAbrio}},
        Apertura{"no_opener_at_all",
                 "",
                 false,
                 false,
                 {"Sister-game offer kept: no URL opener for " + kEnlace}}),
    [](const auto& info) { return std::string(info.param.name); });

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
    menu.w.Wait(0.4);
    EXPECT_TRUE(menu.Shown());
    EXPECT_FALSE(boton.botonTocado);
    EXPECT_TRUE(menu.opener->opened.empty());
    EXPECT_FALSE(menu.w.Only<game::DataManager>().DevuelveAnuncioTamrelMostrado());
    EXPECT_EQ(menu.w.world().services().Get<engine::Preferences>()->GetInt("anuncioTamrelMostrado"),
              0);

    boton.Bloquear(false);
    EXPECT_FALSE(boton.bloqueado);
    menu.w.Tap(ruta);
    menu.w.Wait(0.4);
    EXPECT_TRUE(menu.Hidden());
}

TEST(AnuncioJuegoHermano, ALockedButtonTakesNoPress) {
    BloqueadoNoTomaPulsacion<game::BotonAnuncioConseguirController>("BotonAnuncioConseguir");
    BloqueadoNoTomaPulsacion<game::BotonCerrarAnuncioController>("BotonCerrarAnuncio");
}

}  // namespace
