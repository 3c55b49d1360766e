#pragma once

namespace game {

// The rate prompt after a finished world, which the next button opens and the prompt's own
// buttons answer and close, by its scene object name.
inline constexpr const char* kCanvasRate = "CanvasRate";

}  // namespace game
