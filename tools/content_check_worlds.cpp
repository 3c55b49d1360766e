/*
 * Holds the placed scenes against the world table in two phases. Scene runs once for each scene
 * and only gathers: the level controller's fields, the child names of the menu's picture holders
 * and the first component that reads the table. Problems then loads the table, walks its worlds
 * and holes in order, and has CompareLevel check each hole's gathered fields against values
 * derived from its position. It must come after the last Scene call, since a hole whose scene was
 * not gathered is passed over silently.
 */
#include "content_check_worlds.h"

#include <cmath>
#include <system_error>

#include "game/state/WorldTable.h"

namespace content_check {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Relative to the content folder: Problems joins it to content_ to open the table, and the
// messages quote it as it stands.
constexpr const char* kTableName = "settings/worlds.json";

// Children are indices into placed.objects, not objects. Only direct children count, and two of
// the same name become one entry.
std::set<std::string> ChildNames(const PlacedScene& placed, const PlacedObject& object) {
    std::set<std::string> names;
    for (int child : object.children)
        names.insert(placed.objects[static_cast<std::size_t>(child)].name);
    return names;
}

// What the table makes of one hole.
struct Expected {
    int world = 0;  // 1 upward
    int parte = 0;  // 1 upward
    int index = 0;  // the level's number, counted over the worlds before
    // Borrowed from the loaded table and dereferenced without a check, so it must be set and the
    // table must outlive the comparison.
    const game::WorldRow* row = nullptr;
    std::string nextScene;  // "" where the table says nothing of it
};

// The problems of one hole's level controller against the table.
std::vector<std::string> CompareLevel(const Json& level, const Expected& e) {
    std::vector<std::string> wrong;
    const std::string at = " (world " + std::to_string(e.world) + ", hole " +
                           std::to_string(e.parte) + " of " + std::to_string(e.row->scenes.size()) +
                           ")";
    const auto differs = [&](const char* field, const std::string& is, const std::string& made) {
        wrong.push_back(std::string("GameControl.") + field + " is " + is + "; " + kTableName +
                        " makes it " + made + at);
    };
    // A field that is absent or not a number is a problem too, never read as 0. The tolerance is
    // absolute: against 1, a value of 1.00005 passes and 1.001 does not.
    const auto number = [&](const char* field, double made) {
        const auto it = level.find(field);
        if (it == level.end() || !it->is_number()) {
            differs(field, "not set", Num(made));
        } else if (std::abs(it->get<double>() - made) > 1e-4) {
            differs(field, Num(it->get<double>()), Num(made));
        }
    };
    const auto text = [&](const char* field, const std::string& made) {
        const auto it = level.find(field);
        if (it == level.end() || !it->is_string()) {
            differs(field, "not set", Quoted(made));
        } else if (it->get<std::string>() != made) {
            differs(field, Quoted(it->get<std::string>()), Quoted(made));
        }
    };
    number("world", e.world);
    number("index", e.index);
    number("parte", e.parte);
    number("numeroPartes", static_cast<double>(e.row->scenes.size()));
    number("dificultad", e.row->dificultad);
    text("primerLevel", e.row->scenes.front());
    // parte counts from 1 and the vector from 0, so hole 1 is scenes[0].
    text("levelName", e.row->scenes[static_cast<std::size_t>(e.parte - 1)]);
    // Empty only for the last hole of the last world, whose SiguienteLevelName is therefore left
    // unchecked.
    if (!e.nextScene.empty()) text("SiguienteLevelName", e.nextScene);
    // Only the world's last hole gives its rank, when the world is done; the game's defaults
    // give none.
    if (e.parte == static_cast<int>(e.row->scenes.size())) {
        // A missing field reads as false, so it agrees with a row that has no rank.
        const bool raises = level.value("ascensoRango", false);
        if (raises != e.row->numeroRango.has_value()) {
            differs("ascensoRango", raises ? "true" : "false",
                    e.row->numeroRango ? "true" : "false");
        }
        // Compared only when the row has a rank; without one, a number left in the scene is not
        // reported.
        if (e.row->numeroRango) number("numeroRango", *e.row->numeroRango);
    }
    return wrong;
}

}  // namespace

void WorldsCheck::Scene(const std::string& name, const std::string& file,
                        const PlacedScene& placed) {
    // Stored even when no GameControl is found: empty fields tell Problems that the scene was seen
    // but has no controller, unlike a scene with no entry at all.
    Level level{file, "", std::nullopt};
    for (const PlacedObject& object : placed.objects) {
        if (const Json* control = object.Component("GameControl")) {
            level.path = object.path;
            level.fields = *control;
            // The first GameControl in object order is the one compared.
            break;
        }
    }
    levels_[name] = std::move(level);
    for (const PlacedObject& object : placed.objects) {
        for (std::string_view reader : readers_) {
            if (reader_.empty() && object.Component(reader))
                reader_ = file + ": " + object.path + ": " + std::string(reader);
        }
        if (object.Component("CompruebaMundoController"))
            pictures_.push_back({file, object.path, "backdrop", ChildNames(placed, object)});
        // The card shows one of its first child's children.
        if (object.Component("VistaMundoSeleccionado") && !object.children.empty()) {
            const PlacedObject& cards =
                placed.objects[static_cast<std::size_t>(object.children.front())];
            pictures_.push_back({file, cards.path, "card picture", ChildNames(placed, cards)});
        }
    }
}

std::vector<std::string> WorldsCheck::Problems(const std::set<std::string>& scenes) const {
    std::vector<std::string> problems;
    const fs::path file = content_ / kTableName;
    // With an error code, exists does not throw; a failed lookup returns false and counts as a
    // missing table.
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        // A missing table is a problem only if a scene holds a component that reads it.
        if (!reader_.empty())
            problems.push_back(file.string() + ": missing: the menu reads it (" + reader_ + ")");
        return problems;
    }
    std::string error;
    const std::optional<game::WorldTable> table = game::LoadWorldTable(file, &error);
    if (!table) {
        problems.push_back(error);
        return problems;
    }
    const std::string label = file.string();
    int index = 0;
    for (std::size_t w = 0; w < table->worlds.size(); ++w) {
        const game::WorldRow& row = table->worlds[w];
        const std::string world = "world " + std::to_string(w + 1);
        for (std::size_t h = 0; h < row.scenes.size(); ++h) {
            // Counted before any continue, so a missing scene does not shift the holes after it:
            // with worlds of 3 and 2 holes, the second world's first hole is always 4.
            ++index;
            const std::string& scene = row.scenes[h];
            if (!scenes.contains(scene)) {
                problems.push_back(label + ": " + world + ": no scene " + Quoted(scene));
                continue;
            }
            const auto found = levels_.find(scene);
            if (found == levels_.end()) continue;  // it did not parse: a problem of its own
            const Level& level = found->second;
            if (!level.fields) {
                problems.push_back(level.file + ": no GameControl: " + kTableName +
                                   " lists it as a hole of " + world);
                continue;
            }
            Expected e{static_cast<int>(w + 1), static_cast<int>(h + 1), index, &row, ""};
            // With worlds [A, B] and [C], A leads to B, B to C, and C keeps the empty name.
            if (h + 1 < row.scenes.size()) {
                e.nextScene = row.scenes[h + 1];
            } else if (w + 1 < table->worlds.size()) {
                // The world-complete panel's next button goes on to the next world.
                e.nextScene = table->worlds[w + 1].scenes.front();
            }
            for (const std::string& wrong : CompareLevel(*level.fields, e))
                problems.push_back(level.file + ": " + level.path + ": " + wrong);
        }
    }
    for (const Pictures& menu : pictures_) {
        // The bound is inclusive because the coming-soon slot needs its pictures as well.
        for (int slot = 0; slot <= table->ComingSoonIndex(); ++slot) {
            const game::MenuScenery& scenery = *table->Scenery(slot);
            // The word stored by Scene also selects the field here, so "backdrop" must be spelled
            // the same in both places; any other word checks the card.
            const std::string& name = menu.what == "backdrop" ? scenery.backdrop : scenery.card;
            // Checked one way only: children that the table does not name are not reported.
            if (menu.names.contains(name)) continue;
            const std::string of = slot == table->ComingSoonIndex()
                                       ? std::string("the coming-soon slot")
                                       : "world " + std::to_string(slot + 1);
            problems.push_back(menu.file + ": " + menu.path + ": no " + menu.what + " " +
                               Quoted(name) + " among its children, which " + kTableName +
                               " names for " + of);
        }
    }
    return problems;
}

}  // namespace content_check
