// The windowed loop's pacer on a clock of the test's own: frames of uneven work and late
// wake-ups still average the target's period, a long stall is not hurried back, and vsync is
// given up where the display does not hold the rate. Nothing here sleeps.

#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace {

// A clock that only moves when the pacer waits or a frame works; a wait wakes `late` seconds
// after the time asked for, as a busy machine wakes a sleeping thread.
struct FakeClock {
    double t = 0.0;
    double late = 0.0;
    int sleeps = 0;
    app::FramePacer Pacer() {
        return app::FramePacer([this] { return t; },
                               [this](double until) {
                                   ++sleeps;
                                   if (until > t) t = until + late;
                               });
    }
};

// Frames of `work` seconds each, in turn; the mean period over `frames` frames.
double MeanPeriod(FakeClock& clock, app::FramePacer& pacer, const std::vector<double>& work,
                  int frames, int target = 60, bool vsync = false) {
    const double start = clock.t;
    for (int i = 0; i < frames; ++i) {
        clock.t += work[static_cast<std::size_t>(i) % work.size()];
        pacer.EndFrame(target, vsync);
    }
    return (clock.t - start) / frames;
}

TEST(FramePacer, HoldsTheTargetThroughUnevenWorkAndLateWakeUps) {
    struct Case {
        std::vector<double> work;
        double late;
    };
    const Case cases[] = {
        {{0.002}, 0.0},
        {{0.010}, 0.003},         // every wake-up 3 ms late
        {{0.004, 0.022}, 0.001},  // one frame in two over its period
        {{0.012, 0.012, 0.012, 0.030}, 0.002},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        clock.late = c.late;
        app::FramePacer pacer = clock.Pacer();
        MeanPeriod(clock, pacer, c.work, 10);  // settle
        const double mean = MeanPeriod(clock, pacer, c.work, 600);
        EXPECT_NEAR(mean, 1.0 / 60.0, 1e-4) << "work " << c.work[0] << " late " << c.late;
    }
}

TEST(FramePacer, ALongStallStartsAfreshInsteadOfHurrying) {
    FakeClock clock;
    app::FramePacer pacer = clock.Pacer();
    MeanPeriod(clock, pacer, {0.002}, 30);
    clock.t += 0.5;  // a stall of half a second
    pacer.EndFrame(60, false);
    // The frames after it keep their period: none of them skips its wait to catch up.
    const int before = clock.sleeps;
    const double mean = MeanPeriod(clock, pacer, {0.002}, 60);
    EXPECT_EQ(clock.sleeps - before, 60);
    EXPECT_NEAR(mean, 1.0 / 60.0, 1e-4);
}

TEST(FramePacer, VSyncIsGivenUpWhenPresentsDoNotWait) {
    FakeClock clock;
    app::FramePacer pacer = clock.Pacer();
    pacer.SetDisplayRate(60);
    ASSERT_TRUE(pacer.WantsVSync(60));
    EXPECT_FALSE(pacer.WantsVSync(30));
    // Presents that return at once: 2 ms frames.
    for (int i = 0; i <= app::FramePacer::kVSyncCheckFrames; ++i) {
        clock.t += 0.002;
        pacer.EndFrame(60, true);
    }
    EXPECT_FALSE(pacer.WantsVSync(60));
    EXPECT_NEAR(MeanPeriod(clock, pacer, {0.002}, 120), 1.0 / 60.0, 1e-4);

    // Where the display does hold the rate, the pacer leaves the waiting to it.
    FakeClock held;
    app::FramePacer paced = held.Pacer();
    paced.SetDisplayRate(60);
    MeanPeriod(held, paced, {1.0 / 60.0}, 200, 60, true);
    EXPECT_TRUE(paced.WantsVSync(60));
    EXPECT_EQ(held.sleeps, 0);
}

}  // namespace
