#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content_check_scene.h"

// The world table, settings/worlds.json, against the content it names: every world's scenes
// have their files, each hole's level controller says what the table makes of it (its world,
// its place in the world, the world's factor and the rank its last hole gives), and the menu
// holds the card picture and the backdrop each row names. The scenes keep their controller's
// values, so that a hole plays alone as it plays in its world; the table is the one list of
// the worlds, and this check keeps the two the same.
namespace content_check {

class WorldsCheck {
  public:
    // `readers`: components of the menu that read the table; a scene holding one needs it.
    WorldsCheck(std::filesystem::path content, std::span<const std::string_view> readers)
        : content_(std::move(content)), readers_(readers) {}

    // Each scene as the game builds it, once; `file` names it in problems.
    void Scene(const std::string& name, const std::string& file, const PlacedScene& placed);

    // "FILE: PLACE: problem" lines, once every scene has been seen.
    std::vector<std::string> Problems(const std::set<std::string>& scenes) const;

  private:
    struct Level {
        std::string file;
        std::string path;
        std::optional<nlohmann::json> fields;  // the GameControl component as placed, if any
    };
    // An object of a menu scene whose children are one picture per world.
    struct Pictures {
        std::string file;
        std::string path;
        std::string what;  // "backdrop", "card picture"
        std::set<std::string> names;
    };

    std::filesystem::path content_;
    std::span<const std::string_view> readers_;
    std::map<std::string, Level> levels_;  // by scene name
    std::vector<Pictures> pictures_;
    std::string reader_;  // "FILE: PLACE: TYPE" of the first reader seen
};

}  // namespace content_check
