/*
 * Runs the shake as a sequence whose local PrecioEnReposo object holds the price's position and
 * text colours. Each frame the sequence passes the elapsed real time to Paso, which works out the
 * offset from the saved rest. The destructor writes the rest back when the sequence goes away, and
 * Mostrar keeps the handle so it can stop one shake before starting the next.
 */
#include "game/frontend/widgets/PrecioRechazado.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr float kAmplitud = 10.0f;  // reference pixels
constexpr double kVaivenes = 4.0;   // sideways swings in the shake
const engine::Color kRojo{0.9f, 0.16f, 0.16f, 1.0f};

// The price at rest, put back when the shake ends in any way.
class PrecioEnReposo {
  public:
    explicit PrecioEnReposo(engine::GameObject& precio)
        : precio_(precio), posicion_(precio.transform().localPosition()) {
        Recoger(precio);
    }
    ~PrecioEnReposo() {
        precio_.transform().SetLocalPosition(posicion_);
        for (auto& [text, color] : colores_)
            text->color = color;
    }
    PrecioEnReposo(const PrecioEnReposo&) = delete;
    PrecioEnReposo& operator=(const PrecioEnReposo&) = delete;

    void Paso(double t) {
        const double fase = t / PrecioRechazado::kSegundos;
        // Four full sine turns whose size falls evenly to 0. At t = 0.03125, fase is 0.0625 and
        // the sine is at its first peak, so the offset is 10 * 0.9375 = 9.375.
        const float desvio =
            kAmplitud *
            static_cast<float>((1.0 - fase) * std::sin(fase * kVaivenes * 2.0 * std::numbers::pi));
        engine::Vec3 p = posicion_;
        p.x += desvio;
        precio_.transform().SetLocalPosition(p);
        // Each text keeps its own alpha, so one that was faded or hidden does not show up in red.
        for (auto& [text, color] : colores_)
            text->color = engine::Color{kRojo.r, kRojo.g, kRojo.b, color.a};
    }

  private:
    void Recoger(engine::GameObject& o) {
        if (auto* text = o.GetComponent<engine::Text>()) colores_.emplace_back(text, text->color);
        for (engine::GameObject* child : o.children())
            Recoger(*child);
    }
    engine::GameObject& precio_;
    engine::Vec3 posicion_;
    std::vector<std::pair<engine::Text*, engine::Color>> colores_;
};

engine::Sequence Sacudir(engine::Behaviour& duenio, engine::GameObject& precio) {
    PrecioEnReposo reposo(precio);
    const double inicio = duenio.time().realTime;
    for (double t = 0.0; t < PrecioRechazado::kSegundos; t = duenio.time().realTime - inicio) {
        reposo.Paso(t);
        co_await engine::NextFrame();
    }
}

}  // namespace

void PrecioRechazado::Mostrar(engine::Behaviour& duenio, engine::GameObject* precio) {
    if (!precio) return;
    // The running shake puts the price back first, so the new one starts from its rest.
    if (sacudida_) duenio.StopSequence(sacudida_);
    sacudida_ = duenio.StartSequence(Sacudir(duenio, *precio));
}

bool PrecioRechazado::Activo(const engine::Behaviour& duenio) const {
    return sacudida_ && duenio.IsSequenceRunning(sacudida_);
}

}  // namespace game
