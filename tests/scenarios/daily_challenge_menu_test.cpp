// The daily challenge on the real main menu, with the local clock set as --clock sets it: the
// button's hours left and play text, the renewal of an ended cycle at the next menu visit,
// the rotation, the button hidden from a new player, the first-time tutorial leading to the
// challenge panel, the new challenge bought for coins, and saves the game did not write
// (damaged end texts, a rotation out of range) giving a sound new cycle, and a clock set back
// keeping the cycle it was in.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/support/EnvGuard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/screens/daily/BotonDesafioDiarioController.h"
#include "game/frontend/widgets/TouchButton.h"
#include "game/state/DataManager.h"
#include "game/state/GameData.h"
#include "game/state/SaveFile.h"
#include "support/HeadlessGame.h"

namespace {

using engine::DateTime;
using scenario::HeadlessGame;

// kMenu is handed to FrontWorld as the scene; the rest are object paths, with slashes between
// parent and child. Some checks go by child index instead: under kPanel, child 1 is VentanaInicio
// and child 2 is VentanaJugado, so a new order of those children in the scene breaks the tests
// even when the paths still hold.
constexpr const char* kMenu = "MenuPrincipal";
constexpr const char* kBoton = "BotonDesafioDiario";
constexpr const char* kTiempo = "BotonDesafioDiario/TiempoDesafio";
constexpr const char* kFrase = "BotonDesafioDiario/Imagen/FraseJugar";
constexpr const char* kPanel = "CanvasDesafioDiario";
constexpr const char* kTutorial = "CanvasTutorialDesafioDiario";
constexpr const char* kSiguiente = "CanvasTutorialDesafioDiario/Ventana/Paginas/BotonSiguiente";
constexpr const char* kRotulo =
    "CanvasTutorialDesafioDiario/Ventana/Paginas/BotonSiguiente/Imagen/Texto";
constexpr const char* kNuevo = "CanvasDesafioDiario/VentanaJugado/BotonActivarNuevoDesafio";

// An evening hour with a one-digit day and month keeps the cultures apart: a day later reads
// 3/8/2026 9:05:03 PM in one and 08/03/2026 21:05:03 in the other. The ChallengeEndText table
// spells its dates out, so changing this moment means changing those rows too; the other expected
// ends are computed from it.
constexpr DateTime kAhora{2026, 3, 7, 21, 5, 3};
constexpr std::int64_t kHora = 3600;
constexpr std::int64_t kDia = 24 * kHora;

// The end text the game writes for a moment, in the regional form of this run.
std::string Texto(const DateTime& moment) {
    // The format is looked up at each call, so the result follows the locale settings in force at
    // that moment.
    return engine::FormatDateTimeText(moment, engine::CurrentRegionalFormat());
}

// A player past the first hole with a running cycle that ends `endsIn` seconds from kAhora.
game::GameData Corriendo(std::int64_t endsIn, bool jugado = false) {
    // Both flags are needed for a visible button: without _primerNivelCompletado the menu hides
    // it. With endsIn 2 the end is 21:05:05; with 0 it is kAhora itself, which the menu already
    // treats as ended.
    game::GameData career;
    career._tutorial1Mostrado = true;
    career._primerNivelCompletado = true;
    career._desafioDiarioIniciado = true;
    career._desafioDiarioJugado = jugado;
    career._tiempoDesafioDiario = Texto(engine::AddSeconds(kAhora, endsIn));
    return career;
}

HeadlessGame::Setup Con(const game::GameData& career, std::optional<int> rotacion = {},
                        DateTime reloj = kAhora) {
    HeadlessGame::Setup options;
    options.clock = reloj;
    options.prepareData = [career](const std::filesystem::path& folder) {
        ASSERT_TRUE(game::SaveFile(folder).Save(career));
    };
    if (rotacion) options.preferences.push_back({"desafioUltimoRango", *rotacion});
    return options;
}

int Rotacion(HeadlessGame& w) {
    return w.world().services().Get<engine::Preferences>()->GetInt("desafioUltimoRango");
}

std::string TextOf(HeadlessGame& w, const std::string& path) {
    return w.Component<engine::Text>(path).text;
}

game::GameData Saved(HeadlessGame& w) {
    return game::SaveFile(w.dataFolder()).Load().data;
}

struct Horas {
    const char* name;
    std::int64_t endsIn;
    const char* texto;
};

// GoogleTest finds this overload through the namespace of its argument and prints the case name in
// failure messages instead of the raw bytes of the struct. It has to stay in the same namespace as
// the type.
void PrintTo(const Horas& c, std::ostream* out) {
    *out << c.name;
}

class ChallengeButtonHours : public ::testing::TestWithParam<Horas> {};

TEST_P(ChallengeButtonHours, ShowsTheStartedHourLeft) {
    HeadlessGame w(Con(Corriendo(GetParam().endsIn)));
    w.Start(kMenu);
    w.Frames(2);
    EXPECT_EQ(TextOf(w, kTiempo), GetParam().texto);
    EXPECT_EQ(TextOf(w, kFrase), "PLAY NOW");
    EXPECT_EQ(w.Component<engine::Text>(kFrase).color, (engine::Color{0.98f, 1.0f, 0.0f, 1.0f}));
}

// These rows fit the whole hours left plus one: 3599 s gives 0 + 1, 3600 s gives 1 + 1 and 86340 s
// gives 23 + 1. The rule stops short of a full day: a cycle just begun is expected to read 24H,
// not 25H, in the renewal tests below.
INSTANTIATE_TEST_SUITE_P(Menu, ChallengeButtonHours,
                         ::testing::Values(Horas{"thirty_minutes", 30 * 60, "ENDS IN 1H"},
                                           Horas{"59min59s", 59 * 60 + 59, "ENDS IN 1H"},
                                           Horas{"exactly_one_hour", kHora, "ENDS IN 2H"},
                                           Horas{"23h59min", 23 * kHora + 59 * 60, "ENDS IN 24H"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChallengeButton, PlayedShowsInItsColour) {
    HeadlessGame w(Con(Corriendo(5 * kHora - 600, /*jugado=*/true)));
    w.Start(kMenu);
    w.Frames(2);
    EXPECT_EQ(TextOf(w, kFrase), "PLAYED");
    EXPECT_EQ(w.Component<engine::Text>(kFrase).color, (engine::Color{1.0f, 0.0f, 0.4f, 1.0f}));
    EXPECT_EQ(TextOf(w, kTiempo), "ENDS IN 5H");
}

// One ended or unusable cycle. The rotation values are the stored preference before and after the
// menu visit, and aviso is a piece of text the log must contain.
struct Renovacion {
    const char* name;
    game::GameData career;
    int rotacionAntes;
    int rotacionDespues;
    std::string aviso;  // "" when the end was simply passed
};

void PrintTo(const Renovacion& c, std::ostream* out) {
    *out << c.name;
}

// Takes the career by value, so the rows can all start from kJugado without changing it.
game::GameData ConFin(game::GameData career, const std::string& tiempo) {
    career._tiempoDesafioDiario = tiempo;
    return career;
}

class ChallengeRenewal : public ::testing::TestWithParam<Renovacion> {};

// An ended cycle is renewed on the next menu visit with 24 hours from that moment, not played
// and the rotation moved on; so is one whose end cannot be trusted, with a line in the log,
// and nothing else of the save changes.
TEST_P(ChallengeRenewal, StartsADayFromNowNotPlayedWithTheRotationMovedOn) {
    const Renovacion& c = GetParam();
    game::GameData career = c.career;
    career._monedas = 777;
    career._rango = 2;
    career._world = 5;
    HeadlessGame w(Con(career, c.rotacionAntes));
    w.Start(kMenu);
    w.Frames(3);
    game::DataManager& store = w.Only<game::DataManager>();
    EXPECT_TRUE(store.DevuelveDesafioDiarioIniciado());
    EXPECT_FALSE(store.DevuelveDesafioDiarioJugado());
    EXPECT_EQ(store.DevuelveTiempoDesafioDiario(), Texto(engine::AddSeconds(kAhora, kDia)));
    EXPECT_EQ(Rotacion(w), c.rotacionDespues);
    EXPECT_EQ(TextOf(w, kFrase), "PLAY NOW");
    if (!c.aviso.empty()) {
        EXPECT_TRUE(engine::Log::Instance().Contains(c.aviso)) << c.aviso;
    }
    // The cycle now runs: the following frames leave it alone.
    w.Frames(30);
    EXPECT_EQ(store.DevuelveTiempoDesafioDiario(), Texto(engine::AddSeconds(kAhora, kDia)));
    EXPECT_EQ(Rotacion(w), c.rotacionDespues);
    EXPECT_EQ(TextOf(w, kTiempo), "ENDS IN 24H");

    game::GameData expected = career;
    expected._desafioDiarioIniciado = true;
    expected._desafioDiarioJugado = false;
    expected._tiempoDesafioDiario = Texto(engine::AddSeconds(kAhora, kDia));
    EXPECT_EQ(Saved(w), expected);
}

// The end set here is only a filler, since each row puts its own in through ConFin.
const game::GameData kJugado = Corriendo(0, /*jugado=*/true);

INSTANTIATE_TEST_SUITE_P(
    Menu, ChallengeRenewal,
    ::testing::Values(
        Renovacion{"ended_two_days_ago",
                   ConFin(kJugado, Texto(engine::AddSeconds(kAhora, -2 * kDia))), 3, 4, ""},
        Renovacion{"ended_this_second", ConFin(kJugado, Texto(kAhora)), 5, 6, ""},
        Renovacion{"rotation_6_becomes_1", ConFin(kJugado, Texto(engine::AddSeconds(kAhora, -60))),
                   6, 1, ""},
        Renovacion{"never_renewed_0_becomes_1",
                   ConFin(kJugado, Texto(engine::AddSeconds(kAhora, -60))), 0, 1, ""},
        Renovacion{"rotation_minus5_becomes_1",
                   ConFin(kJugado, Texto(engine::AddSeconds(kAhora, -60))), -5, 1,
                   "desafioUltimoRango -5 is out of 0 to 6; the rotation starts again at 1"},
        Renovacion{"rotation_99_becomes_1", ConFin(kJugado, Texto(engine::AddSeconds(kAhora, -60))),
                   99, 1, "desafioUltimoRango 99 is out of 0 to 6; the rotation starts again at 1"},
        Renovacion{"damaged_end", ConFin(kJugado, "3/7/20##6 9:0"), 2, 3,
                   "Daily challenge end \"3/7/20##6 9:0\" cannot be read; a new cycle starts now"},
        Renovacion{"foreign_locale_end", ConFin(kJugado, "7.3.2026 22:05:03"), 2, 3,
                   "Daily challenge end \"7.3.2026 22:05:03\" cannot be read; a new cycle "
                   "starts now"},
        Renovacion{"empty_end_of_a_running_cycle", ConFin(kJugado, ""), 1, 2,
                   "Daily challenge end \"\" cannot be read; a new cycle starts now"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RelojAtrasado {
    const char* name;
    std::int64_t endsIn;  // the saved end, seen from the clock set back
};

void PrintTo(const RelojAtrasado& c, std::ostream* out) {
    *out << c.name;
}

class ChallengeClockSetBack : public ::testing::TestWithParam<RelojAtrasado> {};

// A clock set back makes the saved end lie more than a cycle ahead. The cycle is the same
// one: it keeps its challenge and "PLAYED" (no free new challenge, the rotation stays) and
// now ends 24 hours from now, with a line in the log; nothing else of the save changes.
TEST_P(ChallengeClockSetBack, KeepsTheCycleAndItsPlayedChallengeEndingADayFromNow) {
    const RelojAtrasado& c = GetParam();
    game::GameData career = ConFin(kJugado, Texto(engine::AddSeconds(kAhora, c.endsIn)));
    career._monedas = 777;
    career._tutorialDesafioDiarioMostrado = true;
    HeadlessGame w(Con(career, 4));
    w.Start(kMenu);
    w.Frames(3);
    game::DataManager& store = w.Only<game::DataManager>();
    EXPECT_TRUE(store.DevuelveDesafioDiarioIniciado());
    EXPECT_TRUE(store.DevuelveDesafioDiarioJugado());
    EXPECT_EQ(store.DevuelveTiempoDesafioDiario(), Texto(engine::AddSeconds(kAhora, kDia)));
    EXPECT_EQ(Rotacion(w), 4);
    EXPECT_EQ(TextOf(w, kFrase), "PLAYED");
    EXPECT_EQ(TextOf(w, kTiempo), "ENDS IN 24H");
    const std::string aviso = "Daily challenge end \"" + career._tiempoDesafioDiario +
                              "\" lies more than a cycle ahead; the cycle now ends in 24 hours";
    EXPECT_TRUE(engine::Log::Instance().Contains(aviso)) << aviso;
    w.Frames(30);
    EXPECT_EQ(store.DevuelveTiempoDesafioDiario(), Texto(engine::AddSeconds(kAhora, kDia)));

    // Its panel still offers the new challenge for coins, not a free one.
    w.Tap(kBoton);
    EXPECT_TRUE(w.AnyObject("CanvasDesafioDiario/VentanaJugado").activeSelf());
    EXPECT_FALSE(w.AnyObject("CanvasDesafioDiario/VentanaInicio").activeSelf());

    game::GameData expected = career;
    expected._tiempoDesafioDiario = Texto(engine::AddSeconds(kAhora, kDia));
    EXPECT_EQ(Saved(w), expected);
}

INSTANTIATE_TEST_SUITE_P(Menu, ChallengeClockSetBack,
                         ::testing::Values(RelojAtrasado{"back_by_a_minute", kDia + 60},
                                           RelojAtrasado{"back_by_a_daylight_saving_hour",
                                                         kDia + kHora},
                                           RelojAtrasado{"back_by_three_days", 3 * kDia}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChallengeButton, HiddenFromANewPlayerAndTheFirstVisitAfterTheFirstHoleStartsACycle) {
    game::GameData nuevo;
    nuevo._tutorial1Mostrado = true;
    {
        HeadlessGame w(Con(nuevo, 0));
        w.Start(kMenu);
        w.Frames(3);
        EXPECT_FALSE(w.AnyObject(kBoton).activeSelf());
        EXPECT_FALSE(w.Only<game::DataManager>().DevuelveDesafioDiarioIniciado());
        EXPECT_EQ(Rotacion(w), 0);
    }
    nuevo._primerNivelCompletado = true;
    HeadlessGame w(Con(nuevo, 0));
    w.Start(kMenu);
    w.Frames(3);
    ASSERT_TRUE(w.AnyObject(kBoton).activeInHierarchy());
    game::DataManager& store = w.Only<game::DataManager>();
    EXPECT_TRUE(store.DevuelveDesafioDiarioIniciado());
    EXPECT_EQ(store.DevuelveTiempoDesafioDiario(), Texto(engine::AddSeconds(kAhora, kDia)));
    // The very first cycle neither moves the rotation nor counts as a renewal.
    EXPECT_EQ(Rotacion(w), 0);
    EXPECT_EQ(TextOf(w, kFrase), "PLAY NOW");
    EXPECT_EQ(TextOf(w, kTiempo), "ENDS IN 24H");
}

struct Opacidad {
    const char* name;
    int mundo;
    float alpha;
};

void PrintTo(const Opacidad& c, std::ostream* out) {
    *out << c.name;
}

class ChallengeButtonOpacity : public ::testing::TestWithParam<Opacidad> {};

TEST_P(ChallengeButtonOpacity, DimmedOverTheDarkWorlds) {
    game::GameData career = Corriendo(kHora);
    career._world = GetParam().mundo;
    HeadlessGame w(Con(career));
    w.Start(kMenu);
    w.Frames(2);
    EXPECT_FLOAT_EQ(w.Component<engine::Image>("BotonDesafioDiario/Imagen").color.a,
                    GetParam().alpha);
}

// The dimming belongs to worlds 3 and 4 and is not a threshold: world 5 is back at full opacity.
INSTANTIATE_TEST_SUITE_P(Menu, ChallengeButtonOpacity,
                         ::testing::Values(Opacidad{"world0", 0, 1.0f}, Opacidad{"world2", 2, 1.0f},
                                           Opacidad{"world3", 3, 0.75f},
                                           Opacidad{"world4", 4, 0.75f},
                                           Opacidad{"world5", 5, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChallengeButton, TheClockPassingTheEndEndsTheCycleAndTheNextFrameRenewsIt) {
    HeadlessGame w(Con(Corriendo(2, /*jugado=*/true), 1));
    w.Start(kMenu);
    w.Frames(2);
    game::DataManager& store = w.Only<game::DataManager>();
    EXPECT_TRUE(store.DevuelveDesafioDiarioJugado());
    EXPECT_EQ(TextOf(w, kTiempo), "ENDS IN 1H");
    w.Wait(2.5);
    EXPECT_FALSE(store.DevuelveDesafioDiarioJugado());
    EXPECT_EQ(Rotacion(w), 2);
    EXPECT_EQ(store.DevuelveTiempoDesafioDiario(), Texto(engine::AddSeconds(kAhora, 2 + kDia)));
    EXPECT_EQ(TextOf(w, kTiempo), "ENDS IN 24H");
}

// What the game writes under the two cultures it knows is their general date-time text; any
// other setting gets the ISO text. Each reads back: the cycle runs on, a day long.
struct Cultura {
    // The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores. The locale, with its dot and hyphen, therefore needs a field of its own.
    const char* name;
    const char* locale;
    const char* texto;
};

void PrintTo(const Cultura& c, std::ostream* out) {
    *out << c.name;
}

class ChallengeEndText : public ::testing::TestWithParam<Cultura> {};

TEST_P(ChallengeEndText, WrittenInTheCultureAndReadBack) {
    testing_support::EnvGuard env;
    env.Set("LC_ALL", GetParam().locale);
    game::GameData career = Corriendo(0);
    career._desafioDiarioIniciado = false;
    career._tiempoDesafioDiario.clear();
    HeadlessGame w(Con(career, 0));
    w.Start(kMenu);
    w.Frames(2);
    game::DataManager& store = w.Only<game::DataManager>();
    EXPECT_EQ(store.DevuelveTiempoDesafioDiario(), GetParam().texto);
    EXPECT_EQ(Saved(w)._tiempoDesafioDiario, GetParam().texto);
    w.Wait(1.0);
    EXPECT_TRUE(store.DevuelveDesafioDiarioIniciado());
    EXPECT_EQ(store.DevuelveTiempoDesafioDiario(), GetParam().texto);
    EXPECT_EQ(Rotacion(w), 0) << "read back, the cycle was not renewed";
    EXPECT_EQ(TextOf(w, kTiempo), "ENDS IN 24H");
}

// Swapping day and month would show up: 3/8/2026 read day first and 08/03/2026 read month first
// both give 3 August, far more than a cycle ahead, and the menu would renew the cycle and move the
// rotation to 1.
INSTANTIATE_TEST_SUITE_P(Menu, ChallengeEndText,
                         ::testing::Values(Cultura{"en_US", "en_US.UTF-8", "3/8/2026 9:05:03 PM"},
                                           Cultura{"es_ES", "es_ES.UTF-8", "08/03/2026 21:05:03"},
                                           Cultura{"de_DE", "de_DE.UTF-8", "2026-03-08 21:05:03"},
                                           Cultura{"C", "C", "2026-03-08 21:05:03"}),
                         [](const auto& info) { return std::string(info.param.name); });

bool Abierto(HeadlessGame& w, const std::string& panel, int ventana) {
    return w.AnyObject(panel).child(0)->activeSelf() &&
           w.AnyObject(panel).child(static_cast<std::size_t>(ventana))->activeSelf() &&
           w.AnyObject(panel)
               .child(static_cast<std::size_t>(ventana))
               ->GetComponent<engine::Animator>()
               ->GetBool("Iniciar");
}

// The ventana field is the child index under kPanel that should open: 1 for the start window, 2
// for the played one.
struct PrimeraVez {
    const char* name;
    bool jugado;
    int ventana;
};

void PrintTo(const PrimeraVez& c, std::ostream* out) {
    *out << c.name;
}

class ChallengeTutorialFirstTime : public ::testing::TestWithParam<PrimeraVez> {};

// The first touch of the button explains the challenge in two pages; closing the tutorial
// records it and 0.3 s later opens the panel's window that fits the cycle.
TEST_P(ChallengeTutorialFirstTime, TwoPagesThenThePanel) {
    HeadlessGame w(Con(Corriendo(3 * kHora, GetParam().jugado)));
    w.Start(kMenu);
    w.Frames(2);
    game::DataManager& store = w.Only<game::DataManager>();
    w.Tap(kBoton);
    EXPECT_EQ(w.ChildrenActive(kTutorial, 0, 1), (std::vector<bool>{true, true}));
    EXPECT_EQ(w.ChildrenActive(kPanel, 0, 2), (std::vector<bool>{false, false, false}));
    w.Wait(0.6);
    const std::string paginas = "CanvasTutorialDesafioDiario/Ventana/Paginas";
    EXPECT_EQ(w.ChildrenActive(paginas, 0, 1), (std::vector<bool>{true, false}));
    EXPECT_EQ(TextOf(w, kRotulo), "NEXT");
    w.Tap(kSiguiente);
    EXPECT_EQ(w.ChildrenActive(paginas, 0, 1), (std::vector<bool>{false, true}));
    EXPECT_EQ(TextOf(w, kRotulo), "GOT IT!");
    EXPECT_FALSE(store.DevuelveTutorialDesafioDiarioMostrado());
    w.Tap(kSiguiente);
    EXPECT_TRUE(store.DevuelveTutorialDesafioDiarioMostrado());
    EXPECT_TRUE(Saved(w)._tutorialDesafioDiarioMostrado);
    EXPECT_FALSE(w.AnyObject(kTutorial).child(0)->activeSelf()) << "backdrop goes at once";
    EXPECT_EQ(w.ChildrenActive(kPanel, 0, 2), (std::vector<bool>{false, false, false}));
    w.Wait(0.3);
    EXPECT_TRUE(Abierto(w, kPanel, GetParam().ventana));
    EXPECT_FALSE(
        w.AnyObject(kPanel).child(static_cast<std::size_t>(3 - GetParam().ventana))->activeSelf());
    // A press during the reset is ignored.
    w.TapAt(w.Centre(kSiguiente));
    w.Wait(0.4);
    EXPECT_FALSE(w.AnyObject("CanvasTutorialDesafioDiario/Ventana").activeSelf());
    EXPECT_EQ(TextOf(w, kRotulo), "NEXT");
    EXPECT_EQ(w.ChildrenActive(paginas, 0, 1), (std::vector<bool>{true, false}));

    // From now on the button opens the panel directly.
    w.Tap(std::string(kPanel) + (GetParam().jugado ? "/VentanaJugado" : "/VentanaInicio") +
          "/BotonCerrarDesafioDiario");
    w.Wait(0.4);
    EXPECT_EQ(w.ChildrenActive(kPanel, 0, 2), (std::vector<bool>{false, false, false}));
    w.Tap(kBoton);
    EXPECT_TRUE(Abierto(w, kPanel, GetParam().ventana));
    EXPECT_EQ(w.ChildrenActive(kTutorial, 0, 1), (std::vector<bool>{false, false}));
}

INSTANTIATE_TEST_SUITE_P(Menu, ChallengeTutorialFirstTime,
                         ::testing::Values(PrimeraVez{"not_played_start_window", false, 1},
                                           PrimeraVez{"played_window", true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChallengeTutorial, ReopenedByItsButtonStartsOnPageOneAndOpensNothingElse) {
    game::GameData career = Corriendo(3 * kHora);
    career._tutorialDesafioDiarioMostrado = true;
    HeadlessGame w(Con(career));
    w.Start(kMenu);
    w.Frames(2);
    w.Tap(kBoton);
    ASSERT_TRUE(Abierto(w, kPanel, 1));
    w.Wait(0.6);
    w.Tap("CanvasDesafioDiario/VentanaInicio/BotonTutorialDesafioDiario");
    EXPECT_EQ(w.ChildrenActive(kTutorial, 0, 1), (std::vector<bool>{true, true}));
    w.Wait(0.6);
    EXPECT_EQ(TextOf(w, kRotulo), "NEXT");
    w.Tap(kSiguiente);
    w.Tap(kSiguiente);
    w.Wait(0.7);
    EXPECT_FALSE(w.AnyObject("CanvasTutorialDesafioDiario/Ventana").activeSelf());
    // The panel under it is as it was, and closes as usual.
    EXPECT_TRUE(Abierto(w, kPanel, 1));
    w.Tap("CanvasDesafioDiario/VentanaInicio/BotonCerrarDesafioDiario");
    w.Wait(0.4);
    EXPECT_EQ(w.ChildrenActive(kPanel, 0, 2), (std::vector<bool>{false, false, false}));
}

struct Compra {
    const char* name;
    int monedas;
    bool comprado;
};

void PrintTo(const Compra& c, std::ostream* out) {
    *out << c.name;
}

class NewChallenge : public ::testing::TestWithParam<Compra> {};

// A played challenge can be replaced for 500 coins: at once a new cycle, not played, the
// rotation moved on and the start window. With fewer coins nothing changes at all.
TEST_P(NewChallenge, ForFiveHundredCoins) {
    const Compra& c = GetParam();
    game::GameData career = Corriendo(7 * kHora, /*jugado=*/true);
    career._tutorialDesafioDiarioMostrado = true;
    career._monedas = c.monedas;
    HeadlessGame w(Con(career, 2));
    w.Start(kMenu);
    w.Frames(2);
    game::DataManager& store = w.Only<game::DataManager>();
    w.Tap(kBoton);
    ASSERT_TRUE(Abierto(w, kPanel, 2));
    w.Wait(0.6);
    const game::GameData antes = Saved(w);
    const auto& precio = w.Component<engine::Text>(std::string(kNuevo) + "/Imagen/Precio/Texto");
    const engine::Color color = precio.color;
    w.Tap(kNuevo);
    // Refused: the price flashes red for a moment.
    EXPECT_EQ(!c.comprado, precio.color.r > 0.8f && precio.color.g < 0.3f);
    // A second press while the window leaves does not pay again.
    w.Tap(kNuevo);
    w.Wait(0.5);
    if (!c.comprado) {
        w.Wait(0.2);  // and is back as it was
        EXPECT_EQ(precio.color.r, color.r);
        EXPECT_EQ(precio.color.g, color.g);
        EXPECT_EQ(Saved(w), antes);
        EXPECT_EQ(Rotacion(w), 2);
        EXPECT_TRUE(Abierto(w, kPanel, 2));
        EXPECT_EQ(TextOf(w, kFrase), "PLAYED");
        return;
    }
    EXPECT_EQ(store.DevuelveMonedas(), c.monedas - 500);
    EXPECT_EQ(Saved(w)._monedas, c.monedas - 500);
    EXPECT_FALSE(store.DevuelveDesafioDiarioJugado());
    EXPECT_TRUE(store.DevuelveDesafioDiarioIniciado());
    EXPECT_EQ(Rotacion(w), 3);
    // The new cycle runs a day from the press (0.6 s and two frames after kAhora).
    EXPECT_EQ(store.DevuelveTiempoDesafioDiario(), Texto(engine::AddSeconds(kAhora, kDia)));
    EXPECT_EQ(TextOf(w, kFrase), "PLAY NOW");
    // The start window with its backdrop, the played window gone.
    EXPECT_EQ(w.ChildrenActive(kPanel, 0, 2), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(w.AnyObject("CanvasDesafioDiario/VentanaInicio")
                    .GetComponent<engine::Animator>()
                    ->GetBool("Iniciar"));
}

// The start window that a new challenge opens is a front panel like any other: its backdrop
// comes with it, so a tap where the gear lies reaches the panel, not the options.
TEST(NewChallenge, TheStartWindowItOpensBlocksTheMenuBehindIt) {
    game::GameData career = Corriendo(7 * kHora, /*jugado=*/true);
    career._tutorialDesafioDiarioMostrado = true;
    career._monedas = 500;
    HeadlessGame w(Con(career, 2));
    w.Start(kMenu);
    w.Frames(2);
    w.Tap(kBoton);
    w.Wait(0.6);
    w.Tap(kNuevo);
    w.Wait(0.5);
    ASSERT_EQ(w.Only<game::DataManager>().DevuelveMonedas(), 0);
    EXPECT_TRUE(Abierto(w, kPanel, 1));
    EXPECT_FALSE(w.AnyObject(kPanel).child(2)->activeSelf());

    w.Tap("BotonOpciones");
    w.Wait(2.0);
    EXPECT_EQ(w.world().activeSceneName(), kMenu);
    EXPECT_FALSE(w.world().sceneLoadPending());
    EXPECT_FALSE(w.Component<game::TouchButton>("BotonOpciones").botonTocado);
    EXPECT_TRUE(Abierto(w, kPanel, 1));

    // It closes as the panel always does, and then the gear works.
    w.Tap("CanvasDesafioDiario/VentanaInicio/BotonCerrarDesafioDiario");
    w.Wait(0.4);
    EXPECT_EQ(w.ChildrenActive(kPanel, 0, 2), (std::vector<bool>{false, false, false}));
    w.Tap("BotonOpciones");
    EXPECT_TRUE(w.Component<game::TouchButton>("BotonOpciones").botonTocado);
}

// 500 and 499 sit on either side of the price. Only the 1200 row can catch a double payment: one
// leaves 700 and two would leave 200, whereas a player with 500 has nothing left for a second.
INSTANTIATE_TEST_SUITE_P(Menu, NewChallenge,
                         ::testing::Values(Compra{"exactly_500", 500, true},
                                           Compra{"1200_pays_once", 1200, true},
                                           Compra{"499_refused", 499, false},
                                           Compra{"none_refused", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
