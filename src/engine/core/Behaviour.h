#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

namespace engine {

// The base of the game's behaviours: a component with timed sequences, calls on a
// schedule and finding other objects. Sequences and scheduled calls belong to the
// behaviour: they stop when its object is deactivated or destroyed, or its scene unloads.
class Behaviour : public Component {
  public:
    // Runs the sequence up to its first wait now; refused (and logged) while inactive.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceHandle handle) const;

    void Invoke(std::string name, std::function<void()> call, double delay);
    void InvokeRepeating(std::string name, std::function<void()> call, double delay, double rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    GameObject* Find(std::string_view nameOrPath) const { return world().Find(nameOrPath); }
    template <typename T>
    T* FindObjectOfType() const {
        return world().FindObjectOfType<T>();
    }
    void Destroy(GameObject& object) const { world().Destroy(object); }
    const Time& time() const { return world().time(); }
};

}  // namespace engine
