#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/platform/DateTimeText.h"

namespace engine {
class Camera;
class ChainCollider2D;
class FollowCamera;
}  // namespace engine

namespace game {

// Fits the camera of its object to the screen's shape when it wakes, and again whenever the
// screen changes size (a window resized or switched to fullscreen). Screens are sorted by
// their height-to-width ratio, rounded through its "0.00" text in the device's regional
// settings; the class and the level's world give the orthographic size and how far the
// camera moves up, and the class sets the slide of `DesplazarCamDerecha`. Where that size
// would show less of the golfer, the ball or the hole than the scene's own camera shows on a
// 9:16 phone, the view grows until it shows as much. On a tablet from world 3 on, where the
// class's cut would leave a sliver of the course at the bottom, the view is framed instead: the
// tee, the cup and the ground between them in view, that ground in the lower half and clear of
// the edges. A follow camera that drives this camera is given the same size and shift.
class CompruebaDispositivo : public engine::Behaviour {
  public:
    static void Register();

    float sizeCamara = 15.0f;
    engine::Camera* cam = nullptr;
    float sizeDesplazamientoDer = 0.0f;
    float cantidadDesplazamientoDer = 0.0f;
    // A tablet's framing, which a scene may set: the size (0: the smallest that frames the tee,
    // the cup and the ground between them) and where the middle of what is framed sits, as a
    // share of the view's height from its bottom.
    float sizeTablet = 0.0f;
    float alturaTablet = 0.35f;
    // What the last fit chose, for reports: the class logged, the ratio read back from its
    // text, the orthographic size set (after any growth) and how far the camera moved up.
    std::string claseDispositivo;
    float ratioPantalla = 0.0f;
    float sizeAjustado = 0.0f;
    float subidaCamara = 0.0f;

    // The smallest size a fit sets: a scene whose `sizeCamara` is smaller than a class's cut
    // would otherwise turn the view inside out.
    static constexpr float kSizeMinimo = 1.0f;
    // How far around the golfer, the ball and the hole the view must reach, in world units:
    // their pictures just inside, as the holes were laid out for a 9:16 phone.
    static constexpr float kMargen = 0.0f;
    // The shape the holes were laid out for: a 9:16 phone with the scene camera's own size.
    // No screen, and no class's cut of the size, shows less of the tee and the cup than it.
    static constexpr float kAspectoReferencia = 9.0f / 16.0f;
    // The view grows at most to this many times the class's size.
    static constexpr float kCrecimientoMaximo = 3.0f;
    // A tablet's frame: the world units kept clear at the sides, the share of the view's height
    // kept under the lowest ground (so it is not at the edge) and over the highest picture (the
    // top bar covers about a tenth), and the largest size as a multiple of `sizeCamara`.
    static constexpr float kMargenTablet = 0.6f;
    static constexpr float kBordeInferiorTablet = 0.12f;
    static constexpr float kBordeSuperiorTablet = 0.18f;
    static constexpr float kTabletMaximo = 1.5f;
    // The first world whose class cut a tablet's frame replaces.
    static constexpr int kPrimerMundoEncuadrado = 3;

    struct Clase {
        std::string_view nombre;
        float size = 0.0f;
        float subida = 0.0f;
        float desplazamiento = 0.0f;
        float paso = 0.0f;
    };
    // The class of a rounded ratio and what it gives for `sizeCamara` in a world (nullopt: no
    // level controller).
    static Clase Clasificar(float ratio, float sizeCamara, std::optional<int> mundo);
    // The ratio of a screen as the fit reads it: height / width through its "0.00" text.
    static float RatioRedondeado(const engine::Screen& screen, engine::RegionalFormat format);

    void Awake() override;
    void Update() override;
    void DesplazarCamDerecha();

  private:
    struct Vista;
    void Ajustar();
    Vista VistaDe(float size, float aspect) const;
    float TamanoQueMuestraElHoyo(float size) const;
    struct Encuadre {
        float size = 0.0f;
        engine::Vec2 corrimiento;  // how far the camera and its follow offset move
    };
    bool EncuadraTablet(const Clase& clase) const;
    std::optional<Encuadre> EncuadreTablet(float sizeMinimo);
    bool Encuadrado(float size, engine::Vec2 centro, float aspect) const;
    float SueloMasBajoEntreTeeYHoyo() const;
    bool MuestraElHoyo(float size, const Vista& referencia) const;
    engine::Sequence MoverCamaraDerecha();

    engine::FollowCamera* follow_ = nullptr;
    engine::GameObject* golfista_ = nullptr;
    engine::GameObject* bola_ = nullptr;
    engine::GameObject* hoyo_ = nullptr;
    std::vector<const engine::ChainCollider2D*> suelos_;  // the ground's surfaces
    std::optional<int> mundo_;
    engine::Screen pantalla_{0, 0};  // the screen of the last fit
    bool ajustada_ = false;
    float sizeEscena_ = 0.0f;    // the camera's size as the scene made it, before any fit
    float corrimientoX_ = 0.0f;  // how far the last fit moved the camera right (a tablet's frame)
};

}  // namespace game
