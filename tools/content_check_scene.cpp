/*
 * Turns a scene's JSON into a flat list of objects placed in the world, in two passes. The
 * Expander first rebuilds each top object as a new tree, with prefab instances replaced by copies
 * of their expanded roots and the overrides applied to those copies. The Placer then walks the
 * finished tree and records path, active state and transform, parents before children. PrefabFiles
 * caches raw and expanded roots by name for all scenes. Placed objects point into the tree, so it
 * must outlive them unchanged.
 */
#include "content_check_scene.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFiles.h"

namespace content_check {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Where an expanded prefab instance keeps the label the checks name it by: the expansion
// drops the instance's "prefab" key, as the game's does.
constexpr const char* kLabel = "\x01label";
// The game refuses deeper nesting (a prefab that includes itself).
constexpr int kMaxPrefabDepth = 16;

std::string TextAt(const Json& node, const char* key) {
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : "";
}

// Takes one name per slash: "A/B" finds the first child named A, then the first child named B
// under it. An empty path has no parts and gives the node itself, so an override can address the
// instance's root.
Json* ChildByPath(Json& node, const std::string& path) {
    Json* current = &node;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        Json* next = nullptr;
        if (current->contains("children") && (*current)["children"].is_array()) {
            for (Json& child : (*current)["children"]) {
                if (child.is_object() && TextAt(child, "name") == name) {
                    next = &child;
                    break;
                }
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

// Added items go last. Component and Set take the first of a type, so a prefab's own component
// stays ahead of an added one.
void Append(Json& node, const char* key, const Json& items) {
    if (!node.contains(key) || !node[key].is_array()) node[key] = Json::array();
    for (const Json& item : items)
        node[key].push_back(item);
}

class Expander {
  public:
    Expander(PrefabFiles& prefabs, std::vector<std::string>& problems)
        : prefabs_(prefabs), problems_(problems) {}

    // `where` is the top object's label and goes down unchanged, so a problem deep in a prefab
    // still names the scene object it was met under. `depth` counts prefabs entered, not levels of
    // children.
    Json Expand(const Json& node, const std::string& where, int depth) {
        // An empty object keeps the place of a bad entry, so the indexes used as fallback labels
        // still match.
        if (!node.is_object()) return Json::object();
        const std::string prefab = TextAt(node, "prefab");
        // Depths 0 to 16 may open a prefab; at 17 an instance becomes a plain object, which ends
        // the recursion of a prefab that includes itself.
        const Json* root =
            prefab.empty() || depth > kMaxPrefabDepth ? nullptr : prefabs_.Root(prefab);
        if (!root) return Plain(node, where, depth);
        const Json* expanded = prefabs_.Expanded(prefab);
        // The inner Expand finishes before its result is stored, so for a prefab that includes
        // itself each outer expansion replaces the inner one. Bad overrides inside the prefab are
        // recorded here, and not again for instances that find it cached.
        if (!expanded) expanded = &prefabs_.KeepExpanded(prefab, Expand(*root, where, depth + 1));
        Json result = *expanded;
        const std::string name = TextAt(node, "name");
        // This also replaces the label left by a root that is itself an instance.
        result[kLabel] = name.empty() ? prefab : name;
        for (const auto& [key, value] : node.items()) {
            if (key == "prefab") continue;
            if (key == "components" && value.is_array()) {
                Append(result, "components", value);
            } else if (key == "children" && value.is_array()) {
                for (const Json& child : value)
                    result["children"].push_back(Expand(child, where, depth));
            } else if (key == "overrides" && value.is_object()) {
                // nlohmann::json goes through keys in alphabetical order, so "children" and
                // "components" are already merged and a path can reach what the instance adds. The
                // instance's "position" or "tag" comes later and wins over an override of the
                // root.
                for (const auto& [path, change] : value.items())
                    Override(result, prefab, path, change, where, depth);
            } else if (key != "overrides") {
                result[key] = value;
            }
        }
        return result;
    }

  private:
    // An object that is no prefab instance, with its children expanded; each part is copied
    // once, as menus are large.
    Json Plain(const Json& node, const std::string& where, int depth) {
        Json result = Json::object();
        for (const auto& [key, value] : node.items()) {
            if (key == "children" && value.is_array()) {
                Json& children = result["children"] = Json::array();
                for (const Json& child : value)
                    children.push_back(Expand(child, where, depth));
            } else if (key != "prefab") {
                result[key] = value;
            }
        }
        return result;
    }

    void Override(Json& result, const std::string& prefab, const std::string& path,
                  const Json& change, const std::string& where, int depth) {
        // The pointer stays good through the changes below: they may move the target's children,
        // but not the target.
        Json* target = ChildByPath(result, path);
        const std::string at = where + ": overrides: \"" + path + "\"";
        if (!target) {
            problems_.push_back(at + ": prefab \"" + prefab + "\" has no such object");
            return;
        }
        if (!change.is_object()) return;
        for (const auto& [key, value] : change.items()) {
            if (key == "set" && value.is_object()) {
                // "set" sorts after "components", so it also finds a component that this same
                // change adds.
                for (const auto& [type, fields] : value.items())
                    Set(*target, type, fields, at);
            } else if (key == "components" && value.is_array()) {
                Append(*target, "components", value);
            } else if (key == "children" && value.is_array()) {
                for (const Json& child : value)
                    (*target)["children"].push_back(Expand(child, where, depth));
            } else if (key != "set" && key != "components" && key != "children") {
                (*target)[key] = value;
            }
        }
    }

    void Set(Json& target, const std::string& type, const Json& fields, const std::string& at) {
        if (!fields.is_object()) return;
        if (target.contains("components") && target["components"].is_array()) {
            for (Json& component : target["components"]) {
                // Only the first component of the type is changed, and fields not named keep their
                // values.
                if (component.is_object() && TextAt(component, "type") == type) {
                    for (const auto& [field, value] : fields.items())
                        component[field] = value;
                    return;
                }
            }
        }
        problems_.push_back(at + ": set: the object has no " + type);
    }

    PrefabFiles& prefabs_;
    std::vector<std::string>& problems_;
};

// One missing or bad number rejects the whole pair; entries after the second are ignored.
engine::Vec2 PairAt(const Json& node, const char* key, engine::Vec2 fallback) {
    const auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

class Placer {
  public:
    explicit Placer(PlacedScene& scene) : scene_(scene) {}

    void Place(const Json& node, int parent, const std::string& fallback) {
        if (!node.is_object()) return;
        PlacedObject object;
        object.name = TextAt(node, "name");
        std::string label = TextAt(node, kLabel);
        if (label.empty()) label = object.name;
        if (label.empty()) label = fallback;
        // Valid only until the push_back below, which may move the objects; from there on the code
        // goes by index.
        const PlacedObject* above = parent >= 0 ? &scene_.objects[parent] : nullptr;
        object.path = above ? above->path + "/" + label : label;
        object.tag = TextAt(node, "tag");
        const auto active = node.find("active");
        // Only an explicit false switches an object off, and that holds for everything beneath it.
        object.active = (!above || above->active) &&
                        !(active != node.end() && active->is_boolean() && !active->get<bool>());
        const auto rotation = node.find("rotation");
        const engine::Affine2 local = engine::Affine2::FromTRS(
            PairAt(node, "position", {}),
            rotation != node.end() && rotation->is_number() ? rotation->get<float>() : 0.0f,
            PairAt(node, "scale", {1, 1}));
        // The parent stands on the left, so it also scales and turns the child's position: under a
        // parent at (10, 0) with scale 2, a child at (3, 0) lands at x = 16.
        object.toWorld = above ? above->toWorld * local : local;
        const auto components = node.find("components");
        if (components != node.end() && components->is_array()) object.components = &*components;
        object.parent = parent;
        const int index = static_cast<int>(scene_.objects.size());
        scene_.objects.push_back(std::move(object));
        if (parent >= 0) scene_.objects[parent].children.push_back(index);
        const auto children = node.find("children");
        if (children == node.end() || !children->is_array()) return;
        for (std::size_t i = 0; i < children->size(); ++i)
            Place((*children)[i], index, "[" + std::to_string(i) + "]");
    }

  private:
    PlacedScene& scene_;
};

}  // namespace

const Json* PlacedObject::Component(std::string_view type) const {
    const std::vector<const Json*> all = Components(type);
    return all.empty() ? nullptr : all.front();
}

std::vector<const Json*> PlacedObject::Components(std::string_view type) const {
    std::vector<const Json*> found;
    if (!components) return found;
    for (const Json& component : *components) {
        if (component.is_object() && TextAt(component, "type") == type) found.push_back(&component);
    }
    return found;
}

const PlacedObject* PlacedScene::Find(std::string_view name) const {
    for (const PlacedObject& object : objects) {
        if (object.active && object.name == name) return &object;
    }
    return nullptr;
}

const Json* PrefabFiles::Root(const std::string& name) {
    if (const auto it = roots_.find(name); it != roots_.end())
        return it->second ? &*it->second : nullptr;
    // The empty entry is made before any check, so a prefab that fails is remembered and its file
    // is not tried again.
    std::optional<Json>& root = roots_[name];
    // A prefab goes by its bare file name without the extension; a name with a slash or ".."
    // counts as missing.
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) return nullptr;
    const fs::path file = folder_ / (name + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    try {
        Json json = engine::SceneFiles::ReadJsonFile(file, file.string());
        if (json.is_object() && json.contains("root")) root = std::move(json["root"]);
    } catch (const engine::ContentError&) {
    }
    return root ? &*root : nullptr;
}

const Json* PrefabFiles::Expanded(const std::string& name) const {
    const auto it = expanded_.find(name);
    return it != expanded_.end() ? &it->second : nullptr;
}

// Replaces what is there. References into a std::map survive later insertions, so the returned one
// stays good while other prefabs are added.
const Json& PrefabFiles::KeepExpanded(const std::string& name, Json root) {
    return expanded_[name] = std::move(root);
}

PlacedScene PlaceScene(const Json& scene, PrefabFiles& prefabs) {
    PlacedScene placed;
    placed.tree = Json::array();
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        return placed;
    Expander expander(prefabs, placed.problems);
    const Json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string fallback = "[" + std::to_string(i) + "]";
        // Name first, then prefab, then position: a third object with neither is "[2]".
        std::string label = objects[i].is_object() ? TextAt(objects[i], "name") : "";
        if (label.empty() && objects[i].is_object()) label = TextAt(objects[i], "prefab");
        placed.tree.push_back(expander.Expand(objects[i], label.empty() ? fallback : label, 0));
    }
    Placer placer(placed);
    for (std::size_t i = 0; i < placed.tree.size(); ++i)
        placer.Place(placed.tree[i], -1, "[" + std::to_string(i) + "]");
    return placed;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string Num(double value) {
    char text[32];
    // -0.0001 rounds to minus zero and prints as "-0.000", which the steps below cut to "-0" and
    // then turn into "0".
    std::snprintf(text, sizeof text, "%.3f", std::round(value * 1000.0) / 1000.0);
    std::string out = text;
    // The decimal point stops the loop, so 10 goes from "10.000" to "10." and keeps its own zero.
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

}  // namespace content_check
