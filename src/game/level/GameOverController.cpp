/*
 * Shows and hides two game-over panels by switching children of the object each controller sits
 * on. Showing runs as a sequence that hands a fixed step table to Revelar; hiding takes effect at
 * once. The first controller also keeps a flag that goes up before its reveal starts and comes
 * down one real second after the hide, and HoleCompletion reads that flag before it opens the
 * panel.
 */
#include "game/level/GameOverController.h"

#include "engine/content/Registry.h"
#include "game/level/PanelReveal.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

// The last step has no wait, so child 4 appears after 4 x 0.1 = 0.4 real seconds and the reveal
// ends with it.
const std::vector<PasoRevelar> kGameOver = {{{0}, 0.1}, {{1}, 0.1}, {{2}, 0.1}, {{3}, 0.1}, {{4}}};
const std::vector<PasoRevelar> kGameOverPractica = {{{0}, 0.1}, {{1}, 0.1},    {{2}, 0.1},
                                                    {{3}, 0.1}, {{4, 5}, 0.1}, {{6, 7}}};

// Both ends are included: 0 to 4 covers five children. An index without a child is skipped.
void Ocultar(engine::GameObject& panel, std::size_t desde, std::size_t hasta) {
    for (std::size_t i = desde; i <= hasta; ++i) {
        if (engine::GameObject* c = panel.child(i)) c->SetActive(false);
    }
}

}  // namespace

void GameOverController::Register() {
    using C = GameOverController;
    engine::Registry::Instance()
        .Type<C>("GameOverController")
        .Field("iniciado", &C::iniciado)
        .Method("IniciarGameOver", &C::IniciarGameOver)
        .Method("QuitarGameOver", &C::QuitarGameOver);
}

void GameOverController::Start() {
    _dm = DataManager::Instance();
}

void GameOverController::IniciarGameOver() {
    // Set before the sequence starts, so a check later in the same frame already finds the panel
    // open.
    iniciado = true;
    if (!_dm) _dm = DataManager::Instance();
    StartSequence(MostrarGameOver());
}

engine::Sequence GameOverController::MostrarGameOver() {
    co_await Revelar(&gameObject(), kGameOver);
    co_await engine::NextFrame();
}

void GameOverController::QuitarGameOver() {
    Ocultar(gameObject(), 0, 4);
    StartSequence(AsignarQuitado());
}

engine::Sequence GameOverController::AsignarQuitado() {
    co_await engine::WaitRealtime(1.0);
    iniciado = false;
}

void GameOverPracticaController::Register() {
    using C = GameOverPracticaController;
    engine::Registry::Instance()
        .Type<C>("GameOverPracticaController")
        .Method("IniciarGameOverPractica", &C::IniciarGameOverPractica)
        .Method("QuitarGameOverPractica", &C::QuitarGameOverPractica);
}

void GameOverPracticaController::Start() {
    _dm = DataManager::Instance();
}

void GameOverPracticaController::IniciarGameOverPractica() {
    if (!_dm) _dm = DataManager::Instance();
    StartSequence(MostrarGameOverPractica());
}

engine::Sequence GameOverPracticaController::MostrarGameOverPractica() {
    co_await Revelar(&gameObject(), kGameOverPractica);
}

void GameOverPracticaController::QuitarGameOverPractica() {
    Ocultar(gameObject(), 0, 7);
}

}  // namespace game
