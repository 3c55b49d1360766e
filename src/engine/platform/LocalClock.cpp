#include "engine/platform/LocalClock.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
// Frame steps are rounded to nanoseconds one by one; this much slack when reading whole
// seconds keeps a run of steps such as 1/60 from ending a hair short of a second.
constexpr std::int64_t kRoundingSlackNanoseconds = 1'000;

}  // namespace

DateTime SystemLocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!::localtime_r(&now, &local)) return DateTime{};
    DateTime out{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                 local.tm_hour,        local.tm_min,     local.tm_sec};
    if (out.second > 59) out.second = 59;  // a leap second
    return IsValid(out) ? out : DateTime{};
}

DateTime LocalClock::Now() const {
    if (!start_) return SystemLocalNow();
    return AddSeconds(*start_,
                      (elapsedNanoseconds_ + kRoundingSlackNanoseconds) / kNanosecondsPerSecond);
}

void LocalClock::SetStart(const DateTime& start) {
    start_ = start;
    elapsedNanoseconds_ = 0;
}

void LocalClock::ClearStart() {
    start_.reset();
    elapsedNanoseconds_ = 0;
}

void LocalClock::AdvanceRealTime(double seconds) {
    if (!start_ || !std::isfinite(seconds) || seconds <= 0.0) return;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / 2;
    double step = std::round(seconds * static_cast<double>(kNanosecondsPerSecond));
    if (step >= static_cast<double>(kMax - elapsedNanoseconds_)) {
        elapsedNanoseconds_ = kMax;
        return;
    }
    elapsedNanoseconds_ += static_cast<std::int64_t>(step);
}

}  // namespace engine
