/*
 * Works out the coins earned, writes them on the panel's lines and pays them into the store when
 * the panel comes up. In both behaviours Start computes the amounts and fills in the text, then
 * starts a sequence that shows the reward and credits those same stored amounts, so the computing
 * must come first. The game-over reward can go on to a second sequence that resets the run and
 * returns to the menu.
 */
#include "game/level/RecompensaGold.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/career/CareerRules.h"
#include "game/career/PagosMonedas.h"
#include "game/level/GameControl.h"
#include "game/level/PanelLines.h"
#include "game/state/RunReset.h"

namespace game {

namespace {

// Credits the store and lets the panel's coin counter, if it shows, count the coins in.
void Acreditar(engine::World& world, int cantidad) {
    if (!DataManager::Instance()) return;
    // The coins are credited while this log text is built, so removing the log line would remove
    // the payment too.
    engine::DebugLog("Coins: " + std::to_string(AcreditarMonedas(world, cantidad)));
}

}  // namespace

void RecompensaGoldLevelComplete::Register() {
    using C = RecompensaGoldLevelComplete;
    engine::Registry::Instance()
        .Type<C>("RecompensaGoldLevelComplete")
        .Field("cantidadGoldScores", &C::cantidadGoldScores)
        .Field("cantidadGoldCampo", &C::cantidadGoldCampo);
}

void RecompensaGoldLevelComplete::Start() {
    _goldScores = gameObject().child(0);
    _goldCampo = gameObject().child(1);
    GameControl* level = FindObjectOfType<GameControl>();
    if (DataManager* store = DataManager::Instance()) {
        _puntuaciones = &store->DevuelvePuntuaciones();
        const int suma = career::SumaRecompensas(*_puntuaciones);
        cantidadGoldScores = level ? career::PorDificultad(level->dificultad, suma) : suma;
        EscribirLinea(_goldScores, "+" + std::to_string(cantidadGoldScores));
    }
    // The world's own coins need only the level controller, so they are worked out even without a
    // store; Acreditar then pays nothing.
    if (level) {
        cantidadGoldCampo = career::PorDificultad(level->dificultad, 100);
        EscribirLinea(_goldCampo, "+" + std::to_string(cantidadGoldCampo));
    }
    StartSequence(MostrarRecompensaGold());
}

engine::Sequence RecompensaGoldLevelComplete::MostrarRecompensaGold() {
    MostrarLinea(_goldScores);
    co_await engine::WaitRealtime(0.25);
    MostrarLinea(_goldCampo);
    Acreditar(world(), cantidadGoldScores + cantidadGoldCampo);
    co_await engine::NextFrame();
}

void RecompensaGoldGameOver::Register() {
    using C = RecompensaGoldGameOver;
    engine::Registry::Instance()
        .Type<C>("RecompensaGoldGameOver")
        .Field("cantidadGoldScores", &C::cantidadGoldScores)
        .Field("volverMenu", &C::volverMenu);
}

void RecompensaGoldGameOver::Start() {
    _goldScores = gameObject().child(0);
    if (DataManager* store = DataManager::Instance()) {
        _puntuaciones = &store->DevuelvePuntuaciones();
        GameControl* level = FindObjectOfType<GameControl>();
        // Null here stands for a scene without a level controller.
        const float* dificultad = level ? &level->dificultad : nullptr;
        cantidadGoldScores = career::MonedasGameOver(*_puntuaciones, dificultad);
        EscribirLinea(_goldScores, "+" + std::to_string(cantidadGoldScores));
    }
    StartSequence(MostrarGold());
}

engine::Sequence RecompensaGoldGameOver::MostrarGold() {
    co_await engine::WaitRealtime(0.5);
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) {
        // From alpha 0 this takes about ten steps of 0.1; a group already at 1 skips the fade and
        // the coins are credited at once.
        while (group->alpha < 1.0f) {
            group->alpha += 0.1f;
            co_await engine::WaitRealtime(0.01);
        }
    }
    Acreditar(world(), cantidadGoldScores);
    if (volverMenu) StartSequence(VolverMenu());
}

engine::Sequence RecompensaGoldGameOver::VolverMenu() {
    co_await engine::WaitRealtime(1.25);
    // The run is reset before the level controller is asked to leave, and also when there is none.
    ReinicioPartida(world());
    if (auto* level = FindObjectOfType<GameControl>()) level->VolverMenu();
}

}  // namespace game
