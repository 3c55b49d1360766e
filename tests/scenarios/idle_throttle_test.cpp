// A paused window that nobody touches is drawn a few times a second; playing, a fresh event or
// an uncapped loop keeps the full rate.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/IdleThrottle.h"

namespace {

using app::IdleThrottle;

struct Case {
    const char* name;
    int target;
    bool paused;
    double quietFor;  // seconds since the last event
    int expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class IdleThrottleRate : public ::testing::TestWithParam<Case> {};

TEST_P(IdleThrottleRate, FollowsPauseAndQuiet) {
    const Case& c = GetParam();
    IdleThrottle idle;
    idle.Touched(100.0);
    EXPECT_EQ(idle.Target(c.target, c.paused, 100.0 + c.quietFor), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleThrottleRate,
    ::testing::Values(
        Case{"PlayingKeepsItsTarget", 60, false, 60.0, 60},
        Case{"PausedAndJustTouched", 60, true, 0.5, 60},
        Case{"PausedJustBeforeTheQuietSpellEnds", 60, true, IdleThrottle::kQuietSeconds - 0.01, 60},
        Case{"PausedAndQuiet", 60, true, IdleThrottle::kQuietSeconds, IdleThrottle::kIdleFrameRate},
        Case{"PausedLongAgo", 60, true, 600.0, IdleThrottle::kIdleFrameRate},
        Case{"ATargetBelowTheIdleRateStays", 5, true, 600.0, 5},
        Case{"AnUncappedLoopStaysUncapped", 0, true, 600.0, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(IdleThrottle, AnEventBringsTheFullRateBackAtOnce) {
    IdleThrottle idle;
    idle.Touched(0.0);
    ASSERT_EQ(idle.Target(60, true, 10.0), IdleThrottle::kIdleFrameRate);
    idle.Touched(10.0);
    EXPECT_EQ(idle.Target(60, true, 10.0), 60);
}

}  // namespace
