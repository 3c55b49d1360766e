/*
 * Finds registered component types and their fields by name, and turns a component back into JSON
 * through the write functions of its type.
 */
#include "engine/content/Registry.h"

namespace engine {

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const FieldInfo& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

Json Registry::Inspect(const Component& component) const {
    const TypeInfo* info = Find(component.TypeName());
    Json out = Json::object();
    // An unregistered type gives an empty object, not an error; otherwise members follow
    // registration order because Json is ordered.
    if (!info) return out;
    for (const FieldInfo& f : info->fields) {
        if (f.write) out[f.name] = f.write(component);
    }
    return out;
}

std::vector<std::string> Registry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : types_)
        names.push_back(name);
    return names;
}

}  // namespace engine
