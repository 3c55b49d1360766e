#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"

// A scene's objects with its prefabs expanded and its overrides applied as the game loads
// them, each placed in the world: what the checks of a hole's shape read.
namespace content_check {

struct PlacedObject {
    // The labels from the scene's top object down, as every problem names an object.
    std::string path;
    std::string name;
    std::string tag;
    bool active = true;  // itself and every object above it
    engine::Affine2 toWorld;
    const nlohmann::json* components = nullptr;  // the expanded list, or null
    int parent = -1;
    std::vector<int> children;

    // The first component of this type, or null.
    const nlohmann::json* Component(std::string_view type) const;
    // Every component of this type, in order.
    std::vector<const nlohmann::json*> Components(std::string_view type) const;
};

struct PlacedScene {
    // The expanded objects the placed ones point into.
    nlohmann::json tree;
    // Top objects first, each followed by what lies under it (the game's build order).
    std::vector<PlacedObject> objects;
    // Overrides the game could not apply: "PLACE: problem".
    std::vector<std::string> problems;

    // The first active object of this name, as the game's lookup by name finds it.
    const PlacedObject* Find(std::string_view name) const;
};

// The prefabs of a content folder, each read once for all the scenes that use it.
class PrefabFiles {
  public:
    explicit PrefabFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The prefab's root object, or null when it is missing or does not parse.
    const nlohmann::json* Root(const std::string& name);
    // The root with the prefabs inside it expanded, once one scene has expanded it.
    const nlohmann::json* Expanded(const std::string& name) const;
    const nlohmann::json& KeepExpanded(const std::string& name, nlohmann::json root);

  private:
    std::filesystem::path folder_;
    std::map<std::string, std::optional<nlohmann::json>, std::less<>> roots_;
    std::map<std::string, nlohmann::json, std::less<>> expanded_;
};

// `scene` is a scene file's JSON. A prefab that is missing or does not parse leaves its
// instance as a plain object: those are problems of their own elsewhere.
PlacedScene PlaceScene(const nlohmann::json& scene, PrefabFiles& prefabs);

// A number as a problem shows it: at most three decimals, no trailing zeros.
std::string Num(double value);
// A text as a problem shows it: in double quotes.
std::string Quoted(std::string_view text);

}  // namespace content_check
