#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/state/DataManager.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

// The score-name display of a level: seven hidden texts (children 0 to 6), one per name,
// blinked in when the score is made, with a sound and applause.
class CompruebaPuntuacionController : public engine::Behaviour {
  public:
    static void Register();

    std::string _clipOtros = "click";
    std::string _clipAplauso1 = "applause1";
    std::string _clipAplauso2 = "applause2";
    std::string _clipAplauso3 = "applause3";
    engine::Text* _textoLevel = nullptr;
    engine::AudioSource* _sonido = nullptr;

    void IniciarAnimacion(int puntuacion);
    void IniciarSonidoAplausoUpgrade();

    void Start() override;

  private:
    engine::Sequence AnimacionTexto(int indice);
    engine::Sequence CrearSonidoAplauso(int tipo);
};

// The per-hole list of a panel: row i (children of child 0) shows the name of hole i + 1.
class CompruebaPuntuacionesController : public engine::Behaviour {
  public:
    static void Register();

    DataManager::Puntuaciones* _puntuaciones = nullptr;

    void AsignarPuntuaciones();
    void Start() override;
};

}  // namespace game
