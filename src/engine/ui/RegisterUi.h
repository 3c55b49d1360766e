#pragma once

namespace engine {

// Registers the UI component types and their fields with the content registry:
// Canvas, RectTransform, Image, Text, Slider, CanvasGroup, PointerEvents. Safe to call again.
void RegisterUiComponents();

}  // namespace engine
