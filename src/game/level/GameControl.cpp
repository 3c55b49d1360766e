/*
 * Takes a level from its opening cover to the load of the next scene. Start holds the ball, writes
 * the level number and either releases the ball after a delay or sends the camera to the hole
 * first; FixedUpdate then brings the camera back and starts the release. Scene changes share the
 * field levelName: a request sets it or keeps it as it stands, then starts Fading, which waits for
 * the closing cover and loads the name the field holds by then.
 */
#include "game/level/GameControl.h"

#include <cmath>
#include <cstdio>

#include "engine/content/Registry.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/FollowCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/CheckPause.h"
#include "game/level/HudChildren.h"
#include "game/state/RunReset.h"

namespace game {

void GameControl::Register() {
    using G = GameControl;
    engine::Registry::Instance()
        .Type<G>("GameControl")
        .Field("index", &G::index)
        .Field("world", &G::world)
        .Field("numeroPartes", &G::numeroPartes)
        .Field("parte", &G::parte)
        .Field("dificultad", &G::dificultad)
        .Field("primerLevel", &G::primerLevel)
        .Field("levelName", &G::levelName)
        .Field("SiguienteLevelName", &G::SiguienteLevelName)
        .Field("transitionBasicaInicio", &G::transitionBasicaInicio)
        .Field("transitionBasicaFinal", &G::transitionBasicaFinal)
        .Field("transitionBasicaFinal2", &G::transitionBasicaFinal2)
        .Field("CompruebaTutorial", &G::CompruebaTutorial)
        .Field("introEscena", &G::introEscena)
        .Field("speedIntroEscena", &G::speedIntroEscena)
        .Field("_posHoyo", &G::_posHoyo)
        .Field("ascensoRango", &G::ascensoRango)
        .Field("numeroRango", &G::numeroRango)
        .Field("moverCamara", &G::moverCamara)
        .Field("_camaraPosInicial", &G::_camaraPosInicial)
        .Method("ReiniciarNivel", &G::ReiniciarNivel)
        .Method("ReiniciarMundo", &G::ReiniciarMundo)
        .Method("SiguienteNivel", &G::SiguienteNivel)
        .Method("VolverMenu", &G::VolverMenu)
        .Method("CargarGameOver", &G::CargarGameOver);
}

// Whole values print without decimals and others in short form: 3.0 gives "3" and 2.5 gives "2.5".
// The 1e9 bound keeps the cast within the range of int; larger values take the %g path.
std::string GameControl::NumeroNivel(float index) {
    char number[32];
    if (std::floor(index) == index && std::fabs(index) < 1e9f) {
        std::snprintf(number, sizeof number, "%d", static_cast<int>(index));
    } else {
        std::snprintf(number, sizeof number, "%g", static_cast<double>(index));
    }
    return number;
}

void GameControl::Awake() {
    if (transitionBasicaInicio) {
        if (engine::GameObject* opening = transitionBasicaInicio->child(0))
            opening->SetActive(true);
    }
}

void GameControl::Start() {
    // A level with index 0 is not paused, and without an intro CompruebaIniciarNivel starts no
    // release for it either.
    if (index != 0.0f) {
        if (CheckPause* pause = CheckPause::Instance()) pause->PausarBola();
    }
    engine::GameObject* hud = Find(HudChildren::kPath);
    engine::GameObject* label = HudNivelChildren::kTextoNivel.In(HudChildren::kNivel.In(hud));
    if (auto* text = ComponentOf<engine::Text>(label))
        text->Show(engine::TextKey{"hole_title"}, {{"level", NumeroNivel(index)}});
    camera_ = engine::Camera::Main(Component::world());
    follow_ = FindObjectOfType<engine::FollowCamera>();
    StartSequence(CompruebaIniciarNivel());
}

engine::Sequence GameControl::CompruebaIniciarNivel() {
    if (!introEscena) {
        if (index != 0.0f) StartSequence(IniciarNivel(1.0f));
        co_return;
    }
    co_await engine::WaitRealtime(0.15);
    if (!camera_) co_return;
    // Saved before the jump to the hole, because FixedUpdate uses it as the goal of the way back.
    // The follow camera stops driving until that arrival, so it does not compete with the intro
    // for the position. The camera's z stays as it was.
    _camaraPosInicial = camera_->transform().position();
    if (follow_) follow_->SetDriving(false);
    camera_->transform().SetPosition({_posHoyo.x, _posHoyo.y, camera_->transform().position().z});
    StartSequence(EsperarTiempoMoverCamaraIntro());
}

// Holds the view on the hole for a second; the flag then lets FixedUpdate start moving.
engine::Sequence GameControl::EsperarTiempoMoverCamaraIntro() {
    co_await engine::WaitRealtime(1.0);
    moverCamara = true;
}

void GameControl::FixedUpdate() {
    if (!moverCamara || !camera_) return;
    engine::Transform& t = camera_->transform();
    engine::Vec2 at = t.position().xy();
    engine::Vec2 goal = _camaraPosInicial.xy();
    engine::Vec2 gap = goal - at;
    const float step = speedIntroEscena * engine::Time::kFixedDeltaTime;
    if (gap.Length() > 0.1f) {
        // A gap no longer than one step goes straight to the goal, so the camera cannot overshoot
        // and swing back. With a step of 0.2, a gap of 0.15 lands on the goal, and the next tick
        // takes the arrival path below.
        engine::Vec2 next = gap.Length() <= step ? goal : at + gap.Normalized() * step;
        t.SetPosition({next, t.position().z});
        return;
    }
    // With the flag cleared, later ticks return at the top, so the follow camera and the release
    // are started once per intro.
    moverCamara = false;
    t.SetPosition({goal, t.position().z});
    if (follow_) follow_->SetDriving(true);
    StartSequence(IniciarNivel(0.1f));
}

engine::Sequence GameControl::IniciarNivel(float valor) {
    co_await engine::WaitRealtime(valor);
    // Read after the wait, so a tutorial flag set in the meantime still keeps the ball paused.
    // RenaudarNivel passes through the same check: clear the flag before calling it, or at least
    // before its delay runs out.
    if (CompruebaTutorial) co_return;
    if (CheckPause* pause = CheckPause::Instance()) pause->RenaudarBola();
}

void GameControl::RenaudarNivel(float valor) {
    StartSequence(IniciarNivel(valor));
}

void GameControl::CargarNivel(const std::string& level) {
    levelName = level;
    StartSequence(FadingNextLevel());
}

// Loads levelName as it stands, so it repeats the current level only while the field still names
// that scene.
void GameControl::ReiniciarNivel() {
    StartSequence(FadingNextLevel());
}

void GameControl::ReiniciarNivelConTiempo(float valor) {
    StartSequence(ReiniciarTrasEspera(valor));
}

engine::Sequence GameControl::ReiniciarTrasEspera(float valor) {
    co_await engine::WaitRealtime(valor);
    ReiniciarNivel();
}

void GameControl::ReiniciarMundo() {
    levelName = primerLevel;
    StartSequence(FadingNextLevel());
}

void GameControl::SiguienteNivel() {
    levelName = SiguienteLevelName;
    StartSequence(FadingNextLevel2());
}

void GameControl::VolverMenu() {
    // Every way back to the menu ends the run: what it scored and the second chances it spent
    // must not carry over into the next one.
    ReinicioPartida(Component::world());
    levelName = "MenuPrincipal";
    StartSequence(FadingNextLevel());
}

void GameControl::CargarGameOver() {
    levelName = "GameOver";
    StartSequence(FadingNextLevel());
}

engine::Sequence GameControl::FadingNextLevel() {
    return Fading(transitionBasicaFinal);
}

engine::Sequence GameControl::FadingNextLevel2() {
    return Fading(transitionBasicaFinal2);
}

// Several of these can wait at the same time, one per request. They all read the shared levelName
// on resuming, so the first to finish loads the latest name, not necessarily the one it was
// started for.
engine::Sequence GameControl::Fading(engine::GameObject* transition) {
    // Refused before the cover starts: a cover over a scene that never comes looks like a hang.
    auto* scenes = Component::world().services().Get<engine::SceneFiles>();
    if (scenes && !scenes->SceneExists(levelName)) {
        engine::DebugLog("Scene not found: " + levelName);
        co_return;
    }
    // Without a transition, or without an Image on its child 0, there is no fade to wait for and
    // the load follows at once. With one, the alpha test is exact: the animation must end at
    // precisely 1.
    engine::GameObject* cover = transition ? transition->child(0) : nullptr;
    engine::Image* image = cover ? cover->GetComponent<engine::Image>() : nullptr;
    if (image) {
        cover->SetActive(true);
        // The cover's own animation fades it in; the load waits for it to be opaque.
        while (image->color.a != 1.0f)
            co_await engine::NextFrame();
    }
    // Repeated requests (a last ball lying still asks again and again) lead to one load.
    if (leaving_) co_return;
    // A later request may have changed the target while the cover came: the cover goes again.
    if (scenes && !scenes->SceneExists(levelName)) {
        engine::DebugLog("Scene not found: " + levelName);
        if (cover) cover->SetActive(false);
        co_return;
    }
    // Set with no wait between the check and the load, so only one of several waiting sequences
    // gets through.
    leaving_ = true;
    Component::world().LoadScene(levelName);
}

}  // namespace game
