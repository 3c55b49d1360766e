#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The one place of a level that records whether the game is paused (time scale 0), and
// the switch of the ball's own pause flag that keeps it from being shot.
class CheckPause : public engine::Behaviour {
  public:
    static inline engine::GameObject* _instance = nullptr;
    const char* TypeName() const override { return "CheckPause"; }
    static void Register();

    bool juegoPausado = false;

    // The pause holder of the level, or null.
    static CheckPause* Instance();

    void PausarJuego();
    void RenaudarJuego();
    void PausarBola();
    void RenaudarBola();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
