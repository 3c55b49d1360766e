#pragma once

#include "game/frontend/widgets/TouchButton.h"

namespace engine {
class LocalClock;
class Preferences;
class Text;
}  // namespace engine

namespace game {

class DataManager;

// "BotonDesafioDiario" on the main menu: drives the 24-hour cycle of the daily challenge
// while the menu is shown (starts the first, notices an ended one and renews it the frame
// after), shows the hours left and whether the challenge was played, and opens the
// challenge panel, or the first time its tutorial. Hidden until the first hole was completed.
class BotonDesafioDiarioController : public TouchButton {
  public:
    BotonDesafioDiarioController();
    static void Register();

    bool desafioDiarioIniciado = false;

    void Start() override;
    void Update() override;

  protected:
    void Accion() override;

  private:
    // Ends the cycle when its end has passed or cannot be trusted; writes the hours left.
    void ComprobarFin();
    void EscribirFraseJugar();

    DataManager* _dm = nullptr;
    engine::Text* _textoFraseJugar = nullptr;
    engine::Text* _textoTiempoDesafio = nullptr;
    const engine::LocalClock* reloj_ = nullptr;
    engine::Preferences* preferencias_ = nullptr;
};

}  // namespace game
