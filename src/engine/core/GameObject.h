#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// An object path "Parent/Child/Grandchild" split at its first '/': {"Parent", "Child/..."};
// a plain name gives {name, ""}.
std::pair<std::string_view, std::string_view> SplitObjectPath(std::string_view path);

// A named, tagged node of a scene with a transform, ordered children and components.
// Objects are created and destroyed through their World.
class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    // A new tag may change which camera is the main one: finds cached by tag look again.
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    std::uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switching an object off stops the sequences and scheduled calls of its behaviours.
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }
    // Keeps this object and its children through scene loads; an object that has a parent
    // becomes a root first, keeping its place.
    void DontDestroyOnLoad();
    bool persistent() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    GameObject* parent() const { return parent_; }
    // Reparents; with keepWorldPosition the object stays where it is on screen.
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    std::size_t childCount() const { return children_.size(); }
    // The child at position i, or null when there is none.
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    // A descendant by name, or by a path of names separated by '/'.
    GameObject* FindChild(std::string_view nameOrPath) const;
    int SiblingIndex() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = Component::Make<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) {
        return Attach(std::move(component));
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* c : children_) {
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::uint64_t id, std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    World& world_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;        // part of the running world (woken objects get callbacks)
    bool destroyed_ = false;   // destruction requested; freed at the end of the frame
    bool persistent_ = false;  // survives scene loads
};

}  // namespace engine
