/*
 * Turns the end of a shot into what the player sees next. Awake registers this object with the
 * ball as its reports receiver; HoyoHecho and UltimaBolaParada then start the two flows. A made
 * hole is scored, celebrated and stored, and leads to the next part or, after the last part, to
 * one of three end panels chosen by the ball's challenge flags. A last ball at rest restarts the
 * world or opens the game-over panel. The world and challenge panels pass a completion to their
 * counting block, which calls back here to show the way on.
 */
#include "game/level/HoleCompletion.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/gfx/ParticleBurst.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Text.h"
#include "game/career/RangosController.h"
#include "game/level/BarraNivel.h"
#include "game/level/CompruebaPuntuacionController.h"
#include "game/level/CompruebaRangoController.h"
#include "game/level/GameControl.h"
#include "game/level/GameOverController.h"
#include "game/level/PanelReveal.h"
#include "game/level/ScoreTable.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

// How the end panels come in: children and the real seconds after each step.
const std::vector<PasoRevelar> kMundoCompletado = {{{0}, 0.25}, {{1}, 0.2}, {{2}, 0.5}, {{3}}};
// Counted from the start, child 0 shows at 0, child 1 at 0.25, child 2 at 0.75, children 3 and 4
// together at 1.25, and 5 and 6 at 1.35 seconds.
const std::vector<PasoRevelar> kPracticaCompletada = {
    {{0}, 0.25}, {{1}, 0.5}, {{2}, 0.5}, {{3, 4}, 0.1}, {{5, 6}}};

void Activar(engine::GameObject* panel, std::size_t hijo, bool activo = true) {
    if (engine::GameObject* c = panel ? panel->child(hijo) : nullptr) c->SetActive(activo);
}

// Writes the name of rank `indice` into the rank text (child 7) and shows it; a rank past the
// names writes nothing and shows nothing.
void MostrarRango(engine::World& world, engine::GameObject* panel, int indice) {
    auto* names = world.FindObjectOfType<RangosController>();
    engine::GameObject* rankText = panel ? panel->child(7) : nullptr;
    if (!names || !rankText) return;
    const std::string nombre = names->Nombre(indice);
    if (nombre.empty()) {
        engine::DebugLog("No rank name for rank " + std::to_string(indice));
        return;
    }
    if (auto* text = rankText->GetComponentInChildren<engine::Text>(true))
        text->Show(engine::TextKey{nombre});
    rankText->SetActive(true);
}

}  // namespace

void HoleCompletion::Register() {
    engine::Registry::Instance()
        .Type<HoleCompletion>("HoleCompletion")
        .Method("IniciarContinuarMundoCompletado", &HoleCompletion::IniciarContinuarMundoCompletado)
        .Method("MostrarBotonSiguienteDesafio", &HoleCompletion::MostrarBotonSiguienteDesafio);
}

void HoleCompletion::Awake() {
    ball_ = gameObject().GetComponent<Ball>();
    if (ball_) ball_->AsignarReports(this);
}

void HoleCompletion::Start() {
    level_ = FindObjectOfType<GameControl>();
    if (engine::GameObject* hud = Find("CanvasHud"))
        textoSinBolas_ = hud->FindChild("TextoSinBolas");
}

void HoleCompletion::OnDestroy() {
    // The ball holds a plain pointer to this object, so it is cleared before the object goes.
    if (ball_) ball_->AsignarReports(nullptr);
}

// The sequences ask again after their waits instead of keeping the pointer, since a scene change
// may have destroyed the controller in between.
GameControl* HoleCompletion::Level() const {
    return level_ && !level_->gameObject().destroyed() ? level_ : nullptr;
}

void HoleCompletion::HoyoHecho() {
    StartSequence(IniciarAnimacionCompletado());
}

void HoleCompletion::UltimaBolaParada() {
    GameControl* level = Level();
    if (!level) return;
    // Running out on the first hole restarts the world; from index 2 on, the game-over panel opens
    // instead.
    if (level->index <= 1.0f) {
        // The check repeats while the ball lies there; one restart is enough.
        if (!reiniciando_) StartSequence(SinBolasReiniciarMundo());
        reiniciando_ = true;
        return;
    }
    // The daily challenge's practice has no game-over panel of its own to open here.
    if (ball_ && ball_->desafioDiario && ball_->desafioDiarioPractica) return;
    // This report repeats too, so DevuelveIniciado keeps an open panel from being opened again.
    if (auto* gameOver = FindObjectOfType<GameOverController>();
        gameOver && !gameOver->DevuelveIniciado())
        gameOver->IniciarGameOver();
}

engine::Sequence HoleCompletion::SinBolasReiniciarMundo() {
    if (textoSinBolas_) {
        textoSinBolas_->SetActive(true);
        co_await engine::WaitRealtime(1.0);
    }
    if (GameControl* level = Level()) level->ReiniciarMundo();
}

// The order matters: the score is computed from the ball's shots first, its display and
// celebration run during score.espera, and only then is it stored and the scene changed. Leaving
// earlier would cut the celebration short and lose the record.
engine::Sequence HoleCompletion::IniciarAnimacionCompletado() {
    co_await engine::WaitRealtime(0.35);
    if (engine::GameObject* burst = Find("ExplosionParticulasHoyo")) {
        if (auto* particles = burst->GetComponent<engine::ParticleBurst>()) particles->Play();
        if (auto* sound = burst->GetComponent<engine::AudioSource>()) sound->Play();
    }
    DataManager* store = DataManager::Instance();
    if (store && !store->primerNivelCompletado) store->AsignarPrimerNivelCompletado(true);
    const int tiros = ball_ ? ball_->DevuelveTiros() : 0;
    const int tirosMax = ball_ ? ball_->DevuelveTirosMax() : 0;
    const Puntuacion score = CalcularPuntuacion(tiros, tirosMax);
    // A negative indice means there is no name to show; valor is still stored further down.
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
        if (ball_) ball_->StartSequence(ball_->EnfocarPlayer());
    }
    // Both values must match: valor -1 with any other indice does not add to the hole-in-one
    // count.
    if (score.valor == -1 && score.indice == 0 && store) store->SumarHolesInOne(1);
    co_await engine::WaitRealtime(score.espera);
    GameControl* level = Level();
    if (store && level) store->AsignarPuntuacion(level->parte, score.valor);
    // A level with a single part stops here, with its score stored but no next hole and no end
    // panel.
    if (!level || level->numeroPartes <= 1) co_return;
    // With 9 parts, part 3 goes on to the next level, while part 9 falls through to the end
    // panels.
    if (level->parte < level->numeroPartes) {
        co_await engine::WaitRealtime(0.15);
        if (GameControl* again = Level()) again->SiguienteNivel();
        co_return;
    }
    const bool desafio = ball_ && ball_->desafioDiario;
    if (!desafio) {
        StartSequence(IniciarMundoCompletado());
    } else if (ball_->desafioDiarioPractica) {
        StartSequence(IniciarPracticaCompletada());
    } else {
        StartSequence(IniciarDesafioCompletado());
    }
}

engine::Sequence HoleCompletion::IniciarMundoCompletado() {
    engine::GameObject* panel = Find("CanvasLevelComplete");
    if (!panel) co_return;
    panelFinal_ = true;
    GameControl* level = Level();
    DataManager* store = DataManager::Instance();
    // The stored world only goes up: with 2 stored, finishing world 3 stores 3 and reports level
    // 4, while replaying world 1 changes nothing and sends no event.
    if (level && store && store->DevuelveMundo() < level->world) {
        if (auto* analytics = world().services().Get<engine::Analytics>())
            analytics->CustomEvent("Nivel", {{"level", level->world + 1}});
        store->AsignarMundo(level->world);
    }
    // The panel's level bar counts the experience once it shows, and hands the way on back.
    if (auto* bar = panel->GetComponentInChildren<BarraNivelLevelComplete>(true))
        bar->AlAsignarExperiencia(
            engine::Completion(*this, [this] { IniciarContinuarMundoCompletado(); }));
    co_await Revelar(panel, kMundoCompletado);
    level = Level();
    // The rank is likewise only raised: with numeroRango 2, a player at rank 1 moves to 2 and one
    // at rank 3 keeps it. The flag ascendido_ remembers the promotion for
    // ContinuarMundoCompletado, which could no longer tell from the store, as the new rank is
    // already written.
    if (level && store && level->ascensoRango && store->DevuelveRango() < level->numeroRango) {
        co_await engine::WaitRealtime(0.75);
        store->AsignarRango(level->numeroRango);
        ascendido_ = true;
        MostrarRango(world(), panel, store->DevuelveRango());
        co_await engine::WaitRealtime(0.5);
    } else {
        co_await engine::WaitRealtime(0.5);
    }
    for (std::size_t hijo : {4, 5, 6})
        Activar(panel, hijo);
}

void HoleCompletion::IniciarContinuarMundoCompletado() {
    StartSequence(ContinuarMundoCompletado());
}

// Runs when the level bar reports back. It may overlap the end of IniciarMundoCompletado, and both
// activate children 4 to 6; activating them twice leaves the same result.
engine::Sequence HoleCompletion::ContinuarMundoCompletado() {
    co_await engine::WaitRealtime(0.25);
    engine::GameObject* panel = Find("CanvasLevelComplete");
    if (!panel) {
        co_await engine::NextFrame();
        co_return;
    }
    GameControl* level = Level();
    DataManager* store = DataManager::Instance();
    // Shown again once the experience is counted, with the rank the menu and the save hold:
    // not the one after it, and not at all when this world promoted no one.
    if (level && level->ascensoRango && store && ascendido_)
        MostrarRango(world(), panel, store->DevuelveRango());
    co_await engine::WaitRealtime(0.25);
    for (std::size_t hijo : {4, 5, 6})
        Activar(panel, hijo);
    co_await engine::NextFrame();
}

engine::Sequence HoleCompletion::IniciarDesafioCompletado() {
    engine::GameObject* panel = Find("CanvasChallengeComplete");
    if (!panel) co_return;
    panelFinal_ = true;
    // The rank block on child 1 is activated before its count is started. The count takes at least
    // 1.6 seconds, while children 2 and 3 follow after 0.35 and 0.6, so the button on child 4
    // comes last.
    Activar(panel, 0);
    co_await engine::WaitRealtime(0.25);
    Activar(panel, 1);
    if (engine::GameObject* block = panel->child(1)) {
        if (auto* rank = block->GetComponent<CompruebaRangoController>())
            rank->IniciarRangoDesafioCompleto(
                engine::Completion(*this, [this] { MostrarBotonSiguienteDesafio(); }));
    }
    co_await engine::WaitRealtime(0.35);
    Activar(panel, 2);
    co_await engine::WaitRealtime(0.25);
    Activar(panel, 3);
}

// Finds the panel again because the call comes later, from the rank block; if the panel is gone,
// Activar does nothing.
void HoleCompletion::MostrarBotonSiguienteDesafio() {
    Activar(Find("CanvasChallengeComplete"), 4);
}

engine::Sequence HoleCompletion::IniciarPracticaCompletada() {
    engine::GameObject* panel = Find("CanvasPracticeComplete");
    if (!panel) co_return;
    panelFinal_ = true;
    co_await Revelar(panel, kPracticaCompletada);
}

}  // namespace game
