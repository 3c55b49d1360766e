#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Checks that every scene and prefab that content names has a file, that values fit their
// rules, and that every hole (a scene with a cup) can be played out: see content_check_hole.h.
// The game's own tables are in content_check_rules.h; tests pass tables of their own.
namespace content_check {

// EndsWith takes the word's first letter in either case, so that "escena" counts in
// "volverEscena" as in "escena".
enum class Match { Exact, EndsWith };

// A component field that holds a scene name. An empty component means any component.
struct FieldRule {
    std::string_view component;
    Match match;
    std::string_view field;
};

// A scene the game's code loads by a literal name, and the place in the code that loads it.
struct CodeScene {
    std::string_view name;
    std::string_view loadedBy;
};

// A limit on a component field's value: `check` returns what is wrong, or "" when it is fine.
struct ValueRule {
    std::string_view component;
    std::string_view field;
    std::string (*check)(const nlohmann::json& value);
};

struct Rules {
    std::span<const FieldRule> sceneFields;
    std::span<const CodeScene> codeScenes;
    // Scenes that are named but not written yet.
    std::span<const std::string_view> allowedMissing;
    // Where the allow-list lives, to name it in its own problems.
    std::string_view allowListFile;
    std::span<const ValueRule> valueRules = {};
    // Components that read the world table (settings/worlds.json): a scene holding one needs it.
    std::span<const std::string_view> worldTableReaders = {};
};

// Reads content/scenes/*.json and content/prefabs/*.json under `content` (the folder that
// holds scenes/, prefabs/ and settings/) and returns one line per problem: "FILE: PLACE:
// problem". A collider's material must be one of settings/surfaces.json; the world table,
// settings/worlds.json, is checked against the scenes (content_check_worlds.h).
std::vector<std::string> CheckContent(const std::filesystem::path& content, const Rules& rules);

// Prints the problems to `out`, one a line; 0 when there are none, else 1.
int RunContentCheck(const std::filesystem::path& content, const Rules& rules, std::ostream& out);

}  // namespace content_check
