#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

// A behaviour that lives once: the first object of T to wake becomes the instance, kept in
// the class-wide `_instantiate`; a later copy a scene brings removes its object when it wakes.
// With `kKeptThroughLoads` the instance survives scene loads (the store, the audio manager);
// without it the instance is its scene's (the pause holder of a level).
// Use: class DataManager : public engine::SingleInstance<DataManager> { ... } and call
// ClaimInstance() first thing in Awake and ReleaseInstance() in OnDestroy.
template <typename T, bool kKeptThroughLoads = true>
class SingleInstance : public Behaviour {
  public:
    static inline GameObject* _instantiate = nullptr;

    // The live instance, or null.
    static T* Instance() {
        return _instantiate && !_instantiate->destroyed() ? _instantiate->GetComponent<T>()
                                                          : nullptr;
    }

  protected:
    // False for a later copy, whose object is then destroyed: its Awake should stop there.
    bool ClaimInstance() {
        if (_instantiate != nullptr && _instantiate != &gameObject() &&
            !_instantiate->destroyed()) {
            Destroy(gameObject());
            return false;
        }
        _instantiate = &gameObject();
        if constexpr (kKeptThroughLoads) gameObject().DontDestroyOnLoad();
        return true;
    }
    void ReleaseInstance() {
        if (_instantiate == &gameObject()) _instantiate = nullptr;
    }
};

}  // namespace engine
