#pragma once

namespace game {

// Panels that more than one button opens or closes, by their scene object names.
inline constexpr const char* kCanvasTutorial = "CanvasTutorial";
inline constexpr const char* kCanvasTutorialSeleccionBolas = "CanvasTutorialSeleccionBolas";
inline constexpr const char* kCanvasSeleccionBolas = "CanvasSeleccionBolas";

}  // namespace game
