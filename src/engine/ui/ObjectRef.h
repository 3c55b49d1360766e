#pragma once

#include <cstdint>

#include "engine/content/LoadContext.h"

namespace engine {

class GameObject;
class World;

// A reference to another object that is safe to keep across frames: the object may have
// been destroyed and freed since, so it is looked up by id before use.
class ObjectRef {
  public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject* object);

    // The object if it still exists and is not being destroyed, else null.
    GameObject* Get(const World& world) const;
    bool empty() const { return id_ == 0; }

    // Reads {"ref": "Path"} or null from a scene file; resolved once the scene is built.
    void Read(const Json& j, LoadContext& ctx);
    Json Write(const World& world) const;

  private:
    std::uint64_t id_ = 0;
};

// The live object with this id, or null.
GameObject* FindLiveObject(const World& world, std::uint64_t id);

}  // namespace engine
