#pragma once

namespace app {

// A paused game that nobody touches shows a still picture, yet a software renderer fills
// every pixel of every frame. After a short quiet spell such a game is drawn a few times a
// second instead of at its target; any event brings the full rate back at once.
class IdleThrottle {
  public:
    static constexpr double kQuietSeconds = 2.0;
    static constexpr int kIdleFrameRate = 10;

    // An event of the window, the keyboard, the pointer or a gamepad came at `now`.
    void Touched(double now) { lastTouch_ = now; }
    // The frame rate to hold at `now` for a loop whose target is `target`.
    int Target(int target, bool paused, double now) const;

  private:
    double lastTouch_ = 0.0;
};

}  // namespace app
