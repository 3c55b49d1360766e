/*
 * Checks a clock that follows the system's local time until it is given a start, and from then on
 * moves only by the frame times passed to AdvanceRealTime. The tests cover both modes, the adding
 * up of fractions into whole seconds, and steps that are zero, negative, not finite or huge.
 */
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::DateTime;

// Two seconds before midnight, so two one-second frames also change the date.
constexpr DateTime kStart{2026, 3, 7, 23, 59, 58};

TEST(LocalClockTest, WithoutAStartItIsTheSystemLocalTime) {
    engine::LocalClock clock;
    EXPECT_FALSE(clock.HasStart());
    // The reading is taken between two system readings, since an exact match could fail when the
    // second changes in between.
    DateTime before = engine::SystemLocalNow();
    DateTime now = clock.Now();
    DateTime after = engine::SystemLocalNow();
    EXPECT_TRUE(engine::IsValid(now));
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    // Frames do not move the system clock's reading.
    clock.AdvanceRealTime(3600);
    EXPECT_LE(engine::DiffSeconds(clock.Now(), engine::SystemLocalNow()), 0);
}

TEST(LocalClockTest, AStartedClockMovesOnlyWithTheFrames) {
    engine::LocalClock clock;
    clock.SetStart(kStart);
    EXPECT_TRUE(clock.HasStart());
    EXPECT_EQ(clock.Now(), kStart);
    clock.AdvanceRealTime(1.0);
    clock.AdvanceRealTime(1.0);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 3, 8, 0, 0, 0}));
    clock.AdvanceRealTime(24 * 3600.0);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 3, 9, 0, 0, 0}));
}

TEST(LocalClockTest, FractionsOfFramesAddUpToWholeSeconds) {
    struct Case {
        double step;
        int frames;
        std::int64_t seconds;
    };
    // A sum of rounded steps can fall just short of a whole second and must still count: 60 steps
    // of 0.016666666 make 0.99999996 and give 1. The allowance has to stay small, because 143
    // steps of 1/144 make about 0.993 and give 0. The row of 5183999 frames is one frame short of
    // a day, so an error that grows with the count would show.
    const Case cases[] = {
        {1.0 / 60.0, 59, 0},
        {1.0 / 60.0, 60, 1},
        {1.0 / 60.0, 3600, 60},
        {1.0 / 60.0, 5183999, 86399},
        {1.0 / 144.0, 144, 1},
        {1.0 / 144.0, 143, 0},
        {0.1, 10, 1},
        {0.1, 9, 0},
        {0.5, 3, 1},
        {0.016666666, 60, 1},
        {0.02, 49, 0},
        {0.02, 50, 1},
    };
    for (const Case& c : cases) {
        engine::LocalClock clock;
        clock.SetStart(kStart);
        for (int i = 0; i < c.frames; ++i)
            clock.AdvanceRealTime(c.step);
        EXPECT_EQ(engine::DiffSeconds(clock.Now(), kStart), c.seconds)
            << c.frames << " frames of " << c.step;
    }
}

TEST(LocalClockTest, IgnoresStepsThatAreNotForward) {
    engine::LocalClock clock;
    clock.SetStart(kStart);
    clock.AdvanceRealTime(-5.0);
    clock.AdvanceRealTime(std::nan(""));
    clock.AdvanceRealTime(-std::numeric_limits<double>::infinity());
    clock.AdvanceRealTime(0.0);
    EXPECT_EQ(clock.Now(), kStart);
    // Infinity is ignored like NaN, whereas the finite 1e300 below moves the clock as far as it
    // goes.
    clock.AdvanceRealTime(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.Now(), kStart);
    // A huge step saturates rather than overflows into the past.
    clock.AdvanceRealTime(1e300);
    DateTime far = clock.Now();
    EXPECT_GT(engine::DiffSeconds(far, kStart), 100LL * 365 * 86400);
    clock.AdvanceRealTime(1e300);
    EXPECT_EQ(clock.Now(), far);
}

TEST(LocalClockTest, SettingAStartAgainRestartsTheCount) {
    engine::LocalClock clock;
    clock.SetStart(kStart);
    clock.AdvanceRealTime(0.75);
    clock.SetStart(kStart);
    // Had the first 0.75 been kept, the total of 1.5 would move the clock by a second.
    clock.AdvanceRealTime(0.75);
    EXPECT_EQ(clock.Now(), kStart);
    clock.ClearStart();
    EXPECT_FALSE(clock.HasStart());
}

}  // namespace
