#pragma once

#include <functional>

#include "support/HeadlessGame.h"

namespace scenario {

// A short push to the right that leaves Level 2's (Nivel1.2) ball far from the cup.
void WeakShot(HeadlessGame& game);

// Weak shots, each once the ball is ready, until `done` holds; `done` is asked after every
// frame, so it may also watch what each frame shows. Fails the test when the balls run out
// first or a shot never ends.
void WeakShotsUntil(HeadlessGame& game, const std::function<bool()>& done);

}  // namespace scenario
