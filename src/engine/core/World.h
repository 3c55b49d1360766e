#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Schedule.h"
#include "engine/core/Screen.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/TypeSlot.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// Builds the objects of the named scene with CreateStagedObject; throws on bad content.
using SceneLoader = std::function<void(World&, const std::string& sceneName)>;

// All objects of the running game, their clocks and the frame.
//
// One frame (Step, then EndFrame):
//   clocks advance -> fixed steps (FixedUpdate, systems' FixedStep with physics callbacks,
//   sequences waiting for the step) -> systems' BeforeUpdate (pointer events) ->
//   Start of new components -> Update -> scheduled calls ->
//   sequences resume -> systems' AfterUpdate -> LateUpdate -> systems' LateFrame ->
//   (the caller renders) -> EndFrame: deferred destruction, then a requested scene load.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Different for every world made in this process, so a cache can tell worlds apart.
    std::uint64_t serial() const { return serial_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SequenceRunner& sequences() { return sequences_; }
    Schedule& schedule() { return schedule_; }
    Random& random() { return random_; }
    Services& services() { return services_; }
    // The size of the screen (window or virtual), in pixels.
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    const Services& services() const { return services_; }

    // A new object that takes part at once (woken as soon as components are added).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // An object of a scene being built: it wakes only when the whole scene is ready.
    GameObject& CreateStagedObject(std::string name, GameObject* parent = nullptr);
    // Wakes every staged object; for content built outside a scene load.
    void CommitStaged();
    // Destruction happens at the end of the frame; the object is never called again.
    void Destroy(GameObject& object);

    // The first active object with this name (or path "Parent/Child"), or null.
    GameObject* Find(std::string_view nameOrPath) const;
    // The first component of type T on an active object, or null. Finds by type read the
    // world's lists by type (see ComponentIndex): they cost what they return.
    template <typename T>
    T* FindObjectOfType() const {
        ++lookups_;
        const auto& members = index_.Of<T>(components_);
        return members.empty() ? nullptr : Cast<T>(members.front());
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        const auto& members = index_.Of<T>(components_);
        std::vector<T*> found;
        found.reserve(members.size());
        for (Component* c : members)
            found.push_back(Cast<T>(c));
        return found;
    }
    // The same list without a copy, for engine systems that walk it every frame. It changes as
    // components come and go: take a copy first if a call in the walk may add or remove some.
    template <typename T>
    const std::vector<Component*>& ComponentsOfType() const {
        return index_.Of<T>(components_);
    }
    // Changes whenever a component of type T starts or stops being findable, or any object's
    // tag or component's enabled flag changes: a reference cached against it is still good
    // while it is unchanged.
    template <typename T>
    std::uint64_t FindGeneration() const {
        return index_.Generation<T>(components_) + stateGeneration_;
    }
    // Changes whenever an object is named, reparented, destroyed or freed: a descendant found
    // by path and cached against it is still the one a search would find while it is unchanged.
    std::uint64_t hierarchyGeneration() const { return hierarchyGeneration_; }
    void HierarchyChanged() { ++hierarchyGeneration_; }
    // How many Find and FindObjectOfType calls the world has answered: behaviours resolve
    // what they need once, so tests check that steady frames of a level add none.
    std::uint64_t lookups() const { return lookups_; }
    // Every live object, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> Roots() const;

    // Asks for a scene load at the end of this frame; the last request of a frame wins.
    void LoadScene(std::string name);
    // Loads at once (between frames, e.g. the first scene); throws on bad content.
    void LoadSceneNow(const std::string& name);
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    const std::string& activeSceneName() const { return activeScene_; }
    bool sceneLoadPending() const { return !pendingScene_.empty(); }

    template <typename T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        systemBySlot_.clear();
        return ref;
    }
    // Asked by bodies and colliders many times a frame: the answer is kept per type.
    template <typename T>
    T* GetSystem() const {
        const std::size_t slot = TypeSlot<WorldSystem>::Of<T>();
        if (slot >= systemBySlot_.size()) systemBySlot_.resize(slot + 1);
        SystemSlot& cached = systemBySlot_[slot];
        if (!cached.known) {
            cached.known = true;
            for (const auto& s : systems_) {
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    cached.system = t;
                    break;
                }
            }
        }
        return static_cast<T*>(cached.system);
    }

    // Runs one frame up to (not including) rendering; realDt is the real step.
    void Step(double realDt);
    // Deferred destruction and scene loading; throws when the requested scene is bad.
    void EndFrame();
    void NotifyFocus(bool focused);
    // Calls `hook` on each component of the object that may run now (active, enabled, awake),
    // stopping as soon as a call destroys or deactivates the object. For engine systems that
    // deliver events (contacts, pointer events).
    void SendToComponents(GameObject& object, const std::function<void(Component&)>& hook);

  private:
    friend class GameObject;
    friend class Component;

    template <typename T>
    static T* Cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    static bool Runnable(const Component& c);
    static bool Findable(const Component& c);
    // Brings the object's components in or out of the lists by type after its flags changed.
    void Reindex(GameObject& object);
    void AwaitStart(Component& c);
    void StateChanged() { ++stateGeneration_; }
    void RegisterComponent(Component& c);
    void WakeComponent(Component& c);
    void Activate(GameObject& object);    // became active in the hierarchy
    void Deactivate(GameObject& object);  // stopped being active in the hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CallStarts();
    template <typename Fn>
    void ForEachRunnable(Fn&& fn, bool requireStarted);
    template <typename Fn>
    void ForEachRunnableIn(const std::vector<Component*>& list, Fn&& fn);
    void DestroyNow(GameObject& object, bool callHooks);
    // Unlinks the objects about to be freed from the tree: a parent or child that stays (a
    // staged object outliving its live parent, or the other way round) keeps no pointer to
    // them.
    template <typename Freed>
    void UnlinkFreed(Freed&& freed);
    void FlushDestroyed();
    void UnloadScene();
    void DiscardStaged();

    Time time_;
    SequenceRunner sequences_{time_};
    Schedule schedule_{time_};
    Random random_;
    Services services_;
    Screen screen_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    struct SystemSlot {
        WorldSystem* system = nullptr;
        bool known = false;
    };
    mutable std::vector<SystemSlot> systemBySlot_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    // The components whose classes have each frame hook, in the order they were added.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    // Findable components not started yet, in the order they were added: the frame's Start
    // pass looks at these only.
    std::vector<Component*> unstarted_;
    std::uint64_t serial_;
    mutable ComponentIndex index_;
    std::uint64_t nextComponentOrder_ = 1;
    std::uint64_t stateGeneration_ = 0;
    std::uint64_t hierarchyGeneration_ = 0;
    std::vector<GameObject*> staged_;
    std::uint64_t nextObjectId_ = 1;
    mutable std::uint64_t lookups_ = 0;
    double fixedAccumulator_ = 0.0;
    bool pendingDestroy_ = false;
    std::string pendingScene_;
    std::string activeScene_;
    SceneLoader sceneLoader_;
};

}  // namespace engine
