#pragma once

namespace engine {
class World;
}

namespace game {

class Ball;

// The three pauses, chosen by the ball's mode.
enum class ModoPausa {
    Normal,                 // a level
    DesafioDiario,          // the daily challenge played for real
    DesafioDiarioPractica,  // its practice, with a panel of its own
};

// The mode of `ball`, which is first looked up when it is null. A scene without a ball
// pauses as a level.
ModoPausa ElegirModoPausa(engine::World& world, Ball*& ball);

// The panel of the practice pause, found by name.
inline constexpr const char* kCanvasPausaPractice = "CanvasPausaPractice";
// Positions of the pause panel among the children of the parent shared by the pause and
// resume buttons, and of the practice panel among its own children.
inline constexpr int kPanelPausaDesde = 1;
inline constexpr int kPanelPausaHasta = 5;
inline constexpr int kPanelPausaDesafioHasta = 4;
inline constexpr int kPanelPracticaDesde = 0;
inline constexpr int kPanelPracticaHasta = 6;

}  // namespace game
