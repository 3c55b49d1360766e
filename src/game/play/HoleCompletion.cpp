// The hole completion: it runs on the ball once the hole has taken it.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/level/CompruebaPuntuacionController.h"
#include "game/level/GameControl.h"
#include "game/level/ScoreTable.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"

namespace game {

engine::Sequence Ball::IniciarAnimacionCompletado() {
    co_await engine::WaitRealtime(0.35);
    if (engine::GameObject* burst = Find("ExplosionParticulasHoyo")) {
        if (auto* particles = burst->GetComponent<engine::ParticleBurst>()) particles->Play();
        if (auto* sound = burst->GetComponent<engine::AudioSource>()) sound->Play();
    }
    if (DataManager* store = FindObjectOfType<DataManager>();
        store && !store->primerNivelCompletado) {
        store->AsignarPrimerNivelCompletado(true);
    }
    const Puntuacion score = CalcularPuntuacion(tiros, tirosMax);
    if (score.indice >= 0) {
        engine::DebugLog(score.log);
        if (auto* display = FindObjectOfType<CompruebaPuntuacionController>())
            display->IniciarAnimacion(score.indice);
    }
    if (score.celebrar) {
        if (engine::GameObject* golfer = Find("Personaje")) {
            if (auto* anim = golfer->GetComponent<engine::Animator>())
                anim->SetBool("GolpePerfecto", true);
        }
        StartSequence(EnfocarPlayer());
    }
    if (score.valor == -1 && score.indice == 0) {
        if (DataManager* store = FindObjectOfType<DataManager>()) store->SumarHolesInOne(1);
    }
    co_await engine::WaitRealtime(score.espera);
    GameControl* level = FindObjectOfType<GameControl>();
    if (DataManager* store = FindObjectOfType<DataManager>(); store && level) {
        store->AsignarPuntuacion(level->parte, score.valor);
    }
    if (!level || level->numeroPartes <= 1) co_return;
    if (level->parte < level->numeroPartes) {
        co_await engine::WaitRealtime(0.15);
        if (GameControl* again = FindObjectOfType<GameControl>()) again->SiguienteNivel();
    }
    // After the last hole the world, challenge or practice end sequence would start here; the
    // level-end panels are not part of the game yet, so the game stays on this hole.
}

}  // namespace game
