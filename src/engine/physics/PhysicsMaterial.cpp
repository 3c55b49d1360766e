#include "engine/physics/PhysicsMaterial.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Tuned against a ball of friction 0.6 and bounciness 0.35: sand takes most of a roll in a
// couple of units, ice carries a ball several times as far as grass, rubber throws it back.
constexpr std::array<std::pair<std::string_view, PhysicsMaterial>, 8> kMaterials{{
    {"grass", {0.6f, 0.0f, 1.0f}},
    {"sand", {0.9f, 0.0f, 4.5f}},
    {"ice", {0.02f, 0.05f, 0.12f}},
    {"snow", {0.7f, 0.0f, 2.2f}},
    {"rock", {0.5f, 0.25f, 1.0f}},
    {"wood", {0.5f, 0.35f, 1.0f}},
    {"rubber", {0.9f, 0.9f, 1.0f}},
    {"metal", {0.25f, 0.2f, 0.8f}},
}};

}  // namespace

const PhysicsMaterial* FindPhysicsMaterial(std::string_view name) {
    for (const auto& [key, material] : kMaterials) {
        if (key == name) return &material;
    }
    return nullptr;
}

}  // namespace engine
