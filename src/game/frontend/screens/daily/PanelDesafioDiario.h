#pragma once

namespace engine {
class World;
}

namespace game {

class DataManager;

inline constexpr const char* kCanvasDesafioDiario = "CanvasDesafioDiario";
inline constexpr const char* kCanvasTutorialDesafioDiario = "CanvasTutorialDesafioDiario";

// The challenge panel of the menu with its backdrop and the window that fits the cycle: the
// played window (child 2) once the challenge was played for real, else the start window
// (child 1). Without a store nobody knows, so the start window. False when the panel is
// missing, which is logged.
bool IniciarPanelDesafioDiario(engine::World& world, const DataManager* store);

// The challenge tutorial, every child shown and its window entering. False when missing.
bool IniciarTutorialDesafioDiario(engine::World& world);

}  // namespace game
