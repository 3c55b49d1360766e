#pragma once

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Completion.h"
#include "game/career/CareerRules.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

// The level bar of an end panel: counts experience into the bar, raises the level when it is
// full (each level +2 shot power), stores each completed step and then lets its panel go on.
// It sits at the level line's child 0 (which shows "LEVEL n"); the line's child 1 shows the
// power, with a highlight at its child 0; the bar's child 2 marks the highest level.
class BarraNivel : public engine::Behaviour {
  public:
    engine::Slider* slider = nullptr;
    int nivel = 1;
    int nivelMaximo = 1;
    int powerPlayer = 20;
    float experiencia = 0.0f;
    float experienciaMaxima = 0.0f;

    void SetMaxExperiencia(float valor);
    void SetExperiencia(float valor);
    // Adds `valor` XP: a plain fill, a level-up (which may chain), or at the highest level
    // nothing; each path ends in the panel's finishing step exactly once.
    void CompruebaSumarExperiencia(float valor);
    // The curve step of the current level added to the bar's maximum; returns the new maximum.
    float AsignarExperienciaMaxima();
    // The count has reached its finishing step.
    bool Terminado() const { return terminado_; }

    void Start() override;

  protected:
    // What the panel does once the experience is counted.
    virtual void PasoFinal() = 0;

  private:
    // The whole count of one amount: level-ups while the bar fills, then the rest.
    engine::Sequence ContarExperiencia(float valor);
    engine::Sequence SumarExperiencia(float valor);
    // Fills the bar and raises the level; `valor` becomes what is left to count.
    engine::Sequence SubirNivel(float& valor);
    // The count-up step: 2 % of a full bar.
    float CantidadSuma() const;
    void EscribirNivel();
    void EscribirPower();
    void MostrarMaximo();

    engine::Text* textoNivel_ = nullptr;
    engine::Text* textoPower_ = nullptr;
    engine::GameObject* brilloPower_ = nullptr;
    bool terminado_ = false;
    void Terminar();
};

// On the world-complete panel: when done, it calls back whoever opened the panel, which shows
// the panel's buttons.
class BarraNivelLevelComplete : public BarraNivel {
  public:
    static void Register();
    // Handed over by the one opening the panel, before the count can end.
    void AlAsignarExperiencia(engine::Completion alAsignar) { alAsignar_ = std::move(alAsignar); }
    void ExperienciaAsignada() { alAsignar_.Complete(); }

  protected:
    void PasoFinal() override { ExperienciaAsignada(); }

  private:
    engine::Completion alAsignar_;
};

// On the game-over panel: when done, the run is reset and the game returns to the menu.
class BarraNivelGameOver : public BarraNivel {
  public:
    static void Register();

  protected:
    void PasoFinal() override { StartSequence(VolverMenu()); }

  private:
    engine::Sequence VolverMenu();
};

}  // namespace game
