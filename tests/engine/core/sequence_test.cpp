/*
 * Runs coroutine sequences and named timed calls on a component and counts the frames they take.
 * StartSequence runs the body at once up to its first wait, and later frames resume it when the
 * wait is over. Tests observe progress through flags, counters and logs that the coroutines reach
 * by pointer, so those variables must live as long as the sequence may run. The rest covers how
 * sequences end: by handle, deactivation, destruction, scene load or the end of the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

using namespace engine;

namespace {

class Host : public Behaviour {
  public:
    const char* TypeName() const override { return "Host"; }
};

// EndFrame belongs to each frame: requested scene loads are carried out there, so Step alone would
// not show their effect.
void RunFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Step(Time::kHeadlessFrameStep);
        world.EndFrame();
    }
}

// Frames of 1/60 s until `flag` is set; -1 if it never is within `limit`.
int FramesUntil(World& world, const bool& flag, int limit = 600) {
    // Counting starts at 1 because the flag is looked at after a frame has run: a wait that ends
    // in the first frame gives 1, not 0.
    for (int i = 1; i <= limit; ++i) {
        RunFrames(world, 1);
        if (flag) return i;
    }
    return -1;
}

Sequence SetAfterRealtime(double s, bool* done) {
    co_await WaitRealtime(s);
    *done = true;
}
Sequence SetAfterScaled(double s, bool* done) {
    co_await WaitScaled(s);
    *done = true;
}
Sequence SetAfterFrames(int n, bool* done) {
    co_await WaitFrames(n);
    *done = true;
}

struct WaitCase {
    const char* name;
    float timeScale;
    // A plain function pointer, so the lambdas in the table can capture nothing and receive the
    // flag as an argument. Each case makes its own coroutine.
    Sequence (*make)(bool*);
    int expectedFrames;  // -1: never within the limit
};

TEST(Sequences, WaitsUnderEachTimeScale) {
    // The frame counts follow from 1/60 s a frame. Realtime 0.1 s takes 6 frames at either scale.
    // Scaled 0.5 s takes 30 at scale 1, but 60 at scale 0.5, where each frame adds only 1/120 s.
    // At scale 0 scaled time stands still, so the limit is reached.
    const WaitCase cases[] = {
        {"realtime 0.1 s at scale 1", 1.0f, [](bool* d) { return SetAfterRealtime(0.1, d); }, 6},
        {"realtime 0.1 s at scale 0", 0.0f, [](bool* d) { return SetAfterRealtime(0.1, d); }, 6},
        {"scaled 0.5 s at scale 1", 1.0f, [](bool* d) { return SetAfterScaled(0.5, d); }, 30},
        {"scaled 0.5 s at scale 0.5", 0.5f, [](bool* d) { return SetAfterScaled(0.5, d); }, 60},
        {"scaled 0.5 s at scale 0", 0.0f, [](bool* d) { return SetAfterScaled(0.5, d); }, -1},
        {"3 frames at scale 0", 0.0f, [](bool* d) { return SetAfterFrames(3, d); }, 3},
        {"realtime 0 waits one frame", 1.0f, [](bool* d) { return SetAfterRealtime(0.0, d); }, 1},
    };
    for (const auto& c : cases) {
        World world;
        auto& host = world.CreateObject("H").AddComponent<Host>();
        world.time().timeScale = c.timeScale;
        bool done = false;
        host.StartSequence(c.make(&done));
        // Even a wait of zero seconds must suspend, so no case may be done before the first frame.
        EXPECT_FALSE(done) << c.name;
        EXPECT_EQ(FramesUntil(world, done), c.expectedFrames) << c.name;
    }
}

Sequence Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await NextFrame();
    log->push_back("after frame");
    co_await WaitRealtime(0.05);
    log->push_back("end");
}

TEST(Sequences, RunsToFirstWaitAtOnce) {
    World world;
    auto& host = world.CreateObject("H").AddComponent<Host>();
    std::vector<std::string> log;
    auto handle = host.StartSequence(Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(host.IsSequenceRunning(handle));
    RunFrames(world, 1);
    EXPECT_EQ(log.size(), 2u);
    // The remaining wait of 0.05 s is three frames long; ten leave a wide margin, since the exact
    // count is tested elsewhere.
    RunFrames(world, 10);
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(host.IsSequenceRunning(handle));
}

Sequence Child(std::vector<std::string>* log) {
    log->push_back("child begin");
    co_await WaitRealtime(0.1);
    log->push_back("child end");
}
Sequence Parent(std::vector<std::string>* log) {
    log->push_back("parent begin");
    // The child runs in place up to its own wait, and the parent goes on only after the child's
    // last line.
    co_await Child(log);
    log->push_back("parent end");
}

TEST(Sequences, AwaitingAnotherSequenceRunsItInline) {
    World world;
    auto& host = world.CreateObject("H").AddComponent<Host>();
    std::vector<std::string> log;
    host.StartSequence(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
    // 0.1 s is six frames. The child's end and the parent's next line must both come in that sixth
    // frame, with no extra frame for the return.
    RunFrames(world, 6);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

Sequence Forever(int* ticks) {
    for (;;) {
        // Counts before it waits, so the start itself gives one tick and n frames give n + 1.
        ++*ticks;
        co_await NextFrame();
    }
}

TEST(Sequences, StoppedByHandleDeactivationDestructionAndSceneLoad) {
    enum class Ender { Handle, Deactivate, DeactivateParent, Destroy, SceneLoad };
    for (Ender ender : {Ender::Handle, Ender::Deactivate, Ender::DeactivateParent, Ender::Destroy,
                        Ender::SceneLoad}) {
        World world;
        world.SetSceneLoader([](World& w, const std::string&) { w.CreateStagedObject("New"); });
        GameObject& parent = world.CreateObject("P");
        GameObject& obj = world.CreateObject("H", &parent);
        auto& host = obj.AddComponent<Host>();
        int ticks = 0;
        auto handle = host.StartSequence(Forever(&ticks));
        RunFrames(world, 3);
        // One tick from the start and three from the frames. This is the base for the counts after
        // each way of ending.
        ASSERT_EQ(ticks, 4);
        switch (ender) {
            case Ender::Handle:
                host.StopSequence(handle);
                break;
            case Ender::Deactivate:
                obj.SetActive(false);
                break;
            case Ender::DeactivateParent:
                parent.SetActive(false);
                break;
            case Ender::Destroy:
                world.Destroy(obj);
                break;
            case Ender::SceneLoad:
                world.LoadScene("Other");
                break;
        }
        // Five more frames would bring the count to 9 if the sequence were still running.
        RunFrames(world, 5);
        // A load happens at the end of the frame that asked, so that frame still ticks.
        EXPECT_EQ(ticks, ender == Ender::SceneLoad ? 5 : 4) << static_cast<int>(ender);
        // A count that stands still could also mean a paused sequence; an empty list shows that it
        // was removed.
        EXPECT_EQ(world.sequences().Count(), 0u);
    }
}

Sequence GuardedForever(int* guardRuns, int frames) {
    // The guard is a local of the coroutine, so it is destroyed both when the body finishes and
    // when a suspended coroutine is destroyed. A negative frame count makes the loop endless,
    // which leaves destruction as the only way out.
    SequenceGuard guard([guardRuns] { ++*guardRuns; });
    for (int i = 0; frames < 0 || i < frames; ++i)
        co_await NextFrame();
}
Sequence AwaitsGuarded(int* guardRuns) {
    // The handle names this outer sequence, while the guard lives in the inner one. Stopping the
    // outer must therefore end the awaited one too.
    co_await GuardedForever(guardRuns, -1);
}

TEST(Sequences, AGuardRunsOnceHoweverItsSequenceEnds) {
    enum class Ender { LastLine, Handle, Deactivate, Destroy, SceneLoad, WorldEnd, ParentStopped };
    for (Ender ender : {Ender::LastLine, Ender::Handle, Ender::Deactivate, Ender::Destroy,
                        Ender::SceneLoad, Ender::WorldEnd, Ender::ParentStopped}) {
        SCOPED_TRACE(static_cast<int>(ender));
        // Declared outside the world's block because the guard may write to it while the world is
        // being destroyed.
        int runs = 0;
        {
            World world;
            world.SetSceneLoader([](World& w, const std::string&) { w.CreateStagedObject("N"); });
            GameObject& obj = world.CreateObject("H");
            auto& host = obj.AddComponent<Host>();
            auto handle =
                host.StartSequence(ender == Ender::ParentStopped
                                       ? AwaitsGuarded(&runs)
                                       : GuardedForever(&runs, ender == Ender::LastLine ? 2 : -1));
            // After one frame the two-frame sequence is in its second wait, so even the LastLine
            // case has not ended yet. The three frames run later are enough to finish it.
            RunFrames(world, 1);
            EXPECT_EQ(runs, 0) << "not while it runs";
            switch (ender) {
                case Ender::LastLine:
                case Ender::WorldEnd:
                    break;
                case Ender::Handle:
                case Ender::ParentStopped:
                    host.StopSequence(handle);
                    break;
                case Ender::Deactivate:
                    obj.SetActive(false);
                    break;
                case Ender::Destroy:
                    world.Destroy(obj);
                    break;
                case Ender::SceneLoad:
                    world.LoadScene("Other");
                    break;
            }
            RunFrames(world, 3);
            // With WorldEnd nothing has stopped the endless sequence so far; its guard runs only
            // when the block closes.
            EXPECT_EQ(runs, ender == Ender::WorldEnd ? 0 : 1);
        }
        EXPECT_EQ(runs, 1) << "once, and also when the world ends";
    }
}

TEST(Sequences, ReactivationDoesNotRestartAndStartIsRefusedWhileInactive) {
    World world;
    GameObject& obj = world.CreateObject("H");
    auto& host = obj.AddComponent<Host>();
    int ticks = 0;
    host.StartSequence(Forever(&ticks));
    obj.SetActive(false);
    obj.SetActive(true);
    RunFrames(world, 3);
    // The single tick comes from the start. Deactivation ended the sequence, so the three frames
    // after reactivation add nothing.
    EXPECT_EQ(ticks, 1);
    obj.SetActive(false);
    // A refused start gives a handle that tests as false.
    EXPECT_FALSE(host.StartSequence(Forever(&ticks)));
}

Sequence DeactivateSelf(GameObject* obj, int* after) {
    co_await NextFrame();
    obj->SetActive(false);
    ++*after;  // runs on to its next wait, then ends
    co_await NextFrame();
    ++*after;
}

TEST(Sequences, ASequenceMayDeactivateItsOwnObject) {
    World world;
    GameObject& obj = world.CreateObject("H");
    auto& host = obj.AddComponent<Host>();
    int after = 0;
    host.StartSequence(DeactivateSelf(&obj, &after));
    // The first frame deactivates the object and raises the counter to 1. Four further frames
    // would reach the second increment if the sequence were still resumed.
    RunFrames(world, 5);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.sequences().Count(), 0u);
}

Sequence UntilFlag(const bool* flag, bool* done) {
    // Captures the pointer, not the value, so the check sees the flag change while the sequence is
    // suspended.
    co_await WaitUntil([flag] { return *flag; });
    *done = true;
}

TEST(Sequences, WaitUntilChecksEveryFrameEvenWhenPaused) {
    World world;
    auto& host = world.CreateObject("H").AddComponent<Host>();
    world.time().timeScale = 0.0f;
    bool flag = false;
    bool done = false;
    host.StartSequence(UntilFlag(&flag, &done));
    RunFrames(world, 10);
    EXPECT_FALSE(done);
    flag = true;
    RunFrames(world, 1);
    EXPECT_TRUE(done);
}

Sequence CountFixedSteps(int* steps) {
    for (int i = 0; i < 5; ++i) {
        co_await WaitFixedStep();
        ++*steps;
    }
}

TEST(Sequences, WaitFixedStepFollowsPhysicsSteps) {
    World world;
    auto& host = world.CreateObject("H").AddComponent<Host>();
    int steps = 0;
    host.StartSequence(CountFixedSteps(&steps));
    // The sequence is already in its first wait. At scale 0 no physics step is taken, so thirty
    // frames must leave the counter at 0.
    world.time().timeScale = 0.0f;
    RunFrames(world, 30);
    EXPECT_EQ(steps, 0);
    world.time().timeScale = 1.0f;
    RunFrames(world, 6);  // 0.1 s: five steps of 0.02 s
    EXPECT_EQ(steps, 5);
}

TEST(Schedule, FirstAfterDelayThenAtRateOnGameTime) {
    World world;
    auto& host = world.CreateObject("H").AddComponent<Host>();
    std::vector<double> calls;
    // The first call is due at 5 s, which is frame 300, and the next ones every 0.1 s, or six
    // frames. Sixty more frames therefore add ten calls and make 11. While the scale is 0, game
    // time stands still and so does the count.
    host.InvokeRepeating(
        "Tick", [&] { calls.push_back(world.time().gameTime); }, 5.0, 0.1);
    RunFrames(world, 299);  // just under 5 s
    EXPECT_TRUE(calls.empty());
    RunFrames(world, 1);
    ASSERT_EQ(calls.size(), 1u);
    RunFrames(world, 60);  // one more second: ten more calls
    EXPECT_EQ(calls.size(), 11u);
    world.time().timeScale = 0.0f;
    RunFrames(world, 60);
    EXPECT_EQ(calls.size(), 11u);
    // Cancelling goes by the name given above. The scale is put back to 1 afterwards, because with
    // time stopped the count would not grow anyway.
    host.CancelInvoke("Tick");
    world.time().timeScale = 1.0f;
    RunFrames(world, 60);
    EXPECT_EQ(calls.size(), 11u);
}

TEST(Schedule, InvokeOnceAndCancelledByDeactivation) {
    World world;
    GameObject& obj = world.CreateObject("H");
    auto& host = obj.AddComponent<Host>();
    int once = 0;
    int cancelled = 0;
    host.Invoke(
        "Once", [&] { ++once; }, 0.5);
    // The delay is 30 frames; running 60 would also show a call that wrongly repeated.
    RunFrames(world, 60);
    EXPECT_EQ(once, 1);
    host.Invoke(
        "Never", [&] { ++cancelled; }, 0.5);
    // The call is still pending here. Switching the object off drops it, and switching it back on
    // must not bring it back.
    obj.SetActive(false);
    obj.SetActive(true);
    RunFrames(world, 60);
    EXPECT_EQ(cancelled, 0);
}

}  // namespace
