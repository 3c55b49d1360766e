#pragma once

#include <cstdint>
#include <optional>

#include "engine/platform/DateTime.h"

namespace engine {

// The device's local date and time. Normally the system clock in the local time zone; with
// a start set (--clock), a clock of its own that moves only by the real time the engine
// reports each frame, so a headless run or a test sees the same times every run.
class LocalClock {
  public:
    DateTime Now() const;

    // From now on Now() starts at `start` and follows AdvanceRealTime. Restarts the count.
    void SetStart(const DateTime& start);
    // Back to the system clock.
    void ClearStart();
    bool HasStart() const { return start_.has_value(); }

    // The real (unscaled) seconds of one frame. Only a clock with a start moves; negative,
    // infinite and NaN steps are ignored. Fractions add up: sixty steps of 1/60 s are 1 s.
    void AdvanceRealTime(double seconds);

  private:
    std::optional<DateTime> start_;
    std::int64_t elapsedNanoseconds_ = 0;
};

// The system's local time now (localtime_r).
DateTime SystemLocalNow();

}  // namespace engine
