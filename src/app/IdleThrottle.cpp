#include "app/IdleThrottle.h"

#include <algorithm>

namespace app {

int IdleThrottle::Target(int target, bool paused, double now) const {
    // A target of 0 or less means "as fast as it goes": idle or not, that is the caller's.
    if (!paused || target <= 0 || now - lastTouch_ < kQuietSeconds) return target;
    return std::min(target, kIdleFrameRate);
}

}  // namespace app
