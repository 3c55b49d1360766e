#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class PlayerController;

// The aim arrow: from the ball along the shot, as long as the shot is strong, with the
// golfer turned to face it.
class TrayectoryNueva : public engine::Behaviour {
  public:
    static void Register();

    engine::GameObject* trayectoriaCompleta = nullptr;
    engine::GameObject* linea = nullptr;
    engine::GameObject* flecha = nullptr;
    PlayerController* _player = nullptr;

    void Show();
    void Hide();
    // `angle` is the drag's direction in degrees; the arrow points the other way.
    void UpdateTrayectory(float force, float angle, float distance, float maxDistance);

    void Start() override;
};

// An earlier dotted preview that nothing drives; it hides its dots.
class Trayectory : public engine::Behaviour {
  public:
    static void Register();
    void Start() override;
};

}  // namespace game
