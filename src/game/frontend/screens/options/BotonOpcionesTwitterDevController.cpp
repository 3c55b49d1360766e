/*
 * Opens a profile in an app, with a web page to fall back on. A press starts AbrirPerfil, which
 * opens the app link, waits a second and opens the web link if the game has kept the focus.
 * OnFocus runs during that wait and reports through salioDelJuego_, the one piece of state the two
 * share.
 */
#include "game/frontend/screens/options/BotonOpcionesTwitterDevController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "game/frontend/screens/options/PerfilDesarrollador.h"

namespace game {

namespace {
constexpr double kEsperaApp = 1.0;

void Abrir(engine::World& world, std::string_view url) {
    if (auto* opener = world.services().Get<engine::UrlOpener>()) {
        opener->OpenURL(url);
    } else {
        // The view is made into a std::string because + cannot join a literal and a string_view.
        engine::DebugLog("No URL opener: " + std::string(url) + " not opened");
    }
}
}  // namespace

BotonOpcionesTwitterDevController::BotonOpcionesTwitterDevController()
    : TouchButton("BotonTwitterDev",
                  {.sound = TouchButtonForm::Sound::Always, .setsPressedFlag = false}) {}

void BotonOpcionesTwitterDevController::Register() {
    RegisterTouchButton<BotonOpcionesTwitterDevController>(
        "BotonOpcionesTwitterDevController", "TocandoBotonTwitterDev", "BotonTwitterDevTocado");
}

void BotonOpcionesTwitterDevController::OnFocus(bool focused) {
    // An app that opened takes the focus away from the game.
    if (!focused) salioDelJuego_ = true;
}

void BotonOpcionesTwitterDevController::Accion() {
    StartSequence(AbrirPerfil());
}

engine::Sequence BotonOpcionesTwitterDevController::AbrirPerfil() {
    // Cleared before the link is opened: a focus loss from before the press would otherwise count
    // as the app opening, and the web page would not follow.
    salioDelJuego_ = false;
    Abrir(world(), kPerfilApp);
    co_await engine::WaitRealtime(kEsperaApp);
    // If the focus goes at 0.3 s the flag is true here and nothing more opens; if it has not gone
    // by 1.0 s the web page does. Getting the focus back does not clear the flag, so a player who
    // returns within the second is not sent to the web page too.
    if (!salioDelJuego_) Abrir(world(), kPerfilWeb);
    co_await engine::NextFrame();
}

}  // namespace game
