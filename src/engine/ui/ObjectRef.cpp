/*
 * Keeps references to objects as ids and turns them back into pointers by searching the world at
 * each use. An id of 0 stands for no object throughout, from construction through reading to
 * lookup.
 */
#include "engine/ui/ObjectRef.h"

#include "engine/content/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

ObjectRef::ObjectRef(GameObject* object) : id_(object ? object->id() : 0) {}

GameObject* FindLiveObject(const World& world, std::uint64_t id) {
    if (id == 0) return nullptr;
    // A linear search, so the cost of each lookup grows with the number of objects in the world.
    for (const auto& o : world.objects()) {
        // The first match settles it: an object marked destroyed but still in the list counts as
        // gone.
        if (o->id() == id) return o->destroyed() ? nullptr : o.get();
    }
    return nullptr;
}

GameObject* ObjectRef::Get(const World& world) const {
    return FindLiveObject(world, id_);
}

void ObjectRef::Read(const Json& j, LoadContext& ctx) {
    id_ = 0;
    if (j.is_null()) return;
    // The callback writes through this, so the reference must stay at the same address until the
    // context resolves it. Until then it reads as empty.
    ctx.ResolveLater(ReadReferencePath(j, ctx), [this](GameObject* o) { id_ = o->id(); });
}

Json ObjectRef::Write(const World& world) const {
    return WriteReference(Get(world));
}

}  // namespace engine
