#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Schedule.h"
#include "engine/core/Screen.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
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
    // The first component of type T on an active object, or null.
    template <typename T>
    T* FindObjectOfType() const {
        ++lookups_;
        for (Component* c : components_) {
            if (!Findable(*c)) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (!Findable(*c)) continue;
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        }
        return found;
    }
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
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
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

    static bool Runnable(const Component& c);
    static bool Findable(const Component& c);
    void RegisterComponent(Component& c);
    void WakeComponent(Component& c);
    void Activate(GameObject& object);    // became active in the hierarchy
    void Deactivate(GameObject& object);  // stopped being active in the hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void CallStarts();
    template <typename Fn>
    void ForEachRunnable(Fn&& fn, bool requireStarted);
    void DestroyNow(GameObject& object, bool callHooks);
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
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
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
