#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// What the main menu shows for a world: the picture on its world-selection card and the
// backdrop behind the menu, each named as a child object of the menu scene, and the main
// camera's half-height that fits that backdrop.
struct MenuScenery {
    std::string card;
    std::string backdrop;
    float zoom = 0.0f;
};

struct WorldRow {
    // Its holes in the order they are played; the first is where the menu starts it.
    std::vector<std::string> scenes;
    // Scales the world's coins and gives its bonus.
    float dificultad = 1.0f;
    // The rank its completion raises the player to; none for a world that raises none.
    std::optional<int> numeroRango;
    MenuScenery menu;
};

// The worlds in the order the menu offers them (index 0 is world 1), and the coming-soon
// slot that follows the last, which has no holes. The game's one list of its worlds:
// content/settings/worlds.json.
struct WorldTable {
    std::vector<WorldRow> worlds;
    MenuScenery comingSoon;

    // The index of the coming-soon slot: one past the last world.
    int ComingSoonIndex() const { return static_cast<int>(worlds.size()); }
    // The world at `index`, or null for the coming-soon slot and anything that is no world.
    const WorldRow* Row(int index) const;
    // The first hole of the world at `index`, or nullopt where `Row` has none.
    std::optional<std::string> FirstScene(int index) const;
    // The menu scenery of the world at `index`, the coming-soon slot's one past the last
    // world, or null further out (and always in a table without worlds).
    const MenuScenery* Scenery(int index) const;

    static std::filesystem::path DefaultFile();
};

// The table the app gave `world`, or, when it could not be read, an empty one: no world, and
// a coming-soon slot without scenery.
const WorldTable& WorldsOf(const engine::World& world);

// The file is
//   {"worlds": [{"scenes": ["Nivel1.1", ...], "dificultad": 1.0, "rank": 1,
//                "card": "Mundo0", "backdrop": "Mundo0", "menuZoom": 15}, ...],
//    "comingSoon": {"card": "Mundo10", "backdrop": "Mundo10", "menuZoom": 25}}
// with "rank" left out for a world that raises none. nullopt, with the file, the world and
// the reason in `error`, for a file that is missing, not JSON or holds a malformed row.
std::optional<WorldTable> LoadWorldTable(const std::filesystem::path& file, std::string* error);

}  // namespace game
