/*
 * Turns scene and prefab JSON into objects of a World in two passes. ExpandPrefabs first rewrites
 * a node into plain JSON with prefab content merged in, then BuildObject creates objects and
 * components from that tree. References between objects can only be queued while fields are read,
 * so ResolveAll runs once the last object of the load exists and looks names up among the roots of
 * that load. BuildScene leaves its objects staged for the caller, while Instantiate commits them
 * itself. Both passes carry the path of keys walked so far, which becomes the place in a
 * ContentError.
 */
#include "engine/content/SceneFiles.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/content/JsonText.h"
#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The scene's own nodes have depth 0 and each prefab entered adds 1, so a chain of 16 prefabs
// expands and the 17th throws. This is what ends a prefab that includes itself.
constexpr int kMaxPrefabDepth = 16;
// Objects inside objects, prefabs expanded: real scenes stay below 16.
constexpr int kMaxObjectDepth = 64;
// Longer names cannot be a file of the scenes folder on any file system we run on.
constexpr std::size_t kMaxSceneNameBytes = 200;

// The error_code overload reports a missing or unreadable path as false instead of throwing, so
// callers can probe freely.
bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The ".." test matches anywhere, so "a..b" is refused along with "../a". A NUL is refused because
// the system would end the file name there.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxSceneNameBytes &&
           name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The keys left once prefabs are expanded. "prefab" and "overrides" are absent, so "overrides" on
// a node without a prefab passes ExpandPrefabs and is refused by BuildObject.
const char* const kObjectKeys[] = {"name",     "tag",   "active",     "position",
                                   "rotation", "scale", "components", "children"};
// Adds "set" to the object keys. Without "prefab" here, an override cannot turn an existing child
// into a prefab instance.
const char* const kOverrideKeys[] = {"name",  "tag", "active",     "position", "rotation",
                                     "scale", "set", "components", "children"};

template <std::size_t N>
bool OneOf(const std::string& key, const char* const (&keys)[N]) {
    for (const char* k : keys) {
        if (key == k) return true;
    }
    return false;
}

// A string member of an object, or "" when it is missing or not a string.
std::string TextOf(const Json& node, const char* key) {
    if (!node.is_object()) return {};
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The object reached from `node` by a path of child names.
Json* FindByPath(Json& node, const std::string& path) {
    // The path starts below `node`, whose own name is not part of it, and an empty path gives
    // `node` itself. Among children with the same name the first one wins.
    Json* current = &node;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        Json* next = nullptr;
        if (current->contains("children")) {
            for (Json& c : (*current)["children"]) {
                if (c.is_object() && TextOf(c, "name") == name) {
                    next = &c;
                    break;
                }
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

// How many objects deep a path of child names reaches.
int PathDepth(const std::string& path) {
    return static_cast<int>(std::count(path.begin(), path.end(), '/')) + 1;
}

// Adds behind what is there and never merges: a second component of the same type stays a separate
// entry.
void Append(Json& node, const char* key, const Json& items) {
    if (!node.contains(key)) node[key] = Json::array();
    for (const Json& item : items)
        node[key].push_back(item);
}

}  // namespace

std::filesystem::path DefaultContentRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("MINIGOLF_DATA_ROOT"); env && *env) return env;
#ifdef MINIGOLF_DATA_FROM_BIN
    // Installed: the content lies at a fixed path from the program's folder, wherever the
    // prefix is; a program in the build tree has none there and reads the source tree.
    std::error_code error;
    // On Linux this link leads to the running executable, so the result does not depend on the
    // current folder. Where it cannot be read, `error` is set and the fallbacks below apply.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // lexically_normal folds ".." by text alone, so the folder need not exist yet; the check
        // that follows decides whether it is used.
        const std::filesystem::path installed =
            (program.parent_path() / MINIGOLF_DATA_FROM_BIN).lexically_normal();
        if (std::filesystem::is_directory(installed / "content" / "scenes", error))
            return installed;
    }
#endif
#ifdef MINIGOLF_SOURCE_ROOT
    return MINIGOLF_SOURCE_ROOT;
#else
    return std::filesystem::current_path();
#endif
}

SceneFiles::SceneFiles(std::filesystem::path contentRoot,
                       std::vector<std::filesystem::path> extraSceneFolders)
    : root_(std::move(contentRoot)), extraSceneFolders_(std::move(extraSceneFolders)) {}

std::vector<std::filesystem::path> ExtraSceneFoldersFromEnvironment() {
    std::vector<std::filesystem::path> folders;
    const char* env = std::getenv("MINIGOLF_SCENE_PATH");
    if (!env) return folders;
    std::stringstream parts(env);
    std::string folder;
    // Empty parts are skipped, so "a::b" gives two folders. An empty folder would otherwise make
    // scene paths relative to the current folder.
    while (std::getline(parts, folder, ':')) {
        if (!folder.empty()) folders.emplace_back(folder);
    }
    return folders;
}

std::filesystem::path SceneFiles::ScenePath(const std::string& name) const {
    std::filesystem::path main = root_ / "content" / "scenes" / (name + ".json");
    // The content root comes first, so an extra folder can add scenes but not replace one that
    // exists there.
    if (IsRegularFile(main)) return main;
    for (const auto& folder : extraSceneFolders_) {
        std::filesystem::path extra = folder / (name + ".json");
        if (IsRegularFile(extra)) return extra;
    }
    // Nothing was found: the main path is still returned, which gives BuildScene a file to name in
    // its error.
    return main;
}

std::filesystem::path SceneFiles::PrefabPath(const std::string& name) const {
    return root_ / "content" / "prefabs" / (name + ".json");
}

bool SceneFiles::SceneExists(const std::string& name) const {
    // Names come from content and the command line: keep them inside the scenes folder.
    if (!IsPlainName(name)) return false;
    return IsRegularFile(ScenePath(name));
}

Json SceneFiles::ReadJsonFile(const std::filesystem::path& path, const std::string& label) {
    return ParseJsonText(ReadContentFile(path, label), label);
}

// Returns a new tree and leaves `node` as it was. A plain node is copied and its children
// expanded; an instance starts from the expanded root of its prefab and has its own keys laid over
// it. `label` and `where` follow the file being read, so an error inside a prefab names the
// prefab's file.
Json SceneFiles::ExpandPrefabs(const Json& node, const std::string& label, const std::string& where,
                               int depth, int objectDepth) const {
    if (!node.is_object()) throw ContentError(label, where, "expected an object");
    if (depth > kMaxPrefabDepth)
        throw ContentError(label, where, "prefabs nested too deeply (a prefab includes itself?)");
    // Expanding and building recurse once per level: a deep tree must not reach the stack's end.
    if (objectDepth > kMaxObjectDepth) {
        throw ContentError(
            label, where,
            "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    }
    Json result;
    if (node.contains("prefab")) {
        if (!node["prefab"].is_string())
            throw ContentError(label, where + ".prefab", "expected a prefab name");
        const std::string prefab = node["prefab"].get<std::string>();
        if (prefab.empty() || prefab.find('/') != std::string::npos ||
            prefab.find("..") != std::string::npos) {
            throw ContentError(label, where + ".prefab", "bad prefab name \"" + prefab + "\"");
        }
        const std::string prefabLabel = "content/prefabs/" + prefab + ".json";
        if (prefab.size() > kMaxSceneNameBytes || !IsRegularFile(PrefabPath(prefab))) {
            throw ContentError(label, where + ".prefab", "unknown prefab \"" + prefab + "\"");
        }
        Json file = ReadJsonFile(PrefabPath(prefab), prefabLabel);
        if (!file.is_object() || !file.contains("root"))
            throw ContentError(prefabLabel, "root", "missing");
        // The prefab's root takes the place of the instance, so `depth` grows but `objectDepth`
        // does not. The root may itself be an instance of another prefab.
        result = ExpandPrefabs(file["root"], prefabLabel, "root", depth + 1, objectDepth);
        // Keys apply in file order, which matters: with "children" before "overrides", an override
        // can address a child this instance adds; the other way round that child is not there yet
        // and the path is unknown.
        for (const auto& [key, value] : node.items()) {
            const std::string at = where + "." + key;
            if (key == "prefab") continue;
            if (key == "components") {
                if (!value.is_array()) throw ContentError(label, at, "expected a list");
                Append(result, "components", value);
            } else if (key == "children") {
                if (!value.is_array()) throw ContentError(label, at, "expected a list");
                for (std::size_t i = 0; i < value.size(); ++i) {
                    // These children are written in the current file, so they keep its label and
                    // `depth`. Indices here count the instance's own list, while BuildObject
                    // counts the merged one: with two children from the prefab, the first added
                    // child is children[0] in an error here and children[2] there.
                    result["children"].push_back(ExpandPrefabs(value[i], label,
                                                               at + "[" + std::to_string(i) + "]",
                                                               depth, objectDepth + 1));
                }
            } else if (key == "overrides") {
                if (!value.is_object())
                    throw ContentError(label, at, "expected {\"Child/Path\": {...}}");
                // Entries also apply in order and see earlier changes: after "A" is given the name
                // "B", a later entry must say "B/C" to reach its child C.
                for (const auto& [path, change] : value.items()) {
                    const std::string oat = at + "[\"" + path + "\"]";
                    // Hides the parameter `node`: down to the end of this entry it means the
                    // object inside `result`. The pointer stays valid because the changes below
                    // only touch members of that object.
                    Json* node = FindByPath(result, path);
                    if (!node)
                        throw ContentError(
                            label, oat, "prefab \"" + prefab + "\" has no object \"" + path + "\"");
                    if (!change.is_object()) throw ContentError(label, oat, "expected an object");
                    for (const auto& [okey, ovalue] : change.items()) {
                        if (!OneOf(okey, kOverrideKeys))
                            throw ContentError(label, oat + "." + okey, "unknown key");
                        const std::string kat = oat + "." + okey;
                        // Shapes are checked before use, since the branches below iterate these
                        // values as an object or a list.
                        if ((okey == "set" && !ovalue.is_object()) ||
                            ((okey == "components" || okey == "children") && !ovalue.is_array()))
                            throw ContentError(
                                label, kat,
                                okey == "set" ? "expected {\"Type\": {...}}" : "expected a list");
                        if (okey == "set") {
                            for (const auto& [type, fields] : ovalue.items()) {
                                if (!fields.is_object())
                                    throw ContentError(label, kat + "." + type,
                                                       "expected {\"field\": value}");
                                // Changes the first component of this type only. Each given value
                                // replaces the old one whole, lists and objects included, and a
                                // misspelt field is caught later, when BuildObject asks FindField.
                                Json* target = nullptr;
                                if (node->contains("components")) {
                                    for (Json& c : (*node)["components"]) {
                                        if (c.is_object() && TextOf(c, "type") == type) {
                                            target = &c;
                                            break;
                                        }
                                    }
                                }
                                if (!target)
                                    throw ContentError(label, oat + ".set." + type,
                                                       "no such component on \"" + path + "\"");
                                for (const auto& [field, fvalue] : fields.items())
                                    (*target)[field] = fvalue;
                            }
                        } else if (okey == "components") {
                            Append(*node, "components", ovalue);
                        } else if (okey == "children") {
                            // The added child sits one level below the object the path names. From
                            // an instance at level 0, "A/B" reaches level 2, so the child is
                            // expanded at 0 + 1 + 2 = 3.
                            for (std::size_t i = 0; i < ovalue.size(); ++i) {
                                (*node)["children"].push_back(ExpandPrefabs(
                                    ovalue[i], label, oat + ".children[" + std::to_string(i) + "]",
                                    depth, objectDepth + 1 + PathDepth(path)));
                            }
                        } else {
                            (*node)[okey] = ovalue;
                        }
                    }
                }
            } else if (OneOf(key, kObjectKeys)) {
                // A plain key replaces the value from the prefab, unlike the two lists above,
                // which are extended.
                result[key] = value;
            } else {
                throw ContentError(label, at, "unknown key");
            }
        }
        return result;
    }
    // Unknown keys are copied along unchecked here; BuildObject refuses them.
    result = node;
    if (result.contains("components") && !result["components"].is_array())
        throw ContentError(label, where + ".components", "expected a list");
    if (result.contains("children")) {
        if (!result["children"].is_array())
            throw ContentError(label, where + ".children", "expected a list");
        for (std::size_t i = 0; i < result["children"].size(); ++i) {
            result["children"][i] = ExpandPrefabs(result["children"][i], label,
                                                  where + ".children[" + std::to_string(i) + "]",
                                                  depth, objectDepth + 1);
        }
    }
    return result;
}

// Expects a node that went through ExpandPrefabs. SetWhere is called ahead of each read because
// Fail, and a reference queued by a reader, use the place that was set last.
GameObject& SceneFiles::BuildObject(World& world, const Json& node, GameObject* parent,
                                    LoadContext& ctx, const std::string& where, bool staged) const {
    // Runs before the object is created, so a node with a misspelt key adds nothing to the world.
    for (const auto& [key, value] : node.items()) {
        if (!OneOf(key, kObjectKeys)) {
            ctx.SetWhere(where + "." + key);
            ctx.Fail("unknown key");
        }
    }
    std::string name = "Object";
    if (node.contains("name")) {
        ctx.SetWhere(where + ".name");
        FieldCodec<std::string>::Read(name, node["name"], ctx);
    }
    GameObject& object =
        staged ? world.CreateStagedObject(name, parent) : world.CreateObject(name, parent);
    // From here on places carry the name too, such as "objects[0](Ball).position".
    const std::string here = where + "(" + name + ")";
    if (node.contains("tag")) {
        ctx.SetWhere(here + ".tag");
        std::string tag;
        FieldCodec<std::string>::Read(tag, node["tag"], ctx);
        object.SetTag(tag);
    }
    Transform& t = object.transform();
    if (node.contains("position")) {
        ctx.SetWhere(here + ".position");
        Vec3 p = t.localPosition();
        FieldCodec<Vec3>::Read(p, node["position"], ctx);
        t.SetLocalPosition(p);
    }
    if (node.contains("rotation")) {
        ctx.SetWhere(here + ".rotation");
        float r = t.localRotation();
        FieldCodec<float>::Read(r, node["rotation"], ctx);
        t.SetLocalRotation(r);
    }
    if (node.contains("scale")) {
        ctx.SetWhere(here + ".scale");
        const Json& s = node["scale"];
        Vec3 scale = t.localScale();
        FieldCodec<Vec3>::Read(scale, s, ctx);
        // Two numbers leave depth unscaled: "scale": [2, 3] ends with z = 1, whatever z held
        // before.
        if (s.size() == 2) scale.z = 1.0f;
        t.SetLocalScale(scale);
    }
    if (node.contains("active")) {
        ctx.SetWhere(here + ".active");
        bool active = true;
        FieldCodec<bool>::Read(active, node["active"], ctx);
        object.SetActive(active);
    }
    if (node.contains("components")) {
        const Json& list = node["components"];
        ctx.SetWhere(here + ".components");
        if (!list.is_array()) ctx.Fail("expected a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& c = list[i];
            const std::string cat = here + ".components[" + std::to_string(i) + "]";
            ctx.SetWhere(cat);
            // The order of the tests matters: on a const Json, operator[] with a missing key is
            // undefined, so contains must come first.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx.Fail("expected {\"type\": \"Name\", ...}");
            const std::string type = c["type"].get<std::string>();
            const TypeInfo* info = Registry::Instance().Find(type);
            if (!info) ctx.Fail("unknown component type \"" + type + "\"");
            // The component is attached before its fields are read, so readers write into the
            // object's own component, in the order the keys appear in the file.
            Component& component = object.AddComponent(info->create());
            for (const auto& [field, value] : c.items()) {
                if (field == "type") continue;
                ctx.SetWhere(cat + "(" + type + ")." + field);
                const FieldInfo* f = info->FindField(field);
                if (!f) ctx.Fail("unknown field");
                f->read(component, value, ctx);
            }
        }
    }
    if (node.contains("children")) {
        // Not checked for being a list, as ExpandPrefabs has done so. Children are built after
        // this object's components and receive it as their parent.
        const Json& kids = node["children"];
        for (std::size_t i = 0; i < kids.size(); ++i) {
            BuildObject(world, kids[i], &object, ctx, here + ".children[" + std::to_string(i) + "]",
                        staged);
        }
    }
    return object;
}

namespace {

GameObject* LookupIn(const std::vector<GameObject*>& roots, const std::string& path) {
    const auto [head, rest] = SplitObjectPath(path);
    for (GameObject* r : roots) {
        // Several roots may share a name. A path with no rest gives the first of them, but when
        // the rest is not found under one root the search goes on to the next of that name.
        if (r->name() != head) continue;
        if (rest.empty()) return r;
        if (GameObject* found = r->FindChild(rest)) return found;
    }
    return nullptr;
}

}  // namespace

void SceneFiles::BuildSceneJson(World& world, const Json& scene, const std::string& label) const {
    LoadContext ctx(world, label);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        throw ContentError(label, "objects", "expected {\"objects\": [...]}");
    }
    for (const auto& [key, value] : scene.items()) {
        if (key != "objects") throw ContentError(label, key, "unknown key");
    }
    std::vector<GameObject*> roots;
    const Json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string where = "objects[" + std::to_string(i) + "]";
        // Both depths start at 0 again for each top-level object, so the limits apply to one tree,
        // not to the whole scene.
        Json expanded = ExpandPrefabs(objects[i], label, where, 0, 0);
        roots.push_back(&BuildObject(world, expanded, nullptr, ctx, where, true));
    }
    // Has to wait for the whole loop, because objects[0] may refer to something under objects[5].
    // Only `roots` is searched, so a reference cannot reach objects the world already held.
    ctx.ResolveAll([&](const std::string& path) { return LookupIn(roots, path); });
}

void SceneFiles::BuildScene(World& world, const std::string& name) const {
    // Errors name the file that was read, relative to the content root when inside it.
    const std::filesystem::path path = ScenePath(name);
    // With root /data, /data/content/scenes/A.json is labelled content/scenes/A.json, while
    // /tmp/A.json gives ../tmp/A.json and keeps its full path. The result is empty when only one
    // of the two paths is absolute.
    const std::filesystem::path relative = path.lexically_relative(root_);
    const std::string label =
        !relative.empty() && *relative.begin() != ".." ? relative.string() : path.string();
    // SceneExists would refuse such a name too, but the error would then repeat all of it; this
    // one quotes 40 bytes.
    if (name.size() > kMaxSceneNameBytes) {
        throw ContentError("scene name", "\"" + name.substr(0, 40) + "...\"",
                           "longer than " + std::to_string(kMaxSceneNameBytes) + " bytes");
    }
    if (!SceneExists(name)) throw ContentError(label, "file", "no such scene \"" + name + "\"");
    BuildSceneJson(world, ReadJsonFile(path, label), label);
}

GameObject& SceneFiles::Instantiate(World& world, const std::string& prefab,
                                    GameObject* parent) const {
    const std::string label = "content/prefabs/" + prefab + ".json";
    LoadContext ctx(world, label);
    // Wrapping the name in an instance node lets ExpandPrefabs do the name check, the file lookup
    // and the depth count, just as for a prefab inside a scene.
    Json expanded = ExpandPrefabs(Json{{"prefab", prefab}}, label, "instance", 0, 0);
    GameObject& root = BuildObject(world, expanded, parent, ctx, "root", true);
    // Paths start at the new root's name, and objects outside this instance, `parent` included,
    // are not searched.
    ctx.ResolveAll([&](const std::string& path) { return LookupIn({&root}, path); });
    // Must follow ResolveAll, so that objects leave staging with their references filled in. If a
    // reference names nothing, the exception skips this step.
    world.CommitStaged();
    return root;
}

}  // namespace engine
