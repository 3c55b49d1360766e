/*
 * Maintains the object tree and the active state that follows from it, and tells the world when
 * either changes. An object is active in the hierarchy when its own flag is set and its parent, if
 * it has one, is active too. SetActive and SetParent both end in RefreshActiveInHierarchy, which
 * recomputes this and carries it down to the children.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::uint64_t id, std::string name)
    : world_(world), id_(id), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set first because the component's transform() and world() go through it.
    ref.object_ = this;
    components_.push_back(std::move(component));
    world_.RegisterComponent(ref);
    if (live_ && activeInHierarchy_ && !destroyed_) {
        world_.WakeComponent(ref);
        // Waking can run game code that switches off or destroys the object or disables the
        // component, so the state is tested again.
        if (ref.enabled_ && activeInHierarchy_ && !destroyed_) world_.EnableComponent(ref);
    }
    return ref;
}

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    world_.StateChanged();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Children depend on this value alone, so when it is unchanged the walk can end here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_.Reindex(*this);
    if (live_ && !destroyed_) {
        if (now) {
            world_.Activate(*this);
        } else {
            world_.Deactivate(*this);
        }
    }
    // Children follow; copy, since a callback may reparent.
    std::vector<GameObject*> kids = children_;
    for (GameObject* c : kids)
        c->RefreshActiveInHierarchy();
}

void GameObject::DontDestroyOnLoad() {
    // Only roots survive loads: an object inside a scene's tree leaves it, staying in place.
    if (parent_) SetParent(nullptr, true);
    persistent_ = true;
}

// Only the root's flag counts: a persistent object later put under an ordinary root takes that
// root's answer.
bool GameObject::persistent() const {
    const GameObject* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->persistent_;
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    world_.HierarchyChanged();
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    world_.HierarchyChanged();
    // Read before the relink, while the old parent still determines the place.
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.Invalidate();
    if (keepWorldPosition) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    RefreshActiveInHierarchy();
}

std::pair<std::string_view, std::string_view> SplitObjectPath(std::string_view path) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// The first name is matched against direct children only. Siblings may share a name, so a failed
// search below one goes on to the next: "A/B" is found even if only the second A has a B.
GameObject* GameObject::FindChild(std::string_view path) const {
    const auto [head, rest] = SplitObjectPath(path);
    for (GameObject* c : children_) {
        if (c->destroyed_ || c->name_ != head) continue;
        if (rest.empty()) return c;
        if (GameObject* found = c->FindChild(rest)) return found;
    }
    return nullptr;
}

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace engine
