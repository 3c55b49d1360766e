#include "game/level/GameOverController.h"

#include "engine/content/Registry.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

void Mostrar(engine::GameObject& panel, std::size_t hijo) {
    if (engine::GameObject* c = panel.child(hijo)) c->SetActive(true);
}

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
    iniciado = true;
    if (!_dm) _dm = DataManager::Instance();
    StartSequence(MostrarGameOver());
}

engine::Sequence GameOverController::MostrarGameOver() {
    for (std::size_t i = 0; i < 4; ++i) {
        Mostrar(gameObject(), i);
        co_await engine::WaitRealtime(0.1);
    }
    Mostrar(gameObject(), 4);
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
    for (std::size_t i = 0; i < 4; ++i) {
        Mostrar(gameObject(), i);
        co_await engine::WaitRealtime(0.1);
    }
    Mostrar(gameObject(), 4);
    Mostrar(gameObject(), 5);
    co_await engine::WaitRealtime(0.1);
    Mostrar(gameObject(), 6);
    Mostrar(gameObject(), 7);
}

void GameOverPracticaController::QuitarGameOverPractica() {
    Ocultar(gameObject(), 0, 7);
}

}  // namespace game
