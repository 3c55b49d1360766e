#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// The coin counter: the total with its coin icon (child 0) and number (child 1), its
// count-up and its coin sound. It shows the store's total when it wakes; whoever changes the
// store brings it up to date.
class MonedasController : public engine::Behaviour {
  public:
    static void Register();

    engine::Text* _txtMonedas = nullptr;
    engine::Animator* _anim = nullptr;
    engine::AudioSource* _sonidoMoneda = nullptr;
    int cantidadMonedas = 0;

    void AsignarMonedas(int valor);
    // Counts `cantidad` up into the total shown, then tells the coin reception.
    void SumarMonedasCompradas(int cantidad);
    // Adds at once; the store is not touched.
    void SumarMonedasPubli(int valor);
    // The per-hole coin step: 0 a normal hole (2 coins), 1 a hole in one (4 coins).
    void SumarMonedas(int tipo);

    void Start() override;

  private:
    engine::Sequence IniciarSumaMonedasCompradas(int cantidad);
    engine::Sequence SumarHoyoNormal(int valor);
    engine::Sequence SumarHoyoEnUno(int valor);
    void Mostrar();
    void SonarMoneda();
};

}  // namespace game
