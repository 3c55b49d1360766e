/*
 * Walks the JSON of every scene and prefab and gathers problems as lines of text, going on after a
 * bad file so that one run tells as much as it can. The names of the existing files are collected
 * first, so a reference can be checked before its target is visited. File hands objects to Object,
 * which recurses through Parts; component fields, plain or overridden, end in Field, which applies
 * the value, material and scene name rules. Scenes are then also built with their prefabs for the
 * hole and world checks. The allow-list and the world table come last, because they depend on what
 * the walk recorded.
 */
#include "content_check_core.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <ostream>
#include <set>
#include <system_error>

#include "content_check_hole.h"
#include "content_check_scene.h"
#include "content_check_worlds.h"
#include "engine/content/SceneFiles.h"
#include "engine/physics/PhysicsMaterial.h"

namespace content_check {

namespace {

namespace fs = std::filesystem;
using engine::Json;

bool EndsWithWord(std::string_view field, std::string_view word) {
    // The empty word is refused here because end[0] below needs a character.
    if (word.empty() || field.size() < word.size()) return false;
    const std::string_view end = field.substr(field.size() - word.size());
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    return end.substr(1) == word.substr(1) && lower(end[0]) == lower(word[0]);
}

bool FieldMatches(const FieldRule& rule, std::string_view component, std::string_view field) {
    if (!rule.component.empty() && rule.component != component) return false;
    return rule.match == Match::Exact ? field == rule.field : EndsWithWord(field, rule.field);
}

// Tells whether the field may hold a scene name, by the rules alone. The value is looked at in
// Field.
bool NamesScene(const Rules& rules, std::string_view component, std::string_view field) {
    return std::ranges::any_of(rules.sceneFields, [&](const FieldRule& rule) {
        return FieldMatches(rule, component, field);
    });
}

// Names are outside input and become file names: they must stay inside their folder.
bool SafeName(std::string_view name) {
    return name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// The string at `key`, or "" when there is none.
std::string StringAt(const Json& node, const char* key) {
    // A value of another type counts as absent, which lets Object fall back to its next label.
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : "";
}

// The names of the .json files in `folder`, without the extension.
std::set<std::string> JsonNames(const fs::path& folder) {
    std::set<std::string> names;
    // With the error code a missing folder gives an empty set instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
            names.insert(entry.path().stem().string());
    }
    return names;
}

// Good for one Run: problems_, named_ and the world check gather results and are not reset.
class Checker {
  public:
    Checker(const fs::path& content, const Rules& rules)
        : content_(content),
          rules_(rules),
          scenes_(JsonNames(content / "scenes")),
          prefabs_(JsonNames(content / "prefabs")),
          prefabFiles_(content / "prefabs"),
          worlds_(content, rules.worldTableReaders) {}

    // The order matters: scene files and code scenes fill named_, which the allow-list loop reads,
    // and Hole feeds worlds_ before its problems are asked for.
    std::vector<std::string> Run() {
        // Stops here, as without the folder every scene reference would be reported as missing.
        if (!fs::is_directory(content_ / "scenes")) {
            problems_.push_back((content_ / "scenes").string() + ": no such folder");
            return problems_;
        }
        for (const std::string& scene : scenes_)
            File("scenes", scene, "objects");
        for (const std::string& prefab : prefabs_)
            File("prefabs", prefab, "root");
        for (const CodeScene& code : rules_.codeScenes)
            SceneName(std::string(code.loadedBy), code.name);
        // An entry earns its place while its scene has no file and something still names it.
        // Either change is a problem, so the list cannot go stale.
        for (std::string_view allowed : rules_.allowedMissing) {
            const std::string where = std::string(rules_.allowListFile) + ": allow-list: ";
            if (scenes_.contains(std::string(allowed))) {
                problems_.push_back(where + "scene " + Quoted(allowed) +
                                    " exists now: remove it from the allow-list");
            } else if (!named_.contains(std::string(allowed))) {
                problems_.push_back(where + "nothing names scene " + Quoted(allowed) +
                                    " now: remove it from the allow-list");
            }
        }
        for (std::string& problem : worlds_.Problems(scenes_))
            problems_.push_back(std::move(problem));
        return problems_;
    }

  private:
    // A scene is {"objects": [OBJECT...]}, a prefab {"root": OBJECT}.
    void File(const char* folder, const std::string& name, const char* top) {
        // Set before anything else, as Problem and the other messages put it in front.
        file_ = (content_ / folder / (name + ".json")).string();
        Json json;
        try {
            json = engine::SceneFiles::ReadJsonFile(content_ / folder / (name + ".json"), file_);
        } catch (const engine::ContentError& e) {
            // The exception's text is used as it stands, without adding file_. Returning here
            // leaves the other files to be checked.
            problems_.push_back(e.what());
            return;
        }
        if (!json.is_object() || !json.contains(top)) {
            Problem("", std::string("expected an object with \"") + top + "\"");
            return;
        }
        const Json& content = json[top];
        // A prefab is walked on its own but not passed to Hole, which takes whole scenes.
        if (std::string(top) == "root") {
            Object(content, "", "root");
        } else if (!content.is_array()) {
            Problem(top, "expected a list of objects");
        } else {
            for (std::size_t i = 0; i < content.size(); ++i)
                Object(content[i], "", "[" + std::to_string(i) + "]");
            Hole(name, json);
        }
    }

    // The scene as the game builds it, its prefabs expanded: overrides that name nothing
    // fail its load, and a scene with a cup is a hole whose ground and cups are checked.
    void Hole(const std::string& name, const Json& scene) {
        const PlacedScene placed = PlaceScene(scene, prefabFiles_);
        for (const std::string& problem : placed.problems)
            problems_.push_back(file_ + ": " + problem);
        // Comes before the test for a hole, so that the world check also sees scenes that are not
        // holes.
        worlds_.Scene(name, file_, placed);
        const std::optional<HoleShape> hole = ReadHole(placed);
        if (!hole) return;
        // Both checks run even if the first finds something, so an open ground does not hide a bad
        // cup.
        for (const auto& check : {CheckGroundClosed, CheckCupsReachable}) {
            for (const HoleProblem& problem : check(*hole))
                Problem(problem.object, problem.what);
        }
    }

    // `fallback` labels an object that has neither a name nor a prefab.
    void Object(const Json& node, const std::string& parent, const std::string& fallback) {
        // Used just for the message below: a node that is no object has no name to show.
        const std::string at = parent.empty() ? fallback : parent + "/" + fallback;
        if (!node.is_object()) {
            Problem(at, "expected an object");
            return;
        }
        // The label is the name, else the prefab, else the place in the list: an unnamed third
        // child of "Hole" without a prefab becomes "Hole/[2]".
        std::string label = StringAt(node, "name");
        if (label.empty()) label = StringAt(node, "prefab");
        if (label.empty()) label = fallback;
        const std::string path = parent.empty() ? label : parent + "/" + label;
        if (node.contains("prefab")) Prefab(path, node["prefab"]);
        Parts(node, path);
        if (node.contains("overrides")) {
            const Json& overrides = node["overrides"];
            if (!overrides.is_object()) {
                Problem(path, "overrides: expected an object");
                return;
            }
            // The target is not looked up here, it just extends the path in messages. Hole finds
            // overrides without a target when it places the scene.
            for (const auto& [target, block] : overrides.items()) {
                const std::string blockPath = path + "/" + target;
                if (!block.is_object()) {
                    Problem(blockPath, "expected an object");
                    continue;
                }
                // A block can change fields through "set" and also bring components and children
                // of its own, which get the same checks as those of an object.
                if (block.contains("set")) Sets(block["set"], blockPath);
                Parts(block, blockPath);
            }
        }
    }

    // The components and children of an object or of an override block.
    void Parts(const Json& node, const std::string& path) {
        if (node.contains("components")) {
            const Json& components = node["components"];
            if (!components.is_array()) {
                Problem(path, "components: expected a list");
            } else {
                for (const Json& component : components) {
                    if (!component.is_object()) continue;
                    const std::string type = StringAt(component, "type");
                    for (const auto& [field, value] : component.items()) {
                        // "type" says which component this is, so it is not checked as a field.
                        if (field != "type") Field(path, type, field, value);
                    }
                }
            }
        }
        if (node.contains("children")) {
            const Json& children = node["children"];
            if (!children.is_array()) {
                Problem(path, "children: expected a list");
            } else {
                for (std::size_t i = 0; i < children.size(); ++i)
                    Object(children[i], path, "[" + std::to_string(i) + "]");
            }
        }
    }

    // {"ComponentType": {field: value}}
    void Sets(const Json& set, const std::string& path) {
        // The values end in Field like a component's own, so an override cannot get round a rule.
        if (!set.is_object()) {
            Problem(path, "set: expected an object");
            return;
        }
        for (const auto& [type, fields] : set.items()) {
            if (!fields.is_object()) {
                Problem(path, "set: " + type + ": expected an object");
                continue;
            }
            for (const auto& [field, value] : fields.items())
                Field(path, type, field, value);
        }
    }

    void Field(const std::string& path, const std::string& type, const std::string& field,
               const Json& value) {
        // Several rules may cover one field, and each that fails adds a line. Names must match
        // exactly here, unlike the word endings allowed for scene fields.
        for (const ValueRule& rule : rules_.valueRules) {
            if (rule.component != type || rule.field != field) continue;
            if (const std::string wrong = rule.check(value); !wrong.empty())
                problems_.push_back(file_ + ": " + path + ": " + type + "." + field + ": " + wrong);
        }
        if (field == "material" && type.ends_with("Collider2D")) Material(path, type, value);
        // Flags such as "introEscena": true match a rule but name nothing.
        if (!value.is_string() || !NamesScene(rules_, type, field)) return;
        const std::string name = value.get<std::string>();
        // An empty string names no scene and is accepted.
        if (name.empty()) return;
        SceneName(file_ + ": " + path + ": " + type + "." + field, name);
    }

    // Serves both component fields and scenes loaded by code. The latter belong to no content
    // file, so the caller passes the whole place in `where` and file_ is not added.
    void SceneName(const std::string& where, std::string_view name) {
        if (!SafeName(name)) {
            problems_.push_back(where + ": bad scene name " + Quoted(name) +
                                " (a name holds no \"/\" or \"..\")");
            return;
        }
        const std::string key(name);
        // Recorded even when the scene is missing: this is how the allow-list loop in Run knows
        // that an entry is still needed.
        named_.insert(key);
        const bool allowed =
            std::ranges::find(rules_.allowedMissing, name) != rules_.allowedMissing.end();
        if (!scenes_.contains(key) && !allowed)
            problems_.push_back(where + ": no scene " + Quoted(name));
    }

    // A collider's surface is one of content/settings/surfaces.json: a name it does not hold
    // plays as the collider's own friction and bounce, which no one meant.
    void Material(const std::string& path, const std::string& type, const Json& value) {
        const std::string where = type + ".material: ";
        if (!value.is_string()) {
            Problem(path, where + "expected a material name");
            return;
        }
        const std::string name = value.get<std::string>();
        if (name.empty()) return;
        const engine::PhysicsMaterials* known = Materials();
        // Without a table there is nothing to compare with. Materials has already reported that,
        // so colliders add no lines of their own.
        if (!known || known->Find(name)) return;
        std::string list;
        for (const std::string& material : known->Names())
            list += (list.empty() ? "" : ", ") + material;
        Problem(path,
                where + "unknown material " + Quoted(name) + " (known materials: " + list + ")");
    }

    // The table, read when the first collider names a material; null when it cannot be read,
    // which is said once.
    const engine::PhysicsMaterials* Materials() {
        if (!materialsRead_) {
            // Set before loading, so a failed read is neither tried nor reported again. An empty
            // materials_ alone could not tell "failed" from "not read yet".
            materialsRead_ = true;
            std::string error;
            materials_ =
                engine::LoadPhysicsMaterials(content_ / "settings" / "surfaces.json", &error);
            if (!materials_)
                problems_.push_back(error + " (colliders name materials: the table is needed)");
        }
        // Points into this Checker, so it must not be kept beyond it.
        return materials_ ? &*materials_ : nullptr;
    }

    void Prefab(const std::string& path, const Json& value) {
        if (!value.is_string()) {
            Problem(path, "prefab: expected a prefab name");
            return;
        }
        const std::string name = value.get<std::string>();
        // Stricter than SceneName: an empty name is a problem here, and no allow-list excuses a
        // missing prefab.
        if (name.empty() || !SafeName(name)) {
            Problem(path, "prefab: bad prefab name " + Quoted(name) +
                              " (a name is not empty and holds no \"/\" or \"..\")");
        } else if (!prefabs_.contains(name)) {
            Problem(path, "prefab: no prefab " + Quoted(name));
        }
    }

    // Gives "FILE: PATH: what", or "FILE: what" when the path is empty, as for a fault of the
    // whole file.
    void Problem(const std::string& path, const std::string& what) {
        problems_.push_back(file_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }

    const fs::path content_;
    // A reference: the caller's rules, and the tables their spans point to, must outlive the
    // Checker.
    const Rules& rules_;
    const std::set<std::string> scenes_;
    const std::set<std::string> prefabs_;
    PrefabFiles prefabFiles_;
    WorldsCheck worlds_;
    // Well-formed scene names met so far, whether or not they have a file.
    std::set<std::string> named_;
    bool materialsRead_ = false;
    std::optional<engine::PhysicsMaterials> materials_;
    // The file being walked. It keeps the last one after the walk, so the later steps of Run do
    // not use it.
    std::string file_;
    std::vector<std::string> problems_;
};

}  // namespace

// A new Checker for each call, so nothing carries over between runs.
std::vector<std::string> CheckContent(const std::filesystem::path& content, const Rules& rules) {
    return Checker(content, rules).Run();
}

// Lines come out in the order found, not sorted: scenes, prefabs, code scenes, allow-list, world
// table.
int RunContentCheck(const std::filesystem::path& content, const Rules& rules, std::ostream& out) {
    const std::vector<std::string> problems = CheckContent(content, rules);
    for (const std::string& line : problems)
        out << line << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace content_check
