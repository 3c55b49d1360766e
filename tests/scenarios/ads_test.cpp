// The ad service with the scripted network, as a player meets it: nothing is asked of the
// network before the consent screen is answered, the answer decides the consent metadata and
// the requests, and the free-coins offer pays 50 coins (and the new chance) once for a video
// watched to its reward, nothing for one closed early, and is dimmed while no video is ready,
// the network being asked again after a failed load.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ColorTarget.h"
#include "engine/platform/ScriptedAdNetwork.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/screens/offers/BotonMonedasPubliController.h"
#include "game/services/AdsScript.h"
#include "game/state/DataManager.h"
#include "support/HeadlessGame.h"

namespace {

using scenario::HeadlessGame;
using Extras = std::map<std::string, std::string>;

// Takes the ad network out of the world's services as its scripted kind. A missing service and one
// of another type both make the cast give null, and the throw then fails the test with a message
// before a null is dereferenced.
engine::ScriptedAdNetwork& Network(engine::World& world) {
    auto* network =
        dynamic_cast<engine::ScriptedAdNetwork*>(world.services().Get<engine::AdNetwork>());
    if (!network) throw std::runtime_error("no scripted ad network");
    return *network;
}

// One answer to the consent screen: the button to tap, the gdpr.consent value the network must be
// given, and the exact extras its first request must carry.
struct Respuesta {
    const char* boton;
    bool gdprConsent;
    Extras extras;
};
// GoogleTest finds this by its name and argument type and uses it to print a failing case, for
// instance "ButtonRechazar, gdpr.consent false, npa=1".
void PrintTo(const Respuesta& r, std::ostream* os) {
    *os << r.boton << ", gdpr.consent " << (r.gdprConsent ? "true" : "false");
    for (const auto& [key, value] : r.extras)
        *os << ", " << key << "=" << value;
}

class AdsConsent : public testing::TestWithParam<Respuesta> {};

TEST_P(AdsConsent, NothingIsAskedBeforeTheAnswerAndTheAnswerDecidesTheRequests) {
    scenario::HeadlessGame game;
    game.Start("Inicio");
    game.Wait(3.6);
    engine::ScriptedAdNetwork& network = Network(game.world());
    // Both counts are read while the question is still open. Checked only after the tap, a start
    // made too early could not be told from one the answer caused.
    EXPECT_EQ(network.initializations, 0);
    EXPECT_TRUE(network.requests.empty());
    game.Tap(std::string("CanvasConsent/Ventana/") + GetParam().boton);
    game.Wait(0.2);
    EXPECT_EQ(network.initializations, 1);
    EXPECT_TRUE(network.pauseOnBackground);
    EXPECT_EQ(
        network.consent,
        (std::vector<std::pair<std::string, bool>>{{"gdpr.consent", GetParam().gdprConsent}}));
    // An assertion that stops the test, because the next line indexes the first request.
    ASSERT_EQ(network.requests.size(), 1u);
    EXPECT_EQ(network.requests[0].extras, GetParam().extras);
    EXPECT_TRUE(game.Logged("INICIALIZA ADS"));
    EXPECT_TRUE(game.Logged("HandleRewardedAdLoaded event received"));
    ASSERT_TRUE(game.RunUntil([&] { return game.sceneName() == "MenuPrincipal"; }, 5.0));
    EXPECT_TRUE(game::AdsScript::Instance()->RewardedVideoCargado())
        << "the service and its video live on in the menu";
}

INSTANTIATE_TEST_SUITE_P(Respuestas, AdsConsent,
                         testing::Values(Respuesta{"ButtonAceptar", true, {}},
                                         Respuesta{"ButtonRechazar", false, {{"npa", "1"}}}),
                         [](const testing::TestParamInfo<Respuesta>& info) {
                             // The button's name becomes the end of the test's name, so it may
                             // hold only letters, digits and underscores and must differ between
                             // cases.
                             return std::string(info.param.boton);
                         });

constexpr const char* kBoton = "CanvasOfertas/MonedasGratis/Oferta/BotonMonedasPubli";
constexpr const char* kRecepcion = "CanvasOfertas/MonedasGratis/Recepcion";

// A player who answered the consent screen before: the ad service starts on the first frame
// of the start scene, and the offers' scene is loaded once its video is in.
class Ofertas {
  public:
    // The order matters: the script is set after the start scene is loaded but before a frame
    // runs, so the first load already follows it. The service and its video are noted before the
    // offers' scene replaces the start scene, which lets a test tell whether they outlived the
    // change.
    explicit Ofertas(engine::AdScript script, std::string preferences = R"({"ints":
            {"primeraVez": 1, "primeraVezConsent": 1, "Consent": 1}})")
        : w(Options(std::move(preferences))) {
        w.Start("Inicio");
        Network(w.world()).SetScript(script);
        w.Frames(2);
        servicio = game::AdsScript::Instance();
        video = servicio ? servicio->rewardedAd.get() : nullptr;
        w.world().LoadScene("AnunciosFixture");
        w.Frames(2);
    }
    static HeadlessGame::Setup Options(std::string preferences) {
        HeadlessGame::Setup options;
        // The text is captured by value because the returned setup runs this function after the
        // parameter is gone.
        options.prepareData = [preferences](const std::filesystem::path& folder) {
            std::ofstream(folder / "preferences.json") << preferences;
        };
        return options;
    }
    engine::ScriptedAdNetwork& network() { return Network(w.world()); }
    game::BotonMonedasPubliController& boton() {
        return w.Component<game::BotonMonedasPubliController>(kBoton);
    }
    int Monedas() { return w.Only<game::DataManager>().DevuelveMonedas(); }
    float Alpha() { return w.Component<engine::Image>(std::string(kBoton) + "/Imagen").color.a; }

    HeadlessGame w;
    game::AdsScript* servicio = nullptr;
    // Kept without ownership and only compared by address with the service's current video, since
    // the service replaces its video after a close or a new answer.
    engine::RewardedAd* video = nullptr;
};

TEST(AdsOfertas, ASecondServiceRemovesItselfAndTheFirstKeepsItsLoadedVideo) {
    Ofertas o(engine::AdScript::Reward);
    ASSERT_EQ(o.w.world().activeSceneName(), "AnunciosFixture");
    // The offers' scene must leave one service, the same object as before, with no further start
    // or request: both counts stay at 1.
    EXPECT_EQ(o.w.world().FindObjectsOfType<game::AdsScript>().size(), 1u);
    EXPECT_EQ(game::AdsScript::Instance(), o.servicio);
    EXPECT_EQ(o.servicio->rewardedAd.get(), o.video);
    EXPECT_TRUE(o.servicio->RewardedVideoCargado());
    EXPECT_EQ(o.network().requests.size(), 1u);
    EXPECT_EQ(o.network().initializations, 1);
}

TEST(AdsOfertas, AVideoWatchedToItsRewardGivesTheNewChanceAndFiftyCoinsOnce) {
    Ofertas o(engine::AdScript::Reward);
    const int antes = o.Monedas();
    EXPECT_EQ(o.Alpha(), 1.0f);
    o.w.Tap(kBoton);
    o.w.Frame();  // the network's events reach the service
    EXPECT_TRUE(o.w.Only<game::DataManager>().DevuelveBotonNuevaOportunidadUtilizado());
    EXPECT_TRUE(o.w.AnyObject(kRecepcion).activeSelf()) << "the coins fly in";
    // Time for the coins to land; the balance is compared only after it.
    o.w.Wait(3.0);
    EXPECT_EQ(o.Monedas(), antes + 50);
    EXPECT_FLOAT_EQ(o.Alpha(), 0.4f);
    EXPECT_TRUE(o.boton().bloqueado);
    // One request from the start and one after the video closed.
    EXPECT_EQ(o.network().requests.size(), 2u) << "the next video loads after the close";

    // The button is locked after paying, so this tap must change neither the number of shows nor
    // the balance, even though a second video was requested.
    o.w.Tap(kBoton);
    o.w.Wait(3.0);
    EXPECT_EQ(o.network().shows, 1) << "one visit, one video";
    EXPECT_EQ(o.Monedas(), antes + 50);
}

TEST(AdsOfertas, AVideoClosedEarlyGivesNothingAndTheNextOneLoads) {
    Ofertas o(engine::AdScript::CloseEarly);
    const int antes = o.Monedas();
    o.w.Tap(kBoton);
    o.w.Wait(3.0);
    EXPECT_EQ(o.network().shows, 1);
    EXPECT_EQ(o.Monedas(), antes);
    EXPECT_FALSE(o.w.Only<game::DataManager>().DevuelveBotonNuevaOportunidadUtilizado());
    EXPECT_FALSE(o.w.AnyObject(kRecepcion).activeSelf());
    EXPECT_EQ(o.network().requests.size(), 2u);
    // A video serves one showing: even when closed early, it gives way to a newly loaded object.
    EXPECT_NE(o.servicio->rewardedAd.get(), o.video);
    EXPECT_TRUE(o.servicio->RewardedVideoCargado());
    EXPECT_TRUE(o.boton().botonTocado) << "pressed until the scene comes again";
}

// Every graphic of the offer that dims with it: the button, its icon and label, the badge.
constexpr const char* kGraficos[] = {
    "CanvasOfertas/MonedasGratis/Oferta/BotonMonedasPubli/Imagen",
    "CanvasOfertas/MonedasGratis/Oferta/BotonMonedasPubli/Imagen/Video",
    "CanvasOfertas/MonedasGratis/Oferta/BotonMonedasPubli/Imagen/Cantidad",
    "CanvasOfertas/MonedasGratis/Gratis",
    "CanvasOfertas/MonedasGratis/Gratis/Texto",
};

// Checks the alpha of each graphic in the list: 1 for an offer that can be taken, 0.4 for a dimmed
// one.
void ExpectOfferAlpha(Ofertas& o, float alpha) {
    for (const char* path : kGraficos) {
        engine::GameObject& g = o.w.AnyObject(path);
        // An object's Image is preferred and its Text is the fallback. The cast gives both
        // branches of the conditional one common type, ColorTarget.
        auto* c = g.GetComponent<engine::Image>()
                      ? static_cast<engine::ColorTarget*>(g.GetComponent<engine::Image>())
                      : g.GetComponent<engine::Text>();
        // A graphic with neither component ends this helper only, not the calling test, and the
        // paths after it go unchecked.
        ASSERT_NE(c, nullptr) << path;
        EXPECT_FLOAT_EQ(c->GetColor().a, alpha) << path;
    }
}

TEST(AdsOfertas, AFailedLoadDimsTheWholeOfferAndTheNetworkIsAskedAgainAfterAGrowingPause) {
    Ofertas o(engine::AdScript::LoadFails);
    EXPECT_FALSE(o.servicio->RewardedVideoCargado());
    ExpectOfferAlpha(o, 0.4f);
    EXPECT_TRUE(o.boton().bloqueado);
    o.w.Tap(kBoton);
    o.w.Wait(2.0);
    EXPECT_EQ(o.network().shows, 0);
    EXPECT_EQ(o.network().requests.size(), 1u);

    // Asked again 10 s after the failure, then 20 s after the next one.
    o.w.Wait(8.5);
    // Counting from the first failure, about 10.5 s have passed, so the try at 10 s is in. The
    // next is due at 30 s: still absent at 29.5 s, present at 31 s.
    EXPECT_EQ(o.network().requests.size(), 2u);
    o.w.Wait(19.0);
    EXPECT_EQ(o.network().requests.size(), 2u);
    o.w.Wait(1.5);
    EXPECT_EQ(o.network().requests.size(), 3u);
    ExpectOfferAlpha(o, 0.4f);

    // The network fills again: the next try loads a video and the offer comes to life.
    o.network().SetScript(engine::AdScript::Reward);
    // The third failure, near 30 s, sets a pause of 40 s, so the fourth try comes near 70 s and
    // this wait ends near 72 s.
    o.w.Wait(41.0);
    ASSERT_EQ(o.network().requests.size(), 4u);
    EXPECT_TRUE(o.servicio->RewardedVideoCargado());
    EXPECT_DOUBLE_EQ(o.servicio->PausaReintento(), 10.0) << "a filled load starts the pause over";
    ExpectOfferAlpha(o, 1.0f);
    EXPECT_FALSE(o.boton().bloqueado);
    const int antes = o.Monedas();
    o.w.Tap(kBoton);
    o.w.Wait(3.0);
    EXPECT_EQ(o.network().shows, 1);
    EXPECT_EQ(o.Monedas(), antes + 50);
    ExpectOfferAlpha(o, 0.4f);
    o.w.Wait(3.0);
    ExpectOfferAlpha(o, 0.4f);  // paid once: the next loaded video does not revive it
}

TEST(AdsOfertas, ThePauseBetweenTriesDoublesUpToFiveMinutes) {
    Ofertas o(engine::AdScript::LoadFails);
    // Tries after 10, 20, 40, 80, 160, 300 and again 300 s.
    for (double pausa : {10.0, 20.0, 40.0, 80.0, 160.0, 300.0, 300.0}) {
        // The count is taken afresh for each pause. The extra half seconds add up to about 3.5 s
        // over the seven tries, less than any pause, so each wait holds exactly one try. After 160
        // s, doubling would give 320 s, but the limit holds it at 300 s.
        const std::size_t antes = o.network().requests.size();
        o.w.Wait(pausa + 0.5);
        EXPECT_EQ(o.network().requests.size(), antes + 1) << pausa;
        o.w.Frames(2);
    }
}

TEST(AdsOfertas, AConsentThatIsNoAnswerPassesNoMetadataAndAsksForNonPersonalisedAds) {
    Ofertas o(engine::AdScript::Reward,
              R"({"ints": {"primeraVez": 1, "primeraVezConsent": 1, "Consent": -3}})");
    // Unlike a refusal, which passes gdpr.consent as false, a stored value of -3 passes nothing at
    // all, yet the request still goes out with npa set to 1.
    EXPECT_TRUE(o.network().consent.empty());
    ASSERT_EQ(o.network().requests.size(), 1u);
    EXPECT_EQ(o.network().requests[0].extras, (Extras{{"npa", "1"}}));
}

TEST(AdsOfertas, AnsweringAgainFromTheOptionsRestartsTheNetworkAndStaysThere) {
    Ofertas o(engine::AdScript::Reward);
    o.w.world().LoadScene("MenuOpciones");
    o.w.Frames(2);
    o.w.Tap("CanvasOpciones/BotonPrivacyPolicy");
    o.w.Tap("CanvasConsent/Ventana/ButtonAceptar");
    o.w.Wait(0.3);
    EXPECT_EQ(o.network().initializations, 2);
    // The network's list keeps the metadata of both starts in order: false from the stored answer
    // of 1, then true from the button just tapped.
    EXPECT_EQ(o.network().consent, (std::vector<std::pair<std::string, bool>>{
                                       {"gdpr.consent", false}, {"gdpr.consent", true}}));
    ASSERT_EQ(o.network().requests.size(), 2u);
    EXPECT_EQ(o.network().requests[1].extras, Extras{});
    EXPECT_NE(o.servicio->rewardedAd.get(), o.video) << "a new video replaces the loaded one";
    // On the start scene an answer leads on to the main menu; the wait gives such a change time to
    // show here, where the options must stay open.
    o.w.Wait(3.0);
    EXPECT_EQ(o.w.world().activeSceneName(), "MenuOpciones");
}

}  // namespace
