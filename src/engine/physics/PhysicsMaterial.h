#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a surface is made of, named by a collider's `material` in the scene file.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
    // Times the rolling body's own slowing (its rollingResistance and rollingDrag) while it
    // touches this surface: above 1 holds a ball back, below 1 lets it slide on.
    float rollingResistance = 1.0f;
};

// The named materials a world's colliders may use. The engine knows none of its own: the
// game's content gives them (LoadPhysicsMaterials).
class PhysicsMaterials {
  public:
    void Add(std::string name, PhysicsMaterial material);
    // nullptr for a name that is none of them; names are exact.
    const PhysicsMaterial* Find(std::string_view name) const;
    // In name order.
    std::vector<std::string> Names() const;
    bool empty() const { return materials_.empty(); }

  private:
    std::map<std::string, PhysicsMaterial, std::less<>> materials_;
};

// A JSON file of one object per material:
//   {"grass": {"friction": 0.6, "bounciness": 0.0, "rollingResistance": 1.0}, ...}
// Every key is required; friction and rolling resistance are 0 or more, bounciness 0 to 1.
// nullopt, with the file and the reason in `error`, for a file that is missing, not JSON
// or holds a value out of its range.
std::optional<PhysicsMaterials> LoadPhysicsMaterials(const std::filesystem::path& file,
                                                     std::string* error);

}  // namespace engine
