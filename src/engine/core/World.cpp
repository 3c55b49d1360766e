/*
 * Keeps the objects of a running game and drives their components through waking, frames and
 * destruction. objects_ owns the objects, while components_, the hook lists and unstarted_ hold
 * plain pointers into them, so a purge strips those lists before it erases the objects. The live_
 * and destroyed_ flags tell staged, live and dying objects apart, and Findable and Runnable read
 * them to decide what may be found or called. Hooks may create or destroy objects midway, so
 * Destroy only marks and FlushDestroyed frees later. The caller runs Step, then EndFrame, where
 * pending destruction comes before a requested scene load.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace engine {

namespace {
// A frame never runs more fixed steps than this, so a stall cannot snowball.
constexpr int kMaxFixedStepsPerFrame = 10;
// Repeated additions can leave the accumulator a hair short of a full step. With a step of 0.02, a
// sum of 0.01999999 still counts, and the tiny negative rest carries over, so no time is gained.
constexpr double kStepEpsilon = 1e-7;
}  // namespace

namespace {
// Atomic, so worlds made on different threads still draw different serials; the first is 1.
std::atomic<std::uint64_t> nextWorldSerial{1};
}  // namespace

World::World() : serial_(nextWorldSerial.fetch_add(1)) {}

// Order matters: the last hooks run while the systems still exist, and the systems go only after
// the objects. Persistent objects end here too, unlike in UnloadScene.
World::~World() {
    // Everything ends with the world: hooks run so single instances can let go of themselves.
    for (auto& o : objects_) {
        if (o->live_ && !o->destroyed_ && !o->parent_) Destroy(*o);
    }
    FlushDestroyed();
    DiscardStaged();
    systems_.clear();
    // These slots point into systems_, so they may not outlive it.
    systemBySlot_.clear();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object =
        std::unique_ptr<GameObject>(new GameObject(*this, nextObjectId_++, std::move(name)));
    GameObject& ref = *object;
    // Live before it gets a parent or components, so RegisterComponent can index a component as
    // soon as it is added to an active object.
    ref.live_ = true;
    objects_.push_back(std::move(object));
    if (parent) ref.SetParent(parent);
    return ref;
}

GameObject& World::CreateStagedObject(std::string name, GameObject* parent) {
    auto object =
        std::unique_ptr<GameObject>(new GameObject(*this, nextObjectId_++, std::move(name)));
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    // live_ stays false, which keeps the object out of finds and hooks until CommitStaged, or lets
    // DiscardStaged drop it.
    staged_.push_back(&ref);
    if (parent) ref.SetParent(parent);
    return ref;
}

void World::CommitStaged() {
    // Taken out of the member first: a hook run below may stage objects of its own, which then
    // wait for the next commit.
    std::vector<GameObject*> staged = std::move(staged_);
    staged_.clear();
    for (GameObject* o : staged)
        o->live_ = true;
    // The whole scene becomes findable at once, before any of it wakes.
    for (GameObject* o : staged)
        Reindex(*o);
    for (GameObject* o : staged) {
        // An Awake of an earlier object may have switched this one off or destroyed it.
        if (o->activeInHierarchy_ && !o->destroyed_) Activate(*o);
    }
}

// Drops a half-built scene without calling a hook, since its objects never woke. Destroyed but not
// live is the mark of a discarded object; FlushDestroyed handles the destroyed and live ones.
void World::DiscardStaged() {
    if (staged_.empty()) return;
    for (GameObject* o : staged_)
        o->destroyed_ = true;
    staged_.clear();
    UnlinkFreed([](const GameObject& o) { return o.destroyed_ && !o.live_; });
    const auto discarded = [](Component* c) {
        return c->object_->destroyed_ && !c->object_->live_;
    };
    // The test reads through c->object_, so the lists must be stripped while the objects still
    // exist. The index needs no such pass, as staged components are not findable and so were not
    // added to it.
    std::erase_if(components_, discarded);
    std::erase_if(fixedUpdaters_, discarded);
    std::erase_if(updaters_, discarded);
    std::erase_if(lateUpdaters_, discarded);
    std::erase_if(unstarted_, discarded);
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_ && !o->live_; });
}

void World::RegisterComponent(Component& c) {
    // Orders start at 1 and only grow. They sort unstarted_ and mark where a Start pass ends.
    c.addedOrder_ = nextComponentOrder_++;
    components_.push_back(&c);
    // Staged components join the hook lists too; Runnable holds them back until their object is
    // live and awake.
    if (c.frameHooks_ & kFixedUpdateHook) fixedUpdaters_.push_back(&c);
    if (c.frameHooks_ & kUpdateHook) updaters_.push_back(&c);
    if (c.frameHooks_ & kLateUpdateHook) lateUpdaters_.push_back(&c);
    if (Findable(c)) {
        c.indexed_ = true;
        index_.Add(c);
        AwaitStart(c);
    }
}

void World::AwaitStart(Component& c) {
    // awaitingStart_ prevents a second entry when an object is switched off and on again before
    // its Start.
    if (c.started_ || c.awaitingStart_) return;
    c.awaitingStart_ = true;
    const auto earlier = [](const Component* a, const Component* b) {
        return a->addedOrder_ < b->addedOrder_;
    };
    if (unstarted_.empty() || earlier(unstarted_.back(), &c)) {
        unstarted_.push_back(&c);
    } else {
        // An older component that becomes findable late goes to its sorted place: with orders 3
        // and 8 waiting, 5 lands between them. CallStarts searches by halves and relies on this
        // order.
        unstarted_.insert(std::lower_bound(unstarted_.begin(), unstarted_.end(), &c, earlier), &c);
    }
}

void World::Reindex(GameObject& object) {
    for (auto& owned : object.components_) {
        Component& c = *owned;
        const bool findable = Findable(c);
        // Only a change touches the index, so repeated calls neither add a component twice nor
        // remove one that is absent.
        if (findable == c.indexed_) continue;
        c.indexed_ = findable;
        if (findable) {
            index_.Add(c);
            AwaitStart(c);
        } else {
            index_.Remove(c);
        }
    }
}

void World::WakeComponent(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so an Awake that leads back here does not run twice. The enable and
    // disable pair below does the same.
    c.awoken_ = true;
    c.Awake();
}

void World::EnableComponent(Component& c) {
    if (c.enableNotified_) return;
    c.enableNotified_ = true;
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    c.OnDisable();
}

void World::Activate(GameObject& object) {
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Checked for each component, because the hook of the one before may have switched off or
        // destroyed the object.
        if (!object.activeInHierarchy_ || object.destroyed_) return;
        Component& c = *object.components_[i];
        WakeComponent(c);
        if (c.enabled_ && object.activeInHierarchy_ && !object.destroyed_) EnableComponent(c);
    }
}

void World::Deactivate(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Sequences and scheduled calls are tied to the component's address; they end before
        // OnDisable runs.
        sequences_.StopAll(&c);
        schedule_.Cancel(&c);
        DisableComponent(c);
    }
}

// Marks the object and everything below it and takes them out of finds at once. OnDisable and
// OnDestroy wait for FlushDestroyed, so pointers held during the frame stay valid.
void World::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    pendingDestroy_ = true;
    HierarchyChanged();
    Reindex(object);
    for (auto& c : object.components_) {
        sequences_.StopAll(c.get());
        schedule_.Cancel(c.get());
    }
    for (GameObject* child : object.children_)
        Destroy(*child);
}

template <typename Freed>
void World::UnlinkFreed(Freed&& freed) {
    HierarchyChanged();
    for (auto& o : objects_) {
        if (!freed(*o)) continue;
        // When the parent is freed as well, its child list goes with it and needs no edit.
        if (o->parent_ && !freed(*o->parent_)) std::erase(o->parent_->children_, o.get());
        for (GameObject* child : o->children_) {
            if (freed(*child)) continue;
            // The surviving child becomes a root, and its transform is invalidated because the
            // parent it hung from is gone.
            child->parent_ = nullptr;
            child->transform_.Invalidate();
        }
    }
}

void World::FlushDestroyed() {
    if (!pendingDestroy_) return;
    // Cleared before the hooks, so a Destroy made by one of them raises it again and the check at
    // the end runs another pass.
    pendingDestroy_ = false;
    // Last hooks first, while every object is still in place; a hook may create objects.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.destroyed_ || !o.live_) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            DisableComponent(c);
            // A component that never woke gets no OnDestroy.
            if (c.awoken_) {
                c.awoken_ = false;  // OnDestroy only once
                c.OnDestroy();
            }
        }
    }
    UnlinkFreed([](const GameObject& o) { return o.destroyed_ && o.live_; });
    const auto freed = [](Component* c) { return c->object_->destroyed_ && c->object_->live_; };
    std::erase_if(components_, freed);
    std::erase_if(fixedUpdaters_, freed);
    std::erase_if(updaters_, freed);
    std::erase_if(lateUpdaters_, freed);
    std::erase_if(unstarted_, freed);
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_ && o->live_; });
    // A hook above may have destroyed more.
    if (pendingDestroy_) FlushDestroyed();
}

GameObject* World::Find(std::string_view nameOrPath) const {
    ++lookups_;
    const auto [head, rest] = SplitObjectPath(nameOrPath);
    for (const auto& o : objects_) {
        // The first name may match an object at any depth, not just a root.
        if (!o->live_ || o->destroyed_ || !o->activeInHierarchy_ || o->name_ != head) continue;
        if (rest.empty()) return o.get();
        GameObject* found = o->FindChild(rest);
        // Several objects can share the first name, so a miss below one moves on to the next.
        if (found && found->activeInHierarchy_) return found;
    }
    return nullptr;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (o->live_ && !o->destroyed_ && !o->parent_) roots.push_back(o.get());
    }
    return roots;
}

bool World::Findable(const Component& c) {
    const GameObject& o = *c.object_;
    return o.live_ && !o.destroyed_ && o.activeInHierarchy_;
}

bool World::Runnable(const Component& c) {
    return Findable(c) && c.enabled_ && c.awoken_;
}

void World::LoadScene(std::string name) {
    // An empty name stands for no request, which is what EndFrame and sceneLoadPending test.
    pendingScene_ = std::move(name);
}

void World::LoadSceneNow(const std::string& name) {
    if (!sceneLoader_) throw std::runtime_error("no scene loader for scene \"" + name + "\"");
    try {
        // The new scene is staged beside the old one, so a loader that throws leaves the old scene
        // running.
        sceneLoader_(*this, name);
    } catch (...) {
        DiscardStaged();
        throw;
    }
    // Staged objects are not live, so unloading passes over them. The old scene's last hooks still
    // see the old name, and the new scene's Awake sees the new one.
    UnloadScene();
    activeScene_ = name;
    CommitStaged();
    // A scene starts its physics clock afresh: which frames take a step then follows from the
    // load alone, not from how long the scenes before it ran, so a hole replays the same.
    fixedAccumulator_ = 0.0;
}

void World::UnloadScene() {
    for (auto& o : objects_) {
        // Only the persistent_ flag of a root is looked at; children share the fate of their root.
        if (o->live_ && !o->destroyed_ && !o->parent_ && !o->persistent_) Destroy(*o);
    }
    FlushDestroyed();
}

template <typename Fn>
void World::ForEachRunnable(Fn&& fn, bool requireStarted) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!Runnable(*c) || (requireStarted && !c->started_)) continue;
        fn(*c);
    }
}

template <typename Fn>
void World::ForEachRunnableIn(const std::vector<Component*>& list, Fn&& fn) {
    // Index loop up to the size at the start: a hook may add components, which wait a frame.
    const std::size_t count = list.size();
    // The second bound covers a list that shrinks during the walk.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (!Runnable(*c) || !c->started_) continue;
        fn(*c);
    }
}

void World::CallStarts() {
    // In the order components were added, up to those added before the pass began; a Start
    // that switches on objects added earlier than the one it runs on starts them next frame,
    // later ones in this pass, as a walk over every component would.
    const std::uint64_t limit = nextComponentOrder_;
    std::uint64_t last = 0;
    for (;;) {
        // Searched anew each round, since a Start may insert into unstarted_ and invalidate
        // iterators. If the Start of 3 switches on 5 while 8 waits, 5 comes next; if the Start of
        // 8 does, 5 is already passed and waits a frame.
        const auto next =
            std::partition_point(unstarted_.begin(), unstarted_.end(),
                                 [last](const Component* c) { return c->addedOrder_ <= last; });
        if (next == unstarted_.end() || (*next)->addedOrder_ >= limit) break;
        Component& c = **next;
        // Moved on before the skip below, or a disabled component would be found again without
        // end.
        last = c.addedOrder_;
        if (c.started_ || !Runnable(c)) continue;
        c.started_ = true;
        c.Start();
    }
    // Those switched off or disabled wait on; one switched off comes back when it is found again.
    std::erase_if(unstarted_, [](Component* c) {
        const bool done = c->started_ || !c->indexed_;
        // Without this reset AwaitStart would refuse the component when it becomes findable again.
        if (done) c->awaitingStart_ = false;
        return done;
    });
}

void World::Step(double realDt) {
    time_.frameCount++;
    time_.unscaledDeltaTime = static_cast<float>(realDt);
    time_.realTime += realDt;
    // At a time scale of 0 game time stands still while Update still runs, with a deltaTime of 0.
    const double gameStep = realDt * time_.timeScale;
    time_.deltaTime = static_cast<float>(gameStep);
    time_.gameTime += gameStep;
    fixedAccumulator_ += gameStep;

    int steps = 0;
    while (fixedAccumulator_ + kStepEpsilon >= Time::kFixedDeltaTime &&
           steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.fixedTime += Time::kFixedDeltaTime;
        time_.fixedStepCount++;
        ++steps;
        // CallStarts comes later in Step, so a new component gets its first FixedUpdate in a
        // following frame at the earliest.
        ForEachRunnableIn(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_)
            s->FixedStep(Time::kFixedDeltaTime);
        sequences_.ResumeFixed();
    }
    // Drops the backlog after a stall: with 25 steps due, 10 run and 15 are lost, so fixedTime
    // falls behind gameTime.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;

    for (auto& s : systems_)
        s->BeforeUpdate();
    CallStarts();
    ForEachRunnableIn(updaters_, [](Component& c) { c.Update(); });
    schedule_.Run();
    sequences_.ResumeFrame();
    for (auto& s : systems_)
        s->AfterUpdate();
    ForEachRunnableIn(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
    for (auto& s : systems_)
        s->LateFrame();
}

void World::EndFrame() {
    FlushDestroyed();
    if (!pendingScene_.empty()) {
        // Cleared before loading, so a failed load is not retried each frame and a request made by
        // the new scene's hooks is kept for the next EndFrame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    for (auto& s : systems_)
        s->EndFrame();
}

void World::SendToComponents(GameObject& object, const std::function<void(Component&)>& hook) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!Runnable(c)) {
            // Not findable means the whole object is out, so delivery ends; otherwise only this
            // component is disabled or not awake, and the rest still get the call.
            if (!Findable(c)) return;
            continue;
        }
        hook(c);
    }
}

void World::NotifyFocus(bool focused) {
    // Passes false so that components still waiting for Start hear of the change too.
    ForEachRunnable([focused](Component& c) { c.OnFocus(focused); }, false);
}

}  // namespace engine
