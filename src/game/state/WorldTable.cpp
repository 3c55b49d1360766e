/*
 * Loads the table of worlds from a JSON file and answers lookups in it by world index. The reading
 * helpers share one convention: they return an empty text when all is well and otherwise say what
 * is wrong, and LoadWorldTable puts the file and the world's number in front of it. Reading stops
 * at the first problem and gives no table. Lookups outside the table return null or nothing, so
 * callers have to check.
 */
#include "game/state/WorldTable.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "engine/content/SceneFiles.h"
#include "engine/core/World.h"

namespace game {

namespace {

using engine::Json;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// What is wrong with `node`'s keys, or "": a key the table does not know is a misspelling
// that would otherwise read as a value left out.
std::string UnknownKey(const Json& node, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : node.items()) {
        bool found = false;
        for (std::string_view k : known)
            found = found || key == k;
        if (!found) return "unknown key " + Quoted(key);
    }
    return "";
}

std::string ReadPositive(const Json& node, const char* key, float* out) {
    const auto it = node.find(key);
    if (it == node.end()) return Quoted(key) + " is missing";
    // Anything but a number becomes NaN, so the one test below refuses wrong types, NaN, zero and
    // negatives together.
    const double v = it->is_number() ? it->get<double>() : NAN;
    if (!(v > 0.0) || !std::isfinite(v)) return Quoted(key) + " must be a number above 0";
    *out = static_cast<float>(v);
    return "";
}

std::string ReadName(const Json& node, const char* key, std::string* out) {
    const auto it = node.find(key);
    if (it == node.end()) return Quoted(key) + " is missing";
    // The type is tested first because get<std::string>() throws on a value that is not text.
    if (!it->is_string() || it->get<std::string>().empty())
        return Quoted(key) + " must be an object's name";
    *out = it->get<std::string>();
    return "";
}

std::string ReadScenery(const Json& node, MenuScenery* out) {
    // All three reads run, in this order, before the loop looks at any result; the first complaint
    // wins. `out` may be partly filled by then, so it is of no use after a failure.
    for (const std::string& wrong :
         {ReadName(node, "card", &out->card), ReadName(node, "backdrop", &out->backdrop),
          ReadPositive(node, "menuZoom", &out->zoom)}) {
        if (!wrong.empty()) return wrong;
    }
    return "";
}

// A scene name becomes a file name: it stays inside the scenes folder.
bool SceneName(const Json& name) {
    if (!name.is_string()) return false;
    // The ".." test looks anywhere in the text, so a name like "a..b" is refused too.
    const std::string text = name.get<std::string>();
    return !text.empty() && text.find('/') == std::string::npos &&
           text.find('\\') == std::string::npos && text.find("..") == std::string::npos;
}

// Fills `out` as it goes and may leave it half filled on an error; the caller then drops the row.
std::string ReadRow(const Json& node, WorldRow* out) {
    if (!node.is_object()) return "expected an object";
    if (std::string wrong =
            UnknownKey(node, {"scenes", "dificultad", "rank", "card", "backdrop", "menuZoom"});
        !wrong.empty())
        return wrong;
    const auto scenes = node.find("scenes");
    if (scenes == node.end()) return "\"scenes\" is missing";
    if (!scenes->is_array() || scenes->empty())
        return "\"scenes\" must be a list of the world's scene names, first hole first";
    for (const Json& scene : *scenes) {
        if (!SceneName(scene))
            return "\"scenes\": " + scene.dump() +
                   " is not a scene name (a name is text without \"/\", \"\\\" or \"..\")";
        out->scenes.push_back(scene.get<std::string>());
    }
    if (std::string wrong = ReadPositive(node, "dificultad", &out->dificultad); !wrong.empty())
        return wrong;
    // The one optional key: when it is left out, `numeroRango` keeps the value WorldRow starts
    // with.
    if (const auto rank = node.find("rank"); rank != node.end()) {
        // Read as long long so that the range can be checked before narrowing to int. A number
        // written as 2.0 is no integer to the JSON library and is refused.
        if (!rank->is_number_integer() || rank->get<long long>() < 0 ||
            rank->get<long long>() > std::numeric_limits<int>::max())
            return "\"rank\" must be a rank's number, 0 or more (left out: no rank)";
        out->numeroRango = rank->get<int>();
    }
    return ReadScenery(node, &out->menu);
}

}  // namespace

// Indexes from 0 up to, but not including, ComingSoonIndex() are worlds. The pointer leads into
// `worlds`, so it lasts no longer than the table's rows stay in place.
const WorldRow* WorldTable::Row(int index) const {
    if (index < 0 || index >= ComingSoonIndex()) return nullptr;
    return &worlds[static_cast<std::size_t>(index)];
}

// Hands back a copy of the name, so the result does not depend on the table's lifetime.
std::optional<std::string> WorldTable::FirstScene(int index) const {
    const WorldRow* row = Row(index);
    if (!row || row->scenes.empty()) return std::nullopt;
    return row->scenes.front();
}

const MenuScenery* WorldTable::Scenery(int index) const {
    if (const WorldRow* row = Row(index)) return &row->menu;
    // A table that was never read has no scenery at all.
    return index == ComingSoonIndex() && !worlds.empty() ? &comingSoon : nullptr;
}

std::filesystem::path WorldTable::DefaultFile() {
    return engine::DefaultContentRoot() / "content" / "settings" / "worlds.json";
}

const WorldTable& WorldsOf(const engine::World& world) {
    // Static so that the reference returned for a world without a table stays valid. Its lookups
    // give the same answers as a table that was never read.
    static const WorldTable kNone;
    const WorldTable* table = world.services().Get<WorldTable>();
    return table ? *table : kNone;
}

std::optional<WorldTable> LoadWorldTable(const std::filesystem::path& file, std::string* error) {
    std::string ignored;
    // `why` can be written on every path, whether or not the caller asked for the message.
    std::string& why = error ? *error : ignored;
    const std::string label = file.string();
    Json root;
    try {
        root = engine::SceneFiles::ReadJsonFile(file, label);
    } catch (const engine::ContentError& e) {
        why = e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        why = label + ": expected an object with \"worlds\" and \"comingSoon\"";
        return std::nullopt;
    }
    if (std::string wrong = UnknownKey(root, {"worlds", "comingSoon"}); !wrong.empty()) {
        why = label + ": " + wrong;
        return std::nullopt;
    }
    const auto worlds = root.find("worlds");
    if (worlds == root.end() || !worlds->is_array() || worlds->empty()) {
        why = label + ": \"worlds\" must be a list of at least one world";
        return std::nullopt;
    }
    WorldTable table;
    for (std::size_t i = 0; i < worlds->size(); ++i) {
        // A fresh row each time round, since ReadRow appends to its list of scenes.
        WorldRow row;
        if (std::string wrong = ReadRow((*worlds)[i], &row); !wrong.empty()) {
            // Counted from 1 in the message: the entry at index 0 is reported as "world 1".
            why = label + ": world " + std::to_string(i + 1) + ": " + wrong;
            return std::nullopt;
        }
        table.worlds.push_back(std::move(row));
    }
    // Required like "worlds", but with the scenery keys alone: "scenes", "dificultad" or "rank" in
    // it is reported as an unknown key.
    const auto soon = root.find("comingSoon");
    std::string wrong;
    if (soon == root.end() || !soon->is_object()) {
        wrong = "expected an object";
    } else if (wrong = UnknownKey(*soon, {"card", "backdrop", "menuZoom"}); wrong.empty()) {
        wrong = ReadScenery(*soon, &table.comingSoon);
    }
    if (!wrong.empty()) {
        why = label + ": \"comingSoon\": " + wrong;
        return std::nullopt;
    }
    return table;
}

}  // namespace game
