/*
 * Draws the aim as an arrow and turns the golfer to match. Start finds the arrow's parts and hides
 * it; TouchBall then calls Show and UpdateTrayectory while a shot is aimed, and Hide when it is
 * released or dropped. Missing parts are skipped.
 */
#include "game/play/TrayectoryNueva.h"

#include "engine/content/Registry.h"
#include "game/play/AimChildren.h"
#include "game/play/PlayerController.h"

namespace game {

void TrayectoryNueva::Register() {
    engine::Registry::Instance()
        .Type<TrayectoryNueva>("TrayectoryNueva")
        .Method("Show", &TrayectoryNueva::Show)
        .Method("Hide", &TrayectoryNueva::Hide);
}

void TrayectoryNueva::Start() {
    trayectoriaCompleta = AimChildren::kTrayectoriaCompleta.In(gameObject());
    linea = ArrowChildren::kLinea.In(trayectoriaCompleta);
    flecha = ArrowChildren::kPunta.In(trayectoriaCompleta);
    _player = FindObjectOfType<PlayerController>();
    // Comes after the lookup, since Hide does nothing while trayectoriaCompleta is null.
    Hide();
}

void TrayectoryNueva::Show() {
    if (trayectoriaCompleta) trayectoriaCompleta->SetActive(true);
}

void TrayectoryNueva::Hide() {
    if (trayectoriaCompleta) trayectoriaCompleta->SetActive(false);
}

void TrayectoryNueva::UpdateTrayectory(float force, float angle, float distance,
                                       float maxDistance) {
    if (!trayectoriaCompleta) return;
    engine::Transform& arrow = trayectoriaCompleta->transform();
    arrow.SetRotation(angle);
    // Reversing the right axis turns the arrow from the pull to the flight.
    arrow.SetRight(-arrow.right());
    if (!_player) _player = FindObjectOfType<PlayerController>();
    if (_player) {
        engine::Transform& golfer = _player->transform();
        // The angle is the pull's, so a pull to the left means a flight to the right: -135 gives
        // scale 1, while 45 and exactly 90 give -1.
        const bool shotToTheRight =
            (angle >= -180.0f && angle < -90.0f) || (angle > 90.0f && angle <= 180.0f);
        golfer.SetLocalScale({shotToTheRight ? 1.0f : -1.0f, golfer.localScale().y, 0.0f});
    }
    if (!linea) return;
    engine::Transform& shaft = linea->transform();
    // TouchBall passes maxDistance * pushForce as force, so the limit cancels out: pushForce 10
    // and distance 2 give a length of 2.5.
    shaft.SetLocalScale({force * distance / maxDistance * 0.125f, shaft.localScale().y, 0.0f});
    if (flecha) {
        engine::Transform& head = flecha->transform();
        // Reads the shaft's new scale, so it must follow the resize to keep the head at the
        // shaft's end.
        head.SetLocalPosition({shaft.localPosition().x + shaft.localScale().x,
                               head.localPosition().y, head.localPosition().z});
    }
}

void Trayectory::Register() {
    engine::Registry::Instance().Type<Trayectory>("Trayectory");
}

void Trayectory::Start() {
    if (engine::GameObject* dots = gameObject().child(0)) dots->SetActive(false);
}

}  // namespace game
