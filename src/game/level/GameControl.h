#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class FollowCamera;
}  // namespace engine

namespace game {

// The level controller: where the scene stands in its sequence of holes, the level start
// (opening transition, optional camera intro from the hole back to the ball, releasing the
// ball) and every change of scene, behind a closing transition.
class GameControl : public engine::Behaviour {
  public:
    static void Register();

    float index = 0.0f;
    int world = 0;  // hides Component::world(); the class calls that one by its full name
    int numeroPartes = 1;
    int parte = 1;
    float dificultad = 1.0f;
    std::string primerLevel;
    std::string levelName;
    std::string SiguienteLevelName;
    engine::GameObject* transitionBasicaInicio = nullptr;
    engine::GameObject* transitionBasicaFinal = nullptr;
    engine::GameObject* transitionBasicaFinal2 = nullptr;
    bool CompruebaTutorial = false;
    bool introEscena = false;
    float speedIntroEscena = 5.0f;
    engine::Vec3 _posHoyo;
    bool ascensoRango = false;
    int numeroRango = 0;
    bool moverCamara = false;
    engine::Vec3 _camaraPosInicial;

    void CargarNivel(const std::string& level);
    void ReiniciarNivel();
    void ReiniciarNivelConTiempo(float valor);
    void ReiniciarMundo();
    void SiguienteNivel();
    void VolverMenu();
    void CargarGameOver();
    engine::Sequence FadingNextLevel();
    engine::Sequence FadingNextLevel2();
    engine::Sequence IniciarNivel(float valor);
    void RenaudarNivel(float valor);
    void AsignarIntroEscena(bool valor) { introEscena = valor; }

    // The level's number as the heads-up display's "Level {level}" shows it.
    static std::string NumeroNivel(float index);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    engine::Sequence CompruebaIniciarNivel();
    engine::Sequence EsperarTiempoMoverCamaraIntro();
    engine::Sequence Fading(engine::GameObject* transition);
    engine::Sequence ReiniciarTrasEspera(float valor);
    bool leaving_ = false;  // a closing transition runs; later requests change only the target
    // Taken on the first frame, for the camera intro.
    engine::Camera* camera_ = nullptr;
    engine::FollowCamera* follow_ = nullptr;
};

}  // namespace game
