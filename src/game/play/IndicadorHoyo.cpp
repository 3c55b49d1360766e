/*
 * Each late update decides whether the hole is in view and, if not, puts a marker near the
 * screen's edge on the line from the centre towards it, with its arrow turned the same way.
 * `Start` gathers the camera, canvas, hole and pictures; when one that the placement needs is
 * missing, the marker stays hidden. The view test works in world units, the placement in canvas
 * units.
 */
#include "game/play/IndicadorHoyo.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/play/CourseChildren.h"
#include "game/play/HoleAndLimits.h"

namespace game {

using engine::Vec2;

void IndicadorHoyo::Register() {
    using I = IndicadorHoyo;
    engine::Registry::Instance()
        .Type<I>("IndicadorHoyo")
        .Field("margen", &I::margen)
        .Field("margenSuperior", &I::margenSuperior)
        .Field("visible", &I::visible)
        .Field("angulo", &I::angulo);
}

void IndicadorHoyo::Start() {
    camara_ = engine::Camera::Main(world());
    rect_ = gameObject().GetComponent<engine::RectTransform>();
    // Climbs from this object through its parents and stops at the nearest canvas, whose scale
    // factor the placement needs.
    for (engine::GameObject* o = &gameObject(); o && !canvas_; o = o->parent())
        canvas_ = o->GetComponent<engine::Canvas>();
    if (HoyoColliderController* hoyo = FindObjectOfType<HoyoColliderController>()) {
        hoyo_ = &hoyo->gameObject();
        copa_ = ComponentOf<engine::SpriteRenderer>(HoyoChildren::kCopa.In(hoyo_));
        bandera_ = ComponentOf<engine::SpriteRenderer>(HoyoChildren::kBandera.In(hoyo_));
    }
    flecha_ = IndicadorHoyoChildren::kFlecha.In(gameObject());
    Mostrar(false);
}

// Switches the children and leaves this object itself as it is, because its `LateUpdate` is what
// brings the marker back.
void IndicadorHoyo::Mostrar(bool mostrar) {
    visible = mostrar;
    for (engine::GameObject* hijo : gameObject().children())
        hijo->SetActive(mostrar);
}

bool IndicadorHoyo::HoyoALaVista() const {
    const Vec2 medio = camara_->HalfExtents();
    const Vec2 centro = camara_->transform().position().xy();
    const Vec2 vistaMin = centro - medio;
    const Vec2 vistaMax = centro + medio;
    bool alguno = false;
    // Missing or inactive pictures are skipped. One picture overlapping the view is enough, and
    // merely touching its edge does not count.
    for (const engine::SpriteRenderer* dibujo : {copa_, bandera_}) {
        if (!dibujo || !dibujo->gameObject().activeInHierarchy()) continue;
        alguno = true;
        Vec2 lo, hi;
        dibujo->WorldBounds(lo, hi);
        if (hi.x > vistaMin.x && lo.x < vistaMax.x && hi.y > vistaMin.y && lo.y < vistaMax.y)
            return true;
    }
    // A hole without pictures is at its point.
    if (!alguno) {
        const Vec2 p = hoyo_->transform().position().xy();
        return p.x >= vistaMin.x && p.x <= vistaMax.x && p.y >= vistaMin.y && p.y <= vistaMax.y;
    }
    return false;
}

void IndicadorHoyo::LateUpdate() {
    // The order matters: `HoyoALaVista` uses the camera and the hole without checking them, so the
    // null tests come first.
    if (!camara_ || !canvas_ || !rect_ || !hoyo_ || !hoyo_->activeInHierarchy() || HoyoALaVista()) {
        if (visible) Mostrar(false);
        return;
    }
    const engine::Screen& pantalla = world().screen();
    const float escala = canvas_->ScaleFactor(pantalla);
    // In canvas units from the bottom-left corner, y up.
    const Vec2 tamano{static_cast<float>(pantalla.width) / escala,
                      static_cast<float>(pantalla.height) / escala};
    const Vec2 enPantalla = camara_->WorldToScreenPoint(hoyo_->transform().position().xy());
    // Screen points count y downwards, so y is flipped after scaling.
    const Vec2 hoyo{enPantalla.x / escala, tamano.y - enPantalla.y / escala};
    const Vec2 centro = tamano * 0.5f;
    const Vec2 hacia = hoyo - centro;
    // With the hole at the centre there is no direction to point in, so the marker is hidden.
    if (hacia.Length() < 1e-4f) {
        if (visible) Mostrar(false);
        return;
    }
    // Where the line to the cup leaves the box the marker keeps to (its far side lower on a
    // screen too short for both margins).
    const Vec2 lo{std::min(margen, centro.x), std::min(margen, centro.y)};
    // The upper limits never fall below the centre: with a height of 100 and a `margenSuperior` of
    // 80, the top would be 20, so 50 is used and no quotient below turns negative.
    const Vec2 hi{std::max(tamano.x - margen, centro.x),
                  std::max(tamano.y - margenSuperior, centro.y)};
    // The smallest share of the way to the hole that meets a side wins; starting at 1 keeps the
    // marker from passing the hole. From centre (400, 300) towards (1200, 500), with limits 750
    // and 500, x gives 350/800 = 0.4375 and y gives 1, so the marker sits at (750, 387.5).
    float t = 1.0f;
    if (hacia.x > 0.0f) t = std::min(t, (hi.x - centro.x) / hacia.x);
    if (hacia.x < 0.0f) t = std::min(t, (lo.x - centro.x) / hacia.x);
    if (hacia.y > 0.0f) t = std::min(t, (hi.y - centro.y) / hacia.y);
    if (hacia.y < 0.0f) t = std::min(t, (lo.y - centro.y) / hacia.y);
    t = std::max(t, 0.0f);
    // The position is measured from the bottom-left corner, so the anchor has to be there too.
    rect_->SetAnchor({0.0f, 0.0f});
    rect_->anchoredPosition = centro + hacia * t;
    angulo = std::atan2(hacia.y, hacia.x) * engine::kRadToDeg;
    if (!visible) Mostrar(true);
    // UI rotations turn counter-clockwise with y up, as the angle is measured.
    if (flecha_) flecha_->transform().SetLocalRotation(angulo);
}

}  // namespace game
