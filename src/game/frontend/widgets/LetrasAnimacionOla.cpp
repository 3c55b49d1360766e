/*
 * Moves a row of letters up and down in a repeating wave. Awake records the letters and their
 * resting places in two vectors that share one index, then starts a wave. The wave sequence lifts
 * the letters in turn and hands the lowering of each to a short sequence of its own, so
 * neighbouring letters overlap.
 */
#include "game/frontend/widgets/LetrasAnimacionOla.h"

#include "engine/content/Registry.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LetrasAnimacionOla::Register() {
    using L = LetrasAnimacionOla;
    engine::Registry::Instance()
        .Type<L>("LetrasAnimacionOla")
        .Field("altura", &L::altura)
        .Field("tiempoLetra", &L::tiempoLetra)
        .Field("tiempoParado", &L::tiempoParado)
        .Field("posicionesLetras", &L::posicionesLetras)
        .Method("ComenzarAnimacionOla", &L::ComenzarAnimacionOla)
        .Method("PararAnimacionOla", &L::PararAnimacionOla);
}

void LetrasAnimacionOla::Awake() {
    letras_.clear();
    posicionesLetras.clear();
    for (engine::GameObject* child : gameObject().children()) {
        auto* letra = child->GetComponent<engine::RectTransform>();
        letras_.push_back(letra);
        // A child without a RectTransform still gets an entry, because PararAnimacionOla pairs
        // both vectors by index.
        posicionesLetras.push_back(letra ? letra->anchoredPosition : engine::Vec2{});
    }
    StartSequence(IniciarAnimacionOla());
}

void LetrasAnimacionOla::ComenzarAnimacionOla() {
    if (_corutineAnimacion) StopSequence(_corutineAnimacion);
    _corutineAnimacion = StartSequence(IniciarAnimacionOla());
}

void LetrasAnimacionOla::PararAnimacionOla() {
    if (_corutineAnimacion) StopSequence(_corutineAnimacion);
    _corutineAnimacion = {};
    for (std::size_t i = 0; i < letras_.size(); ++i) {
        if (letras_[i]) letras_[i]->anchoredPosition = posicionesLetras[i];
    }
}

engine::Sequence LetrasAnimacionOla::IniciarAnimacionOla() {
    // One sequence for the whole endless wave, so stopping its handle stops the wave.
    for (;;) {
        co_await engine::WaitRealtime(0.5);
        for (engine::RectTransform* letra : letras_) {
            if (!letra) continue;
            // Read before the lift, as this is the place BajarLetra returns the letter to.
            const engine::Vec2 posicion = letra->anchoredPosition;
            letra->anchoredPosition = {posicion.x, posicion.y + altura};
            co_await engine::WaitRealtime(tiempoLetra);
            // Started apart, so the loop goes straight on to the next letter. With tiempoLetra
            // 0.075 a letter is up for about 0.15 seconds, the second half of it alongside its
            // successor.
            StartSequence(BajarLetra(letra, posicion));
        }
        // The wait at the top of the loop adds to this one: 1.5 + 0.5 gives 2 seconds between
        // waves by default.
        co_await engine::WaitRealtime(tiempoParado);
    }
}

engine::Sequence LetrasAnimacionOla::BajarLetra(engine::RectTransform* letra,
                                                engine::Vec2 posicion) {
    co_await engine::WaitRealtime(tiempoLetra);
    letra->anchoredPosition = posicion;
}

}  // namespace game
