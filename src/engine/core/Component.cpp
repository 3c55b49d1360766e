/*
 * Forwards to the owning object and its world; the enabled flag also works while no object is set,
 * transform and world do not.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeNames.h"
#include "engine/core/World.h"

namespace engine {

const char* Component::TypeName() const {
    return TypeNames::Of(typeid(*this));
}

std::weak_ptr<const void> Component::Lifetime() const {
    // Callers get a weak pointer, so holding one does not extend the token's life.
    if (!lifetime_) lifetime_ = std::make_shared<const char>('\0');
    return lifetime_;
}

Transform& Component::transform() const {
    return object_->transform();
}

World& Component::world() const {
    return object_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->world().StateChanged();
    // Unless the object is live, active and not destroyed, the flag changes without an enable or
    // disable call.
    if (!object_ || !object_->live_ || !object_->activeInHierarchy_ || object_->destroyed_) return;
    if (enabled) {
        object_->world().EnableComponent(*this);
    } else {
        object_->world().DisableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !object_->destroyed();
}

}  // namespace engine
