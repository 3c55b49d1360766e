/*
 * Loads the named surface materials of a JSON file and finds them again by exact name. The loader
 * passes the three numbers of an entry through ReadNumber and adds the finished material to the
 * table. The first problem ends the load, so a caller gets the whole table or none of it.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/content/SceneFiles.h"

namespace engine {

namespace {

// Reads the value at `key` into `out`; returns what is wrong with it, or "".
std::string ReadNumber(const Json& surface, const char* key, float low, float high,
                       const char* range, float* out) {
    const auto it = surface.find(key);
    const std::string quoted = "\"" + std::string(key) + "\"";
    if (it == surface.end()) return quoted + " is missing";
    // A value of another type becomes NAN. The test below is written as a negation so that NAN
    // fails it too, as any comparison with NAN is false.
    const float v = it->is_number() ? it->get<float>() : NAN;
    if (!(v >= low && v <= high)) return quoted + " must be " + range;
    *out = v;
    return "";
}

}  // namespace

// A name added twice keeps the later material. It is assigned in place, so a pointer from an
// earlier Find sees the new values.
void PhysicsMaterials::Add(std::string name, PhysicsMaterial material) {
    materials_.insert_or_assign(std::move(name), material);
}

const PhysicsMaterial* PhysicsMaterials::Find(std::string_view name) const {
    const auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

std::vector<std::string> PhysicsMaterials::Names() const {
    std::vector<std::string> names;
    names.reserve(materials_.size());
    for (const auto& [name, material] : materials_)
        names.push_back(name);
    return names;
}

std::optional<PhysicsMaterials> LoadPhysicsMaterials(const std::filesystem::path& file,
                                                     std::string* error) {
    std::string ignored;
    std::string& why = error ? *error : ignored;
    const std::string label = file.string();
    Json root;
    try {
        root = SceneFiles::ReadJsonFile(file, label);
    } catch (const ContentError& e) {
        why = e.what();
        return std::nullopt;
    }
    // An empty object is refused, so a loaded table has at least one material.
    if (!root.is_object() || root.empty()) {
        why = label + ": expected an object of named materials";
        return std::nullopt;
    }
    constexpr float kNoTop = std::numeric_limits<float>::max();
    PhysicsMaterials materials;
    for (const auto& [name, surface] : root.items()) {
        const std::string at = label + ": \"" + name + "\": ";
        if (!surface.is_object()) {
            why = at + "expected an object";
            return std::nullopt;
        }
        PhysicsMaterial m;
        // All three reads run before a message is looked at, filling `m` as they go; the first
        // message in the order friction, bounciness, rolling resistance is the one reported.
        for (const std::string& wrong :
             {ReadNumber(surface, "friction", 0.0f, kNoTop, "a number of 0 or more", &m.friction),
              ReadNumber(surface, "bounciness", 0.0f, 1.0f, "a number from 0 to 1", &m.bounciness),
              ReadNumber(surface, "rollingResistance", 0.0f, kNoTop, "a number of 0 or more",
                         &m.rollingResistance)}) {
            if (!wrong.empty()) {
                why = at + wrong;
                return std::nullopt;
            }
        }
        materials.Add(name, m);
    }
    return materials;
}

}  // namespace engine
