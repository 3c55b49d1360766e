#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

class Quiet : public Behaviour {};
class Public : public Behaviour {
  public:
    void FixedUpdate() override { calls.push_back("Public.FixedUpdate"); }
    void Update() override { calls.push_back("Public.Update"); }
};
// Overrides it cannot be asked about from outside still run.
class Private : public Behaviour {
    void Update() override { calls.push_back("Private.Update"); }
    void LateUpdate() override { calls.push_back("Private.LateUpdate"); }
};
// The hook comes from a base between it and Component.
class Inherits : public Public {};
class AddsOnUpdate : public Behaviour {
  public:
    void Update() override {
        calls.push_back("AddsOnUpdate.Update");
        if (!added) added = &gameObject().AddComponent<Public>();
    }
    Public* added = nullptr;
};

// Touches that go on are sent only to classes with a stay hook; an enter alone is not one.
class StaysInTrigger : public Behaviour {
  public:
    void OnTriggerStay(GameObject&) override {}
};
class StaysInCollision : public Behaviour {
    void OnCollisionStay(const Collision&) override {}
};
class EntersOnly : public Behaviour {
  public:
    void OnTriggerEnter(GameObject&) override {}
};

static_assert(FrameHooksOf<Quiet>() == 0);
static_assert(FrameHooksOf<StaysInTrigger>() == kStayHook);
static_assert(FrameHooksOf<StaysInCollision>() == kStayHook);
static_assert(FrameHooksOf<EntersOnly>() == 0);
static_assert(FrameHooksOf<Public>() == (kFixedUpdateHook | kUpdateHook));
static_assert(FrameHooksOf<Private>() == (kUpdateHook | kLateUpdateHook));
static_assert(FrameHooksOf<Inherits>() == (kFixedUpdateHook | kUpdateHook));

// The frame calls each hook only on the classes that have it, in the order the components were
// added, whether made by AddComponent<T>, by Component::Make or plainly; one added during
// Update waits for the next frame.
TEST(FrameHooks, RunInAddedOrderForEveryWayOfMakingAComponent) {
    calls.clear();
    World world;
    GameObject& o = world.CreateObject("o");
    o.AddComponent<Quiet>();
    o.AddComponent<Private>();
    o.AddComponent(std::unique_ptr<Component>(std::make_unique<Inherits>()));
    auto& adder = o.AddComponent<AddsOnUpdate>();
    o.AddComponent(Component::Make<Public>());
    world.Step(Time::kFixedDeltaTime);  // one fixed step: Start is not yet called before it
    world.EndFrame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Private.Update", "Public.Update", "AddsOnUpdate.Update",
                                        "Public.Update", "Private.LateUpdate"}));
    calls.clear();
    world.Step(Time::kFixedDeltaTime);
    world.EndFrame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Public.FixedUpdate", "Public.FixedUpdate",
                                        "Private.Update", "Public.Update", "AddsOnUpdate.Update",
                                        "Public.Update", "Public.Update", "Private.LateUpdate"}));
    calls.clear();
    world.Destroy(adder.added->gameObject());
    world.EndFrame();
    world.Step(Time::kFixedDeltaTime);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
