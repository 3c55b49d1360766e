/*
 * Keeps one process-wide table, from type name to method name to callable, and calls a named
 * method across the components of an object; Send looks each component up by its TypeName() at
 * call time, so a type without that method is passed over.
 */
#include "engine/core/Methods.h"

#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine {

Methods& Methods::Instance() {
    static Methods methods;
    return methods;
}

void Methods::Add(const std::string& typeName, const std::string& method, Call call) {
    if (!byType_[typeName].emplace(method, std::move(call)).second)
        throw std::logic_error("method \"" + method + "\" registered twice on " + typeName);
}

void Methods::Clear(std::string_view typeName) {
    if (auto it = byType_.find(typeName); it != byType_.end()) byType_.erase(it);
}

const Methods::Call* Methods::Find(std::string_view typeName, std::string_view method) const {
    auto type = byType_.find(typeName);
    if (type == byType_.end()) return nullptr;
    auto m = type->second.find(method);
    // The pointer leads into a map node, so it survives later Add calls and lasts until Clear
    // drops the type.
    return m == type->second.end() ? nullptr : &m->second;
}

bool Methods::Send(GameObject& object, std::string_view method) const {
    bool called = false;
    // Index loop: the call may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        // Tested again for each component, since an earlier call may have disabled this one or
        // destroyed the object.
        if (!c.enabled() || object.destroyed()) continue;
        if (const Call* call = Find(c.TypeName(), method)) {
            (*call)(c);
            called = true;
        }
    }
    return called;
}

}  // namespace engine
