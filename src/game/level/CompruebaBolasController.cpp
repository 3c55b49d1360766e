/*
 * Works out how many balls the player gets at a hole, hands that number to the ball and paints it
 * as a row of icons. Start attempts the setup, and Update attempts it again while no ball has been
 * found. The setup keeps the icon images it finds, so that later frames need only compare the
 * ball's remaining shots with the number last drawn and repaint on a change.
 */
#include "game/level/CompruebaBolasController.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/Ball.h"
#include "game/state/DataManager.h"

namespace game {

namespace {

// The horizontal place of a UI object in its parent: its anchored position when laid out.
float LocalX(engine::GameObject& o) {
    if (auto* rect = o.GetComponent<engine::RectTransform>()) return rect->anchoredPosition.x;
    return o.transform().localPosition().x;
}

void SetLocalX(engine::GameObject& o, float x) {
    if (auto* rect = o.GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition.x = x;
    } else {
        engine::Vec3 p = o.transform().localPosition();
        p.x = x;
        o.transform().SetLocalPosition(p);
    }
}

// Gives null when the row, the icon or its image is missing; the callers then skip that place.
engine::Image* IconImage(engine::GameObject* row, int i) {
    engine::GameObject* icon = row ? row->child(static_cast<std::size_t>(i)) : nullptr;
    return icon ? icon->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void CompruebaBolasController::Register() {
    using C = CompruebaBolasController;
    engine::Registry::Instance()
        .Type<C>("CompruebaBolasController")
        .Field("bolaAsignada", &C::bolaAsignada)
        .Field("_numeroBolasCompradas", &C::_numeroBolasCompradas)
        .Field("_numeroBolasTotales", &C::_numeroBolasTotales)
        .Field("_numeroTirosMax", &C::_numeroTirosMax);
}

void CompruebaBolasController::Start() {
    _bolas = gameObject().child(0);
    CompruebaAsignarBola();
}

void CompruebaBolasController::Update() {
    if (!_ball) CompruebaAsignarBola();
    if (_ball && bolaAsignada && _numeroBolasTotales > 0) Redibujar();
}

void CompruebaBolasController::CompruebaAsignarBola() {
    DataManager* store = DataManager::Instance();
    if (!_ball) _ball = FindObjectOfType<Ball>();
    if (!store || !_ball) return;
    _numeroBolasCompradas = store->DevuelveBolasCompradas();
    // Balls rented on the menu join every hole of the run; the row has 8 places.
    const int alquiladas = std::max(0, store->DevuelveBolasAlquiladas());
    // With 2 balls of the hole, 1 bought and 2 rented this is 5. The clamp below also keeps every
    // index within iconos_, which has kPlazas entries.
    const int pedidas = _numeroBolasCompradas + _numeroTirosMax + alquiladas;
    _numeroBolasTotales = std::clamp(pedidas, 0, kPlazas);
    if (pedidas > kPlazas)
        engine::DebugLog("Ball stock " + std::to_string(pedidas) + " kept to " +
                         std::to_string(kPlazas));
    // The menu reads this as the balls in hand, the rentals counted apart: with the rented
    // ones in it a player back from a run could rent fewer, and it is saved.
    store->tiros = std::clamp(_numeroBolasCompradas + _numeroTirosMax, 0, kPlazas);
    _ball->AsignarTirosMax(_numeroBolasTotales);
    // The extra balls take the right end of the row: for 5 balls with 3 extra, icons 2, 3 and 4
    // turn green.
    const int verdes = std::min(_numeroBolasTotales, _numeroBolasCompradas + alquiladas);
    for (int i = 0; i < _numeroBolasTotales; ++i) {
        engine::GameObject* icon = _bolas ? _bolas->child(static_cast<std::size_t>(i)) : nullptr;
        if (icon) icon->SetActive(true);
        iconos_[static_cast<std::size_t>(i)] = IconImage(_bolas, i);
        if (i >= _numeroBolasTotales - verdes) {
            if (auto* image = iconos_[static_cast<std::size_t>(i)])
                image->color = {0.0f, 1.0f, 0.0f, 1.0f};
        }
    }
    // No count of remaining balls equals -1, so the next Redibujar is sure to paint.
    dibujadas_ = -1;
    const int centro = std::min(_numeroBolasTotales, kPlazas) - 1;
    // Centres the visible icons by moving the row back half the last icon's offset: with the first
    // at x 0 and the last at 200, the row goes to -100.
    engine::GameObject* ultimo =
        _bolas && centro >= 0 ? _bolas->child(static_cast<std::size_t>(centro)) : nullptr;
    if (ultimo) SetLocalX(*_bolas, -0.5f * LocalX(*ultimo));
    bolaAsignada = true;
}

void CompruebaBolasController::Redibujar() {
    const int quedan = _ball->DevuelveTiros();
    if (quedan == dibujadas_) return;
    dibujadas_ = quedan;
    for (int i = 0; i < _numeroBolasTotales; ++i) {
        engine::Image* image = iconos_[static_cast<std::size_t>(i)];
        if (!image) continue;
        if (i < quedan) {
            // Only the alpha changes for a ball still in hand, so an extra ball keeps its green.
            // Icons are used up from the right: with 4 of 5 left, icon 4 goes faint white.
            image->color.a = 1.0f;
        } else {
            image->color = {1.0f, 1.0f, 1.0f, 0.4f};
        }
    }
}

}  // namespace game
