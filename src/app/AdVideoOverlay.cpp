/*
 * Builds a full-screen panel that plays the part of a video ad and reports once, through a
 * callback, whether it was watched to its end. Present creates the object tree and returns; from
 * then on the countdown behaviour on the root drives the number, the bar and the ball each frame.
 * Time running out and a tap on the close button both go through End, which takes the whole tree
 * down before the callback runs. The countdown holds plain pointers to objects under its own root,
 * so they must not be destroyed apart from it.
 */
#include "app/AdVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

// The video's clock and its end, on the real clock so a paused game does not stop it.
class AdVideoCountdown : public engine::Behaviour {
  public:
    AdVideoCountdown(double seconds, std::function<void(bool)> done, engine::Text* count,
                     engine::RectTransform* bar, engine::GameObject* ball)
        : left_(seconds),
          total_(seconds),
          done_(std::move(done)),
          count_(count),
          bar_(bar),
          ball_(ball) {}

    // The end is tested before anything is drawn, so a length of 0 finishes on the first update
    // and never reaches the division by total_.
    void Update() override {
        left_ -= time().unscaledDeltaTime;
        if (left_ <= 0.0) {
            End(true);
            return;
        }
        // Rounded up, so 4.2 seconds left shows 5, and the last number seen is 1, not 0.
        count_->ShowLiteral(std::to_string(static_cast<int>(std::ceil(left_))));
        // The right anchor is the share already watched: with 2 of 5 seconds left it is 1 - 2/5 =
        // 0.6 of the track.
        bar_->anchorMax.x = static_cast<float>(1.0 - left_ / total_);
        // Something moves, as a video would.
        ball_->transform().SetLocalRotation(
            static_cast<float>(std::fmod(time().realTime * 240.0, 360.0)));
    }
    // An empty done_ marks the video as ended, so a second call, such as a late tap on the close
    // button, does nothing. For the same reason Present needs a callable done.
    void End(bool watched) {
        if (!done_) return;
        // Moved to a local first, so the call below does not depend on this behaviour still
        // existing after Destroy. A moved-from std::function has no specified value, hence the
        // explicit nullptr.
        auto done = std::move(done_);
        done_ = nullptr;
        Destroy(gameObject());
        done(watched);
    }

  private:
    double left_;
    double total_;
    std::function<void(bool)> done_;
    engine::Text* count_;
    engine::RectTransform* bar_;
    engine::GameObject* ball_;
};

engine::GameObject& Element(engine::World& world, const char* name, engine::GameObject* parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& o = world.CreateObject(name, parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchor(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return o;
}

engine::Text& Label(engine::GameObject& o, engine::TextKey key, float size, engine::FontFace font) {
    auto& t = o.AddComponent<engine::Text>();
    // The countdown number passes an empty key and gets its text from Update instead.
    if (!key.name.empty()) t.Show(key);
    t.fontSize = size;
    t.font = font;
    t.raycastTarget = false;
    return t;
}

}  // namespace

void AdVideoOverlay::Present(double seconds, std::function<void(bool watched)> done) {
    engine::World& w = world_;
    engine::GameObject& root = w.CreateObject("AnuncioVideo");
    // Keeps the panel, its clock and the pending callback through a scene change.
    root.DontDestroyOnLoad();
    root.AddComponent<engine::Canvas>().sortOrder = 100;

    engine::GameObject& fondo = w.CreateObject("Fondo", &root);
    fondo.AddComponent<engine::RectTransform>().Stretch();
    // Takes every tap: the game under the video cannot be played.
    fondo.AddComponent<engine::Image>().color = {0.07f, 0.08f, 0.12f, 0.97f};

    const engine::Vec2 centre{0.5f, 0.5f};
    Label(Element(w, "Titulo", &root, centre, {0, 330}, {700, 90}), engine::TextKey{"video_ad"}, 72,
          engine::FontFace::Title);
    Label(Element(w, "Aviso", &root, centre, {0, -280}, {640, 120}),
          engine::TextKey{"video_ad_hint"}, 34, engine::FontFace::BodyBold);
    engine::GameObject& bola = Element(w, "Bola", &root, centre, {0, 40}, {260, 260});
    auto& bolaImagen = bola.AddComponent<engine::Image>();
    bolaImagen.sprite = "ball";
    bolaImagen.raycastTarget = false;
    engine::Text& cuenta = Label(Element(w, "Cuenta", &root, centre, {0, 40}, {200, 120}), {}, 96,
                                 engine::FontFace::Title);
    cuenta.color = {0.18f, 0.19f, 0.26f, 1.0f};

    engine::GameObject& pista = Element(w, "Progreso", &root, centre, {0, -180}, {560, 24});
    auto& pistaImagen = pista.AddComponent<engine::Image>();
    pistaImagen.color = {1, 1, 1, 0.2f};
    pistaImagen.raycastTarget = false;
    engine::GameObject& barra = w.CreateObject("Barra", &pista);
    auto& barraRect = barra.AddComponent<engine::RectTransform>();
    // Both x anchors start at 0, the left end of the track, and Update moves only anchorMax.x.
    barraRect.anchorMin = {0, 0};
    barraRect.anchorMax = {0, 1};
    barraRect.pivot = {0, 0.5f};
    auto& barraImagen = barra.AddComponent<engine::Image>();
    barraImagen.color = {0.95f, 0.77f, 0.19f, 1.0f};
    barraImagen.raycastTarget = false;

    engine::GameObject& cerrar =
        Element(w, "BotonCerrarVideo", &root, {1, 1}, {-80, -80}, {100, 100});
    cerrar.AddComponent<engine::Image>().sprite = "btn_close";
    // Added after the elements it points to, since it takes their addresses.
    auto& countdown =
        root.AddComponent<AdVideoCountdown>(seconds, std::move(done), &cuenta, &barraRect, &bola);
    // The reference capture holds because button and countdown sit in the same tree and go
    // together.
    cerrar.AddComponent<engine::PointerEvents>().AddUpListener(
        [&countdown] { countdown.End(false); });
}

}  // namespace app
