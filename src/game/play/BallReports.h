#pragma once

namespace game {

// What the ball tells its level about the outcome of a shot. The ball knows nothing of
// scores, panels or scene changes; the level decides what follows.
class BallReports {
  public:
    virtual ~BallReports() = default;
    // The hole took the ball: the ball is already held still.
    virtual void HoyoHecho() = 0;
    // The last ball of the stock lies still outside the hole: the ball is held still. Repeats
    // while it lies there.
    virtual void UltimaBolaParada() = 0;
};

}  // namespace game
