#include "game/frontend/widgets/ShowFps.h"

#include <cmath>
#include <string>

#include "engine/content/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void ShowFps::Register() {
    engine::Registry::Instance()
        .Type<ShowFps>("ShowFps")
        .Field("fpsText", &ShowFps::fpsText)
        .Field("deltaTime", &ShowFps::deltaTime)
        .Method("VisibleInvisible", &ShowFps::VisibleInvisible);
}

int ShowFps::Lectura(float smoothed) {
    // 1 / 0 and the tiny frame times of a long pause would overflow the number.
    // The smoothing only nears the frame time from below and stalls a hair short of it in
    // single precision, so a plain ceil would read 61 at a steady 60: a thousandth of a frame
    // is let go first.
    const double reading = std::ceil(1.0 / static_cast<double>(smoothed) - 1e-3);
    if (!(reading < kMayorLectura)) return kMayorLectura;
    return static_cast<int>(reading);
}

void ShowFps::Awake() {
    if (!fpsText) fpsText = gameObject().GetComponent<engine::Text>();
    fondo_ = gameObject().GetComponent<engine::Image>();
    if (fondo_) alfaFondo_ = fondo_->color.a;
    MostrarFondo();
}

void ShowFps::MostrarFondo() {
    if (!fondo_) return;
    const float shown = fpsText ? fpsText->color.a : 0.0f;
    fondo_->color.a = alfaFondo_ * shown;
}

void ShowFps::Update() {
    deltaTime += (time().deltaTime - deltaTime) * 0.1f;
    if (fpsText)
        fpsText->Show(engine::TextKey{"fps"}, {{"fps", std::to_string(Lectura(deltaTime))}});
}

void ShowFps::VisibleInvisible() {
    if (!fpsText) return;
    if (fpsText->color.a == 1.0f) {
        fpsText->SetAlpha(0.0f);
    } else if (fpsText->color.a == 0.0f) {
        fpsText->SetAlpha(1.0f);
    }
    MostrarFondo();
}

}  // namespace game
