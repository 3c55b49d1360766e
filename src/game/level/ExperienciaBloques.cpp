/*
 * Adds up the experience for an end panel and reveals it line by line before the level bar counts
 * it. Each Start looks up its line objects first, since the shared scoring step writes into one of
 * them, and then starts the timed reveal. World complete adds an amount that depends on
 * difficulty, whereas game over passes on the scores alone.
 */
#include "game/level/ExperienciaBloques.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/ui/Text.h"
#include "game/career/CareerRules.h"
#include "game/level/BarraNivel.h"
#include "game/level/GameControl.h"
#include "game/level/PanelLines.h"

namespace game {

void ExperienciaLevelComplete::Register() {
    using C = ExperienciaLevelComplete;
    engine::Registry::Instance()
        .Type<C>("ExperienciaLevelComplete")
        .Field<int>("cantidadExpScores", &C::cantidadExpScores)
        .Field("cantidadExpCampo", &C::cantidadExpCampo);
}

void ExperienciaLevelComplete::Start() {
    _expScores = gameObject().child(0);
    _expCampo = gameObject().child(1);
    _nivel = gameObject().child(2);
    AsignarExpPuntuaciones();
    if (auto* level = FindObjectOfType<GameControl>()) {
        // The base of 100 is adjusted by the level's difficulty. Without a GameControl the field
        // keeps its present value and its line is not rewritten.
        cantidadExpCampo = career::PorDificultad(level->dificultad, 100);
        EscribirLinea(_expCampo, "+" + std::to_string(cantidadExpCampo) + " XP");
    }
    StartSequence(MostrarExperienciaNivel());
}

void ExperienciaBloque::AsignarExpPuntuaciones() {
    DataManager* store = DataManager::Instance();
    if (!store) return;
    _puntuaciones = &store->DevuelvePuntuaciones();
    // Adds to the field instead of replacing it, so a value set beforehand counts as a starting
    // amount and a second call would count the scores twice.
    cantidadExpScores += career::SumaRecompensas(*_puntuaciones);
    EscribirLinea(_expScores, "+" + std::to_string(cantidadExpScores) + " XP");
}

// The lines appear at about 0, 0.25 and 0.75 s, and the bar starts at 0.95 s. Scores of 60 and a
// field amount of 100 reach it as one sum of 160.
engine::Sequence ExperienciaLevelComplete::MostrarExperienciaNivel() {
    MostrarLinea(_expScores);
    co_await engine::WaitRealtime(0.25);
    MostrarLinea(_expCampo);
    co_await engine::WaitRealtime(0.5);
    MostrarLinea(_nivel);
    co_await engine::WaitRealtime(0.2);
    if (auto* bar = FindObjectOfType<BarraNivelLevelComplete>())
        bar->CompruebaSumarExperiencia(static_cast<float>(cantidadExpScores + cantidadExpCampo));
}

void ExperienciaGameOver::Register() {
    engine::Registry::Instance()
        .Type<ExperienciaGameOver>("ExperienciaGameOver")
        .Field<int>("cantidadExpScores", &ExperienciaGameOver::cantidadExpScores);
}

void ExperienciaGameOver::Start() {
    _expScores = gameObject().child(0);
    _nivel = gameObject().child(1);
    AsignarExpPuntuaciones();
    StartSequence(MostrarExperienciaNivel());
}

// Lines appear at about 0.5 and 1 s; the bar starts at 1.5 s, after its level line is shown.
engine::Sequence ExperienciaGameOver::MostrarExperienciaNivel() {
    co_await engine::WaitRealtime(0.5);
    MostrarLinea(_expScores);
    co_await engine::WaitRealtime(0.5);
    MostrarLinea(_nivel);
    co_await engine::WaitRealtime(0.5);
    if (auto* bar = FindObjectOfType<BarraNivelGameOver>())
        bar->CompruebaSumarExperiencia(static_cast<float>(cantidadExpScores));
}

}  // namespace game
