// The options scene as a player uses it, taps on the real buttons by name: the sound switch
// (all sound, kept across a restart), the language flag, the credits, the consent screen
// shown again, the studio's profile link and the way back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/screens/options/PerfilDesarrollador.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;

constexpr const char* kMusica = "CanvasOpciones/BotonMusica";
constexpr const char* kIdioma = "CanvasOpciones/BotonCambiarIdioma";
constexpr const char* kBandera = "CanvasOpciones/BotonCambiarIdioma/Fondo/Bandera";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which `Opciones`
// would then take as no saved preferences.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The options scene on a data folder that starts with `preferences` (the file's text, or
// nothing), one frame in.
class Opciones {
  public:
    // The recording opener goes in after the scene has started but before the first frame and
    // before a test can tap, so the link tests can read what was asked of it.
    explicit Opciones(std::string preferences = "") : w(Options(preferences)) {
        w.Start("MenuOpciones");
        w.world().services().Set<engine::UrlOpener>(opener);
        w.Frame();
    }
    // Static because the constructor calls it to build `w`, before that member exists. Without
    // text no hook is set and the game starts with no preferences file from here.
    static HeadlessGame::Setup Options(const std::string& preferences) {
        HeadlessGame::Setup options;
        if (!preferences.empty()) {
            // The text is captured by value, so the hook doesn't depend on the caller's string
            // still being alive when it runs.
            options.prepareData = [preferences](const std::filesystem::path& folder) {
                // The stream is a temporary: it is flushed and closed at the end of this
                // statement, so the file is complete when the hook returns.
                std::ofstream(folder / "preferences.json") << preferences;
            };
        }
        return options;
    }
    int Pref(const char* key) {
        return w.world().services().Get<engine::Preferences>()->GetInt(key);
    }
    std::string PreferencesFile() { return ReadText(w.dataFolder() / "preferences.json"); }
    float Volume() { return engine::AudioListener::Volume(w.world()); }
    // The switch shows its state through the alpha of its background: 1 with sound, 0.5 when
    // silenced.
    float MusicaAlpha() {
        return w.Component<engine::Image>(std::string(kMusica) + "/Fondo").color.a;
    }
    std::string Bandera() { return w.Component<engine::Image>(kBandera).sprite; }
    std::string Texto(const std::string& path) { return w.Component<engine::Text>(path).text; }
    // The title on screen, a button's label, and the credits' title in their hidden panel.
    std::vector<std::string> Textos() {
        return {Texto("CanvasOpciones/Titulo"), Texto("CanvasOpciones/BotonMusica/Etiqueta"),
                Texto("CanvasCreditos/Ventana/Titulo")};
    }

    // Declared before `w`, so it is built first and destroyed after the game that uses it.
    std::shared_ptr<engine::RecordingUrlOpener> opener =
        std::make_shared<engine::RecordingUrlOpener>();
    HeadlessGame w;
};

TEST(Opciones, TheSoundSwitchSilencesAllSoundAndSurvivesARestart) {
    std::string guardadas;
    {
        Opciones o;
        EXPECT_EQ(o.Volume(), 1.0f);
        EXPECT_EQ(o.MusicaAlpha(), 1.0f);
        o.w.Tap(kMusica);
        EXPECT_EQ(o.Volume(), 0.0f) << "the global volume: music and effects alike";
        // The stored number runs against its key's name: 1 goes with volume 0, and the second tap
        // further down stores 0 with volume 1.
        EXPECT_EQ(o.Pref("musicaActivada"), 1);
        EXPECT_EQ(o.MusicaAlpha(), 0.5f);
        // Read while the game is still running, so the tap itself must have put the choice on
        // disk; a save made at shutdown would come too late for this copy.
        guardadas = o.PreferencesFile();
    }
    // The restart is a second game whose data folder starts with the first one's file. The inner
    // block has already destroyed the first game, so the two don't overlap.
    Opciones reiniciado(guardadas);
    EXPECT_EQ(reiniciado.Volume(), 0.0f);
    EXPECT_EQ(reiniciado.MusicaAlpha(), 0.5f);
    reiniciado.w.Tap(kMusica);
    EXPECT_EQ(reiniciado.Volume(), 1.0f);
    EXPECT_EQ(reiniciado.Pref("musicaActivada"), 0);
    EXPECT_EQ(reiniciado.MusicaAlpha(), 1.0f);
}

// In the order `Textos` returns them: the scene's title, the sound button's label, the title of
// the credits.
const std::vector<std::string> kIngles{"OPTIONS", "SOUND", "SPECIAL THANKS"};
const std::vector<std::string> kEspanol{"OPCIONES", "SONIDO", "AGRADECIMIENTOS"};

// The flag switches every text at once, shown or hidden, and the choice holds after a restart.
TEST(Opciones, TheLanguageFlagTogglesAndSurvivesARestart) {
    std::string guardadas;
    {
        Opciones o;
        EXPECT_EQ(o.Bandera(), "flag_en");
        EXPECT_EQ(o.Textos(), kIngles);
        o.w.Tap(kIdioma);
        // 1 is Spanish and 0 is English, as the tap back after the restart shows.
        EXPECT_EQ(o.Pref("idioma"), 1);
        EXPECT_EQ(o.Bandera(), "flag_es");
        EXPECT_EQ(o.Textos(), kEspanol);
        guardadas = o.PreferencesFile();
    }
    Opciones reiniciado(guardadas);
    EXPECT_EQ(reiniciado.Bandera(), "flag_es");
    EXPECT_EQ(reiniciado.Textos(), kEspanol);
    reiniciado.w.Tap(kIdioma);
    EXPECT_EQ(reiniciado.Pref("idioma"), 0);
    EXPECT_EQ(reiniciado.Bandera(), "flag_en");
    EXPECT_EQ(reiniciado.Textos(), kIngles);
}

// The menu that the way back opens is in the language chosen.
TEST(Opciones, TheMenuAfterTheFlagIsInTheNewLanguage) {
    Opciones o;
    o.w.Tap(kIdioma);
    o.w.Tap("CanvasOpciones/BotonVolverMenuPrincipal");
    // The tap only starts the way back, so the scene's name is polled for up to 5 seconds. The
    // assertion stops the test here if the menu doesn't come, before its texts are looked up.
    ASSERT_TRUE(
        o.w.RunUntil([&] { return o.w.world().activeSceneName() == "MenuPrincipal"; }, 5.0));
    o.w.Frame();
    EXPECT_EQ(o.Texto("CanvasMenu/BotonComenzar/Etiqueta"), "JUGAR");
    EXPECT_EQ(o.Texto("CanvasSeleccionCampo/Ventana/Cinta/Titulo"), "ELIGE UN MUNDO");
}

TEST(Opciones, ALanguageValueTheGameNeverWritesIsLeftAlone) {
    // The file keeps whole numbers under "ints" by key. 40 is neither of the two values that the
    // flag stores, so a tap has nothing to toggle and must leave the number as it is.
    Opciones o(R"({"ints": {"idioma": 40}})");
    // The flag is compared with what it showed at the start, so the test doesn't fix which sprite
    // belongs to such a value.
    const std::string antes = o.Bandera();
    EXPECT_EQ(o.Textos(), kIngles) << "a value the game never writes shows English";
    o.w.Tap(kIdioma);
    o.w.Frame();
    EXPECT_EQ(o.Pref("idioma"), 40);
    EXPECT_EQ(o.Bandera(), antes);
    EXPECT_EQ(o.Textos(), kIngles);
}

TEST(Opciones, TheCreditsOpenAndCloseAsOftenAsThePlayerLikes) {
    Opciones o;
    // The check at the top of the second round also proves that the close button of the first
    // round hid both children again.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(o.w.ChildrenActive("CanvasCreditos", 0, 1), (std::vector<bool>{false, false}));
        o.w.Tap("CanvasOpciones/BotonSpecialThanks");
        EXPECT_EQ(o.w.ChildrenActive("CanvasCreditos", 0, 1), (std::vector<bool>{true, true}));
        o.w.Tap("CanvasCreditos/Ventana/BotonCerrarCreditos");
    }
}

TEST(Opciones, ThePrivacyButtonShowsTheConsentScreenAndAnAnswerStaysInTheOptions) {
    Opciones o;
    o.w.Tap("CanvasOpciones/BotonPrivacyPolicy");
    EXPECT_EQ(o.w.ChildrenActive("CanvasConsent", 0, 1), (std::vector<bool>{true, true}));
    o.w.Tap("CanvasConsent/Ventana/ButtonRechazar");
    o.w.Wait(0.2);
    // Refusing stores 1 and accepting stores 0; a separate key records that the question was
    // answered.
    EXPECT_EQ(o.Pref("Consent"), 1);
    EXPECT_EQ(o.Pref("primeraVezConsent"), 1);
    EXPECT_EQ(o.w.ChildrenActive("CanvasConsent", 0, 1), (std::vector<bool>{false, false}));
    // Long enough for a delayed scene change after the answer to show itself; the player must
    // still be in the options.
    o.w.Wait(3.0);
    EXPECT_EQ(o.w.world().activeSceneName(), "MenuOpciones");

    // Shown again, the screen takes a new answer.
    o.w.Tap("CanvasOpciones/BotonPrivacyPolicy");
    o.w.Tap("CanvasConsent/Ventana/ButtonAceptar");
    o.w.Wait(0.2);
    // The refusal above had left 1, so reading 0 here shows that the second answer replaced the
    // first.
    EXPECT_EQ(o.Pref("Consent"), 0);
}

TEST(Opciones, AChoiceOfTheConsentScreenCountsOnlyWhenReleasedOverIt) {
    Opciones o;
    o.w.Tap("CanvasOpciones/BotonPrivacyPolicy");
    o.w.Press("CanvasConsent/Ventana/ButtonAceptar");
    o.w.Up(o.w.Centre("CanvasConsent/Ventana/Titulo"));  // slid off the button
    o.w.Wait(0.2);
    // Asks whether the key exists, not what it reads: accepting stores 0, so a value of 0 could
    // not be told apart from an accepted answer.
    EXPECT_FALSE(o.w.world().services().Get<engine::Preferences>()->HasInt("Consent"));
    EXPECT_EQ(o.w.ChildrenActive("CanvasConsent", 0, 1), (std::vector<bool>{true, true}));
    // The cancelled press must not have used up the screen: a proper tap on the other button still
    // counts.
    o.w.Tap("CanvasConsent/Ventana/ButtonRechazar");
    o.w.Wait(0.2);
    EXPECT_EQ(o.Pref("Consent"), 1);
}

TEST(Opciones, APanelMissingFromTheSceneIsLoggedAndItsButtonStaysUsable) {
    struct Case {
        const char* panel;
        const char* button;
        std::string line;
    };
    const Case cases[] = {
        {"CanvasCreditos", "CanvasOpciones/BotonSpecialThanks",
         "No CanvasCreditos in the scene: no credits to show"},
        {"CanvasConsent", "CanvasOpciones/BotonPrivacyPolicy",
         "No CanvasConsent in the scene: no consent screen to show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // A new game for each case, so that just the one panel is missing.
        Opciones o;
        o.w.Destroy(c.panel);
        o.w.Frame();
        for (int vez = 0; vez < 2; ++vez) {
            // The log is shared by the whole process and keeps earlier lines. Clearing it before
            // each tap means the line found comes from this tap, and the second round shows that
            // the button wasn't left locked by the first.
            engine::Log::Instance().Clear();
            o.w.Tap(c.button);
            const auto& lines = engine::Log::Instance().Lines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        }
        EXPECT_EQ(o.w.world().activeSceneName(), "MenuOpciones");
    }
}

// One outcome of the profile button: whether the game loses the focus after the tap, and the links
// that must have been opened once the delay is over.
struct Perfil {
    const char* name;
    bool leavesTheGame;  // the app took the focus within the second
    std::vector<std::string> opened;
};
void PrintTo(const Perfil& c, std::ostream* os) {
    *os << c.name << (c.leavesTheGame ? ", the app takes the focus" : ", the game keeps the focus");
}

class OpcionesPerfil : public testing::TestWithParam<Perfil> {};

TEST_P(OpcionesPerfil, TheAppLinkGoesFirstAndTheWebPageASecondLaterUnlessThePlayerLeft) {
    Opciones o;
    o.w.Tap("CanvasOpciones/BotonTwitterDev");
    // The desktop has no such app: its link is refused, as any link outside the allow-list.
    EXPECT_EQ(o.opener->refused, std::vector<std::string>{std::string(game::kPerfilApp)});
    EXPECT_TRUE(o.opener->opened.empty());
    // Focus is lost right after the tap, before the delay has run, as it would be if the app had
    // come to the front.
    if (GetParam().leavesTheGame) o.w.world().NotifyFocus(false);
    // Runs a little past the one-second delay: by now "stays" must have opened the web page, and
    // "leaves" must still have an empty list.
    o.w.Wait(1.1);
    EXPECT_EQ(o.opener->opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Casos, OpcionesPerfil,
                         testing::Values(Perfil{"stays", false, {std::string(game::kPerfilWeb)}},
                                         Perfil{"leaves", true, {}}),
                         [](const testing::TestParamInfo<Perfil>& info) {
                             return std::string(info.param.name);
                         });

TEST(Opciones, TheBackButtonLeadsToTheMenuAndTheMenuButtonBack) {
    Opciones o;
    o.w.Tap("CanvasOpciones/BotonVolverMenuPrincipal");
    o.w.Tap("CanvasOpciones/BotonVolverMenuPrincipal");  // a second press while it loads
    ASSERT_TRUE(
        o.w.RunUntil([&] { return o.w.world().activeSceneName() == "MenuPrincipal"; }, 5.0));
    o.w.Wait(1.0);
    o.w.Tap("BotonOpciones");
    // The options scene must also be reachable again from the menu, so the round trip ends where
    // it began.
    ASSERT_TRUE(o.w.RunUntil([&] { return o.w.world().activeSceneName() == "MenuOpciones"; }, 5.0));
}

}  // namespace
