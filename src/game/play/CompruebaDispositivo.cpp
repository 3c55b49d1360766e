/*
 * Fits the camera to the shape of the screen so that the tee and the hole stay in view. Awake
 * gathers the objects, the ground and the world, then Ajustar does the fit; Update repeats it when
 * the screen size changes. Ajustar rounds height over width, looks up a base size with Clasificar,
 * and then either searches for a whole frame with EncuadreTablet or lets TamanoQueMuestraElHoyo
 * enlarge the view. The shift and size applied are kept in fields, because the next fit has to
 * take them off before measuring again. DesplazarCamDerecha is a separate slide to the right.
 */
#include "game/play/CompruebaDispositivo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/FollowCamera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/NumberText.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/PlayerController.h"

namespace game {

namespace {

using engine::Vec2;

// A box that starts inside out, so the first Sumar sets both corners. Until then min.x exceeds
// max.x and it counts as empty; a single point added as both corners does not.
struct Caja {
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool vacia() const { return min.x > max.x; }
    void Sumar(Vec2 lo, Vec2 hi) {
        min = {std::min(min.x, lo.x), std::min(min.y, lo.y)};
        max = {std::max(max.x, hi.x), std::max(max.y, hi.y)};
    }
};

// What an object and its children draw; its position when they draw nothing.
void SumarDibujo(const engine::GameObject& objeto, Caja& caja) {
    if (!objeto.activeInHierarchy()) return;
    for (const auto& c : objeto.components()) {
        const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(c.get());
        if (!sprite || !sprite->enabled()) continue;
        Vec2 lo, hi;
        sprite->WorldBounds(lo, hi);
        caja.Sumar(lo, hi);
    }
    for (const engine::GameObject* hijo : objeto.children())
        SumarDibujo(*hijo, caja);
}

// Null or inactive gives an empty box, which callers skip; an active object without a picture
// gives a point at its position.
Caja DibujoDe(const engine::GameObject* objeto) {
    Caja caja;
    if (!objeto) return caja;
    SumarDibujo(*objeto, caja);
    if (caja.vacia() && objeto->activeInHierarchy()) {
        const Vec2 p = objeto->transform().position().xy();
        caja.Sumar(p, p);
    }
    return caja;
}

// The level controller lives in the level layer above this one: its `world` is read through
// the registry by the names it registered, so play needs no header of level.
std::optional<int> MundoDelNivel(const engine::World& world) {
    const engine::TypeInfo* tipo = engine::Registry::Instance().Find("GameControl");
    const engine::FieldInfo* campo = tipo ? tipo->FindField("world") : nullptr;
    if (!campo || !campo->write) return std::nullopt;
    for (engine::Component* c : world.FindObjectsOfType<engine::Component>()) {
        // The field belongs to this type, so it may be read only from a component with that name.
        if (std::string_view(c->TypeName()) != "GameControl") continue;
        const engine::Json valor = campo->write(*c);
        if (valor.is_number_integer()) return valor.get<int>();
    }
    return std::nullopt;
}

std::string Numero(float v) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", static_cast<double>(v));
    return texto;
}

}  // namespace

void CompruebaDispositivo::Register() {
    using C = CompruebaDispositivo;
    engine::Registry::Instance()
        .Type<C>("CompruebaDispositivo")
        .Field("sizeCamara", &C::sizeCamara)
        .Field("cam", &C::cam)
        .Field("sizeDesplazamientoDer", &C::sizeDesplazamientoDer)
        .Field("cantidadDesplazamientoDer", &C::cantidadDesplazamientoDer)
        .Field("sizeTablet", &C::sizeTablet)
        .Field("alturaTablet", &C::alturaTablet)
        .Field("claseDispositivo", &C::claseDispositivo)
        .Field("ratioPantalla", &C::ratioPantalla)
        .Field("sizeAjustado", &C::sizeAjustado)
        .Field("subidaCamara", &C::subidaCamara)
        .Method("DesplazarCamDerecha", &C::DesplazarCamDerecha);
}

// Picks the row by ratio first and world second, and takes the size relative to the one passed in.
// A ratio of 1.78 in world 2 with size 15 gives IPHONE at 12; the same world at 1.33 gives IPAD at
// 10.
CompruebaDispositivo::Clase CompruebaDispositivo::Clasificar(float ratio, float size,
                                                             std::optional<int> mundo) {
    // Menus (no level controller) and world 0 get the class's own size.
    const int m = mundo.value_or(0);
    // An exact match works only because the ratio was rounded to two decimals: 1920 by 1080 is
    // 1.7778, and unrounded it would fall through to OTRO.
    if (ratio == 1.78f) {
        if (m <= 0) return {"IPHONE", size - 1.0f, 0.0f, 3.0f, 0.07f};
        if (m == 1) return {"IPHONE", size - 2.0f, 0.0f, 3.0f, 0.07f};
        if (m == 2) return {"IPHONE", size - 3.0f, 1.0f, 3.0f, 0.07f};
        return {"IPHONE", size - 5.0f, 2.0f, 3.0f, 0.07f};
    }
    if (ratio >= 1.33f && ratio <= 1.6f) {
        if (m <= 1) return {"IPAD", size - 2.0f, 0.0f, 2.0f, 0.06f};
        if (m == 2) return {"IPAD", size - 5.0f, 1.0f, 2.0f, 0.06f};
        return {"IPAD", size - 8.0f, 2.0f, 2.0f, 0.06f};
    }
    const bool iphoneX = ratio >= 2.0f && ratio <= 2.17f;
    return {iphoneX ? "IPHONE X" : "OTRO", size, 0.0f, 2.0f, 0.06f};
}

float CompruebaDispositivo::RatioRedondeado(const engine::Screen& screen,
                                            engine::RegionalFormat format) {
    // Cast before dividing, since whole numbers would turn 1920 / 1080 into 1. The width must not
    // be zero, which Ajustar checks first.
    const float exacto = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    return engine::RoundThroughText(exacto, 2, format).value_or(exacto);
}

void CompruebaDispositivo::Awake() {
    cam = gameObject().GetComponent<engine::Camera>();
    follow_ = FindObjectOfType<engine::FollowCamera>();
    if (PlayerController* golfista = FindObjectOfType<PlayerController>())
        golfista_ = &golfista->gameObject();
    if (Ball* bola = FindObjectOfType<Ball>()) bola_ = &bola->gameObject();
    if (HoyoColliderController* hoyo = FindObjectOfType<HoyoColliderController>())
        hoyo_ = &hoyo->gameObject();
    for (const engine::ChainCollider2D* suelo :
         world().FindObjectsOfType<engine::ChainCollider2D>())
        if (suelo->gameObject().CompareTag("Ground")) suelos_.push_back(suelo);
    // The fit below depends on the world and on the objects found above, so it comes last.
    mundo_ = MundoDelNivel(world());
    Ajustar();
}

void CompruebaDispositivo::Update() {
    const engine::Screen& s = world().screen();
    if (s.width != pantalla_.width || s.height != pantalla_.height) Ajustar();
}

void CompruebaDispositivo::Ajustar() {
    const engine::Screen screen = world().screen();
    // Stored before the early returns, so an unusable screen is not tried again every frame, only
    // at the next change of size.
    pantalla_ = screen;
    if (!cam) return;
    engine::DebugLog("WIDTH: " + std::to_string(screen.width) +
                     " / HEIGH: " + std::to_string(screen.height));
    if (screen.width <= 0 || screen.height <= 0) return;
    const engine::RegionalFormat format = engine::CurrentNumberFormat();
    ratioPantalla = RatioRedondeado(screen, format);
    const Clase clase = Clasificar(ratioPantalla, sizeCamara, mundo_);
    engine::DebugLog(engine::FormatDecimalText(ratioPantalla, 2, format));
    engine::DebugLog(std::string(clase.nombre));
    claseDispositivo = clase.nombre;
    sizeDesplazamientoDer = clase.desplazamiento;
    cantidadDesplazamientoDer = clase.paso;

    // A second fit undoes the last one's shift and applies its own, so a zoom or a shift that
    // the scene made meanwhile is kept.
    const Vec2 antes = ajustada_ ? Vec2{corrimientoX_, subidaCamara} : Vec2{0.0f, 0.0f};
    const float sizeAntes = ajustada_ ? sizeAjustado : cam->orthographicSize;
    // The scene's own size is taken at the first fit alone; later the camera's size already
    // contains a fit.
    if (!ajustada_) sizeEscena_ = std::max(kSizeMinimo, cam->orthographicSize);
    engine::Transform& t = cam->transform();
    {
        const engine::Vec3 p = t.position();
        // The offset moves with the camera; otherwise the follow camera would pull it back by the
        // difference. EncuadreTablet also relies on both being unshifted here.
        t.SetPosition({p.x - antes.x, p.y - antes.y, p.z});
        if (follow_) follow_->offset = follow_->offset - antes;
    }

    float size = clase.size;
    // A class size can drop below the minimum or even below zero, as with 5 - 8 = -3.
    if (size < kSizeMinimo) {
        engine::DebugLog("Camera size " + Numero(size) + " is too small; " + Numero(kSizeMinimo) +
                         " instead");
        size = kSizeMinimo;
    }
    Vec2 corrimiento{0.0f, clase.subida};
    if (EncuadraTablet(clase)) {
        const std::optional<Encuadre> encuadre = EncuadreTablet(size);
        if (encuadre) {
            engine::DebugLog("Camera size " + Numero(size) + " frames the tee and the hole at " +
                             Numero(encuadre->size));
            size = encuadre->size;
            corrimiento = encuadre->corrimiento;
        } else {
            // No frame fits: the class's own shift stays, and the size goes to the limit that the
            // search used.
            const float tope = std::max(size, sizeCamara * kTabletMaximo);
            engine::DebugLog("Camera size " + Numero(size) + " grows to " + Numero(tope) +
                             ", the most it may; the hole is still cut");
            size = tope;
        }
    } else {
        const float crecido = TamanoQueMuestraElHoyo(size);
        if (crecido > size) {
            engine::DebugLog("Camera size " + Numero(size) + " grows to " + Numero(crecido) +
                             (crecido < size * kCrecimientoMaximo
                                  ? " to show the tee and the hole"
                                  : ", the most it may; the hole is still cut"));
            size = crecido;
        }
    }
    corrimientoX_ = corrimiento.x;
    subidaCamara = corrimiento.y;
    {
        const engine::Vec3 p = t.position();
        t.SetPosition({p.x + corrimiento.x, p.y + corrimiento.y, p.z});
        if (follow_) follow_->offset = follow_->offset + corrimiento;
    }
    sizeAjustado = size;
    // After the first fit only the difference is applied: a scene zoomed to 10 after a fit at 13
    // goes to 12 when the new fit is 15.
    if (ajustada_) {
        cam->orthographicSize = std::max(kSizeMinimo, cam->orthographicSize + size - sizeAntes);
    } else {
        cam->orthographicSize = size;
    }
    if (follow_ && follow_->orthographicSize > 0.0f) follow_->orthographicSize = size;
    // Set only when a fit went through, so one cut short above still counts as not done.
    ajustada_ = true;
}

struct CompruebaDispositivo::Vista {
    Vec2 centro;
    Vec2 medio;
};

CompruebaDispositivo::Vista CompruebaDispositivo::VistaDe(float size, float aspect) const {
    // The camera's size is half the height: 10 at an aspect of 0.5625 gives half extents of 5.625
    // by 10. The centre is the follow camera's goal when it drives, not where the camera is
    // passing now.
    const Vec2 medio{size * aspect, size};
    const Vec2 centro = follow_ && follow_->driving() ? follow_->GoalFor(*cam, medio)
                                                      : cam->transform().position().xy();
    return {centro, medio};
}

bool CompruebaDispositivo::MuestraElHoyo(float size, const Vista& referencia) const {
    const Vista vista = VistaDe(size, world().screen().aspect());
    const Vec2 refMin = referencia.centro - referencia.medio;
    const Vec2 refMax = referencia.centro + referencia.medio;
    for (const engine::GameObject* objeto : {golfista_, bola_, hoyo_}) {
        const Caja caja = DibujoDe(objeto);
        if (caja.vacia()) continue;
        // Only what the scene camera shows of it on a 9:16 phone: a cup that the hole leaves for
        // the follow camera to reveal stays a surprise on every screen.
        const Vec2 lo{std::max(caja.min.x, refMin.x), std::max(caja.min.y, refMin.y)};
        const Vec2 hi{std::min(caja.max.x, refMax.x), std::min(caja.max.y, refMax.y)};
        // Out of the reference view altogether. With the reference from 0 to 10, a picture from 12
        // to 14 clips to 12..10 and is skipped, while one from 9 to 11 must show its part from 9
        // to 10.
        if (lo.x > hi.x || lo.y > hi.y) continue;
        if (lo.x - kMargen < vista.centro.x - vista.medio.x ||
            hi.x + kMargen > vista.centro.x + vista.medio.x ||
            lo.y - kMargen < vista.centro.y - vista.medio.y ||
            hi.y + kMargen > vista.centro.y + vista.medio.y)
            return false;
    }
    return true;
}

float CompruebaDispositivo::TamanoQueMuestraElHoyo(float size) const {
    // Only a hole has a tee and a cup to keep in view.
    if (!hoyo_ || (!golfista_ && !bola_)) return size;
    const Vista referencia = VistaDe(sizeEscena_, kAspectoReferencia);
    if (MuestraElHoyo(size, referencia)) return size;
    const float tope = size * kCrecimientoMaximo;
    // In steps of a tenth of a unit: the smallest such view that shows them.
    for (int paso = 1;; ++paso) {
        const float s = size + 0.1f * static_cast<float>(paso);
        // The limit is returned untested, so a result equal to it does not mean that everything
        // shows.
        if (s >= tope) return tope;
        if (MuestraElHoyo(s, referencia)) return s;
    }
}

bool CompruebaDispositivo::EncuadraTablet(const Clase& clase) const {
    // Besides choosing the worlds, this ensures a hole and a golfer or ball, which
    // SueloMasBajoEntreTeeYHoyo and Encuadrado use without checking.
    return clase.nombre == "IPAD" && mundo_.value_or(0) >= kPrimerMundoEncuadrado && hoyo_ &&
           (golfista_ || bola_);
}

// Samples the ground about every tenth of a unit from tee to hole, both ends included, in either
// direction. If no sample has ground the result is the largest float, which LoQueEncuadra then
// ignores.
float CompruebaDispositivo::SueloMasBajoEntreTeeYHoyo() const {
    const engine::GameObject* tee = bola_ ? bola_ : golfista_;
    const float a = tee->transform().position().x;
    const float b = hoyo_->transform().position().x;
    float masBajo = std::numeric_limits<float>::max();
    // The surface is the highest ground over each point between them; the lowest of those is
    // what the frame must reach down to (a pit or a pond's floor), not the ground's hidden base.
    const int pasos = std::max(1, static_cast<int>(std::fabs(b - a) / 0.1f));
    for (int i = 0; i <= pasos; ++i) {
        const float x = a + (b - a) * static_cast<float>(i) / static_cast<float>(pasos);
        float arriba = std::numeric_limits<float>::lowest();
        for (const engine::ChainCollider2D* suelo : suelos_) {
            if (!suelo->gameObject().activeInHierarchy()) continue;
            const engine::Affine2 m = suelo->transform().LocalToWorld();
            // Written as k + 1 so that an empty chain does not wrap below zero.
            for (std::size_t k = 0; k + 1 < suelo->points.size(); ++k) {
                Vec2 p = m.Apply(suelo->points[k]);
                Vec2 q = m.Apply(suelo->points[k + 1]);
                if (p.x > q.x) std::swap(p, q);
                if (x < p.x || x > q.x) continue;
                // Height on the segment by proportion: from (0, 2) to (4, 4), x = 1 gives 2.5. A
                // near-vertical one takes its upper end, which avoids dividing by almost nothing.
                const float y = q.x - p.x > 1e-4f ? p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)
                                                  : std::max(p.y, q.y);
                arriba = std::max(arriba, y);
            }
        }
        if (arriba > std::numeric_limits<float>::lowest()) masBajo = std::min(masBajo, arriba);
    }
    return masBajo;
}

namespace {

Caja LoQueEncuadra(std::initializer_list<const engine::GameObject*> objetos, float suelo) {
    Caja caja;
    for (const engine::GameObject* objeto : objetos) {
        const Caja c = DibujoDe(objeto);
        if (!c.vacia()) caja.Sumar(c.min, c.max);
    }
    // Ground only extends the box downwards; an empty box stays empty so that EncuadreTablet can
    // give up.
    if (!caja.vacia() && suelo < caja.min.y) caja.min.y = suelo;
    return caja;
}

}  // namespace

bool CompruebaDispositivo::Encuadrado(float size, Vec2 centro, float aspect) const {
    const Caja caja = LoQueEncuadra({golfista_, bola_, hoyo_}, SueloMasBajoEntreTeeYHoyo());
    const float medioAncho = size * aspect;
    const float alto = 2.0f * size;
    const float abajo = centro.y - size;
    const float arriba = centro.y + size;
    // EncuadreTablet can place the frame exactly on these limits, so rounding alone must not
    // reject it.
    constexpr float kHolgura = 1e-3f;
    if (caja.min.x - kMargenTablet < centro.x - medioAncho - kHolgura) return false;
    if (caja.max.x + kMargenTablet > centro.x + medioAncho + kHolgura) return false;
    if (caja.min.y < abajo + kBordeInferiorTablet * alto - kHolgura) return false;
    if (caja.max.y > arriba - kBordeSuperiorTablet * alto + kHolgura) return false;
    // The ground the ball starts on and the cup's in the lower half.
    for (const engine::GameObject* objeto : {bola_ ? bola_ : golfista_, hoyo_}) {
        if (objeto->transform().position().y > centro.y + kHolgura) return false;
    }
    return true;
}

std::optional<CompruebaDispositivo::Encuadre> CompruebaDispositivo::EncuadreTablet(
    float sizeMinimo) {
    const float aspect = world().screen().aspect();
    const Caja caja = LoQueEncuadra({golfista_, bola_, hoyo_}, SueloMasBajoEntreTeeYHoyo());
    if (caja.vacia() || aspect <= 0.0f) return std::nullopt;
    const Vec2 medio = (caja.min + caja.max) * 0.5f;
    // Both sizes come from solving the frame for its contents: pictures and margins 15 wide at an
    // aspect of 0.75 need 15 / 1.5 = 10. The height counts only the part between the two reserved
    // bands.
    const float porAncho = (caja.max.x - caja.min.x + 2.0f * kMargenTablet) / (2.0f * aspect);
    const float porAlto =
        (caja.max.y - caja.min.y) / (2.0f * (1.0f - kBordeInferiorTablet - kBordeSuperiorTablet));
    const float tope = std::max(sizeMinimo, sizeCamara * kTabletMaximo);
    // A positive sizeTablet is tried once as it is; otherwise the search starts at the largest of
    // the three lower bounds and grows.
    float size = sizeTablet > 0.0f ? sizeTablet : std::max({sizeMinimo, porAncho, porAlto});
    // Where the camera and the follow camera's target stand when the scene starts, unshifted.
    const Vec2 camara = cam->transform().position().xy();
    const engine::GameObject* objetivo = follow_ ? follow_->target : nullptr;
    const Vec2 offsetEscena = follow_ ? follow_->offset : Vec2{};
    for (;; size += 0.1f) {
        if (size > tope + 1e-4f) return std::nullopt;
        // The middle of the frame at its height share, held so the ground stays clear of the
        // bottom and the pictures of the top.
        float cy = medio.y + (0.5f - alturaTablet) * 2.0f * size;
        cy = std::min(cy, caja.min.y + size - kBordeInferiorTablet * 2.0f * size);
        // Applied last, so the top band wins when both cannot hold; Encuadrado then refuses the
        // frame and the search goes on to a larger size.
        cy = std::max(cy, caja.max.y - size + kBordeSuperiorTablet * 2.0f * size);
        const Vec2 centro{medio.x, cy};
        Vec2 corrimiento = centro - camara;
        Vec2 meta = centro;
        if (follow_ && objetivo) {
            // The follow camera aims at its target plus the offset, so the shift is measured from
            // there and not from the camera.
            corrimiento = centro - (objetivo->transform().position().xy() + offsetEscena);
            // Lent to GoalFor to learn where the camera would really come to rest, then put back
            // at once, because Ajustar adds the shift itself.
            follow_->offset = offsetEscena + corrimiento;
            meta = follow_->GoalFor(*cam, {size * aspect, size});
            follow_->offset = offsetEscena;
        }
        if (Encuadrado(size, meta, aspect)) return Encuadre{size, corrimiento};
        if (sizeTablet > 0.0f) return std::nullopt;
    }
}

void CompruebaDispositivo::DesplazarCamDerecha() {
    if (!cam) return;
    StartSequence(MoverCamaraDerecha());
}

engine::Sequence CompruebaDispositivo::MoverCamaraDerecha() {
    // A step of nothing would never arrive.
    if (cantidadDesplazamientoDer <= 0.0f) co_return;
    const float destino = cam->transform().position().x + sizeDesplazamientoDer;
    // Ends at or just past the goal: 3 units in steps of 0.07 take 43 steps and cover 3.01. The
    // height is read afresh each time, so another movement up or down is kept.
    while (cam->transform().position().x < destino) {
        const engine::Vec3 p = cam->transform().position();
        cam->transform().SetPosition({p.x + cantidadDesplazamientoDer, p.y, p.z});
        co_await engine::WaitRealtime(0.01);
    }
}

}  // namespace game
