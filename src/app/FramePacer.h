#pragma once

#include <cstdint>
#include <functional>

namespace app {

// Holds a windowed loop at its target frame rate. Where the display refreshes at the target,
// presents wait for the display (vsync) and pace the loop; the pacer watches the first second
// and, if frames still come faster than the target, gives vsync up. Otherwise each frame
// sleeps until its deadline, and deadlines step by whole periods from the last one, so a
// late wake-up shortens the next wait instead of adding up.
class FramePacer {
  public:
    // `now` reads a steady clock in seconds; `sleepUntil` returns once it reads at least t.
    FramePacer(std::function<double()> now, std::function<void(double)> sleepUntil);

    // The refresh rate of the window's display in Hz, 0 when unknown.
    void SetDisplayRate(int hz) { displayHz_ = hz; }
    // Whether presents should wait for the display at this target; the loop applies it.
    bool WantsVSync(int target) const;
    // After a frame's present, with the vsync state the window has: waits out the rest of
    // the frame unless vsync paces it. A target of 0 or less runs as fast as it goes.
    void EndFrame(int target, bool vsyncOn);

    // Frame periods seen by EndFrame, for a run's closing log line.
    std::int64_t frames() const { return frames_; }
    double seconds() const { return lastEnd_ - firstEnd_; }
    // Of those, the time spent between the end of one wait and the start of the next: the
    // frames' own work, which the pacer cannot make shorter.
    double busySeconds() const { return busy_; }

    // Frames watched before vsync is judged, and how much faster than the target they may
    // come on average.
    static constexpr int kVSyncCheckFrames = 60;
    static constexpr double kVSyncSlack = 0.9;

  private:
    std::function<double()> now_;
    std::function<void(double)> sleepUntil_;
    int displayHz_ = 0;
    bool vsyncGivenUp_ = false;
    int target_ = 0;
    double deadline_ = 0.0;
    bool haveDeadline_ = false;
    int checkFrames_ = 0;
    double checkStart_ = 0.0;
    std::int64_t frames_ = 0;
    double firstEnd_ = 0.0;
    double lastEnd_ = 0.0;
    double busy_ = 0.0;
};

}  // namespace app
