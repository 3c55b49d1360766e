/*
 * Checks that a Completion runs the call it holds at most once, and not at all when it is empty or
 * its starter is destroyed. A component hands out a Completion tied to itself, and the test ends
 * the step with Complete. The return value and a call counter then have to agree on whether the
 * call was made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Completion.h"

using namespace engine;

namespace {

class Starter : public Behaviour {
  public:
    int calls = 0;
    Completion Step() {
        return Completion(*this, [this] { ++calls; });
    }
};

// EndFrame frees the objects destroyed so far, so a reference to one must not be used after this.
void RunFrame(World& world) {
    world.Step(Time::kHeadlessFrameStep);
    world.EndFrame();
}

TEST(Completion, CallsItsStarterBackOnce) {
    World world;
    auto& starter = world.CreateObject("Starter").AddComponent<Starter>();
    Completion done = starter.Step();
    EXPECT_TRUE(done.Pending());
    EXPECT_TRUE(done.Complete());
    EXPECT_FALSE(done.Pending());
    EXPECT_FALSE(done.Complete()) << "a step ends once";
    EXPECT_EQ(starter.calls, 1);
}

TEST(Completion, AnEmptyOneCallsNothing) {
    Completion none;
    EXPECT_FALSE(none.Pending());
    EXPECT_FALSE(none.Complete());
}

TEST(Completion, AStepStartedAgainReplacesTheCallItWaitedWith) {
    World world;
    auto& first = world.CreateObject("First").AddComponent<Starter>();
    auto& second = world.CreateObject("Second").AddComponent<Starter>();
    Completion done = first.Step();
    // Assigning drops the first call without running it, so first.calls stays 0 below.
    done = second.Step();
    EXPECT_TRUE(done.Complete());
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
}

// The one that ends the step may outlive its starter: the call must not reach a starter
// that is going or gone.
struct GoneCase {
    std::string name;
    std::function<void(World&, GameObject&)> remove;
};

void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

class CompletionStarterGone : public testing::TestWithParam<GoneCase> {};

TEST_P(CompletionStarterGone, IsNotCalled) {
    World world;
    GameObject& object = world.CreateObject("Starter");
    // Counted in a local, not in the Starter, because in two of the cases the component is freed
    // before the checks read the count.
    int calls = 0;
    Completion done(object.AddComponent<Starter>(), [&calls] { ++calls; });
    GetParam().remove(world, object);
    EXPECT_FALSE(done.Complete());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(done.Pending());
}

// The cases cover a starter that is destroyed but still in memory, one freed at frame end, and one
// that goes only because its parent does.
INSTANTIATE_TEST_SUITE_P(
    Ways, CompletionStarterGone,
    testing::Values(GoneCase{"DestroyedThisFrame",
                             [](World& world, GameObject& o) { world.Destroy(o); }},
                    GoneCase{"Freed",
                             [](World& world, GameObject& o) {
                                 world.Destroy(o);
                                 RunFrame(world);
                             }},
                    GoneCase{"ParentDestroyed",
                             [](World& world, GameObject& o) {
                                 GameObject& parent = world.CreateObject("Parent");
                                 o.SetParent(&parent);
                                 world.Destroy(parent);
                                 RunFrame(world);
                             }}),
    [](const testing::TestParamInfo<GoneCase>& info) { return info.param.name; });

}  // namespace
