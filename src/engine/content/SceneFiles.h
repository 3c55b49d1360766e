#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/LoadContext.h"

namespace engine {

class GameObject;
class World;

// Reads scene and prefab files (JSON) and builds their objects.
//
// A scene file is {"objects": [OBJECT, ...]}. An OBJECT is
//   {"name", "tag", "active", "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//    "components": [{"type": "Name", field: value, ...}], "children": [OBJECT, ...]}
// or a prefab instance {"prefab": "Name", any of the keys above, "overrides": {
//   "Child/Path": {"name", "tag", "active", "position", "rotation", "scale",
//                  "set": {"ComponentType": {field: value}}, "components": [...],
//                  "children": [...]}}}
// whose components and children are added to those of the prefab's root object.
// A prefab file is {"root": OBJECT}. References to objects are {"ref": "Root/Child"}.
class SceneFiles {
  public:
    // Scenes are looked up in contentRoot/content/scenes, then in each extra folder (test
    // fixtures; see ExtraSceneFoldersFromEnvironment).
    explicit SceneFiles(std::filesystem::path contentRoot,
                        std::vector<std::filesystem::path> extraSceneFolders = {});

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path ScenePath(const std::string& name) const;
    std::filesystem::path PrefabPath(const std::string& name) const;
    bool SceneExists(const std::string& name) const;

    // Builds the named scene as staged objects (World::LoadSceneNow wakes them).
    void BuildScene(World& world, const std::string& name) const;
    // Builds a scene given as JSON; `label` names it in errors.
    void BuildSceneJson(World& world, const Json& scene, const std::string& label) const;
    // Creates a prefab's objects at run time under `parent`; they wake at once.
    GameObject& Instantiate(World& world, const std::string& prefab,
                            GameObject* parent = nullptr) const;

    // Parses a JSON file of at most a few MB, reporting errors by line and column.
    static Json ReadJsonFile(const std::filesystem::path& path, const std::string& label);

  private:
    // `depth` counts prefabs inside prefabs, `objectDepth` objects inside objects.
    Json ExpandPrefabs(const Json& node, const std::string& label, const std::string& where,
                       int depth, int objectDepth) const;
    GameObject& BuildObject(World& world, const Json& node, GameObject* parent, LoadContext& ctx,
                            const std::string& where, bool staged) const;

    std::filesystem::path root_;
    std::vector<std::filesystem::path> extraSceneFolders_;
};

// Folders named in MINIGOLF_SCENE_PATH (separated by ':'), for fixture scenes of tests.
std::vector<std::filesystem::path> ExtraSceneFoldersFromEnvironment();

// Where content/ and assets/ are found: MINIGOLF_DATA_ROOT from the environment, else the
// folder the game was built from.
std::filesystem::path DefaultContentRoot();

}  // namespace engine
