/*
 * Flies one UI coin to a target object and then puts it back. IniciarMoverMoneda shows the coin
 * and starts the wait; FixedUpdate moves it only once the wait has set tiempoEsperado and while
 * moviendo holds. Arrival clears both flags, hides the coin and restores the position that Start
 * saved, so the same coin can fly again.
 */
#include "game/career/MoverMonedaController.h"

#include <optional>

#include "engine/content/Registry.h"
#include "engine/core/ColorTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace game {

void MoverMonedaController::Register() {
    using C = MoverMonedaController;
    engine::Registry::Instance()
        .Type<C>("MoverMonedaController")
        .Field("moveSpeed", &C::moveSpeed)
        .Field("objetivoFinal", &C::objetivoFinal)
        .Field("tiempoEsperado", &C::tiempoEsperado)
        .Field("moviendo", &C::moviendo);
}

void MoverMonedaController::Start() {
    rect_ = gameObject().GetComponent<engine::RectTransform>();
    if (rect_) _posInicial = rect_->anchoredPosition;
    BuscarObjetivo();
    // Scaled once, so coins cross every screen in the same time.
    moveSpeed = moveSpeed * static_cast<float>(world().screen().height) / 1334.0f;
}

void MoverMonedaController::BuscarObjetivo() {
    // A target that is already set is kept. Otherwise a missing link in the path leaves it null,
    // and FixedUpdate searches again on its next step.
    if (objetivoFinal) return;
    engine::GameObject* panel = Find("CanvasMonedas");
    engine::GameObject* holder = panel ? panel->child(0) : nullptr;
    engine::GameObject* counter = holder ? holder->child(0) : nullptr;
    objetivoFinal = counter ? counter->child(0) : nullptr;
}

void MoverMonedaController::AsignarOpacidad(float alpha) {
    for (const auto& c : gameObject().components()) {
        if (auto* graphic = dynamic_cast<engine::ColorTarget*>(c.get())) {
            engine::Color color = graphic->GetColor();
            color.a = alpha;
            graphic->SetColor(color);
        }
    }
}

void MoverMonedaController::IniciarMoverMoneda() {
    moviendo = true;
    AsignarOpacidad(1.0f);
    StartSequence(EsperarTiempo());
}

engine::Sequence MoverMonedaController::EsperarTiempo() {
    co_await engine::WaitRealtime(1.0);
    tiempoEsperado = true;
}

void MoverMonedaController::FixedUpdate() {
    if (!objetivoFinal) BuscarObjetivo();
    if (!objetivoFinal || !tiempoEsperado || !moviendo || !rect_) return;
    const engine::Screen& screen = world().screen();
    std::optional<engine::UIFrame> coin = engine::ComputeFrame(gameObject(), screen);
    std::optional<engine::UIFrame> target = engine::ComputeFrame(*objetivoFinal, screen);
    if (!coin || !target) return;
    const engine::Vec2 from = coin->ScreenCenter();
    const engine::Vec2 to = target->ScreenCenter();
    const engine::Vec2 gap = to - from;
    // The last step is cut to the gap that is left, so the coin does not overshoot: at speed 30 a
    // gap of 100 is covered in steps of 30, 30, 30 and 10.
    const engine::Vec2 step = gap.Length() <= moveSpeed ? gap : gap.Normalized() * moveSpeed;
    // Screen pixels (y down) to the canvas units (y up) of the anchored position.
    const float scale = coin->canvasScale > 0.0f ? coin->canvasScale : 1.0f;
    rect_->anchoredPosition += engine::Vec2{step.x, -step.y} / scale;
    // Only the height decides arrival. With y down, the target must lie above the coin's start, or
    // the flight ends on its first step.
    if (from.y + step.y <= to.y) {
        tiempoEsperado = false;
        moviendo = false;
        AsignarOpacidad(0.0f);
        rect_->anchoredPosition = _posInicial;
    }
}

}  // namespace game
