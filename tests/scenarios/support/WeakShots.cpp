/*
 * Plays one fixed drag, 40 to the right and 14 in y, again and again until the caller's condition
 * holds.
 */
#include "scenarios/support/WeakShots.h"

#include <gtest/gtest.h>

#include "game/play/Ball.h"

namespace scenario {

void WeakShot(HeadlessGame& game) {
    game.Down({270, 480});
    game.Move({290, 487});
    game.Move({310, 494});
    game.Up({310, 494});
}

void WeakShotsUntil(HeadlessGame& game, const std::function<bool()>& done) {
    while (!done()) {
        ASSERT_TRUE(game.WaitShotPossible()) << "no shot possible on " << game.sceneName();
        ASSERT_GT(game.ball().DevuelveTiros(), 0) << "out of balls first";
        WeakShot(game);
        // A ball ready again also ends the wait; the loop then asks `done` before shooting.
        ASSERT_TRUE(game.RunUntil([&] { return done() || game.ShotPossible(); }, 15.0))
            << "the shot never ended";
    }
}

}  // namespace scenario
