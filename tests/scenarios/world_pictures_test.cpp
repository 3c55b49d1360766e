// The world pictures of the main menu: each world-selection card and each menu backdrop shows
// its own world, with that world's sky, ground and grass, and only scenery its holes have.
// Read from the real menu scene and the real holes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/GameWorlds.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(MINIGOLF_SOURCE_ROOT) / "content";

// A missing or broken file makes parse throw, so the test fails there instead of going on with
// empty content.
json Read(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The lambda takes an unsigned char because std::tolower is undefined for a negative char.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Searches depth first, the node before its children, so of several nodes with one name the first
// in file order wins. The pointer leads into the caller's document and is good only while that
// lives.
const json* Named(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (const json& child : node["children"])
            if (const json* found = Named(child, name)) return found;
    return nullptr;
}

// A child of `node` by name, as the game finds a world's picture.
const json* ChildNamed(const json& node, const std::string& name) {
    // Looks one level down only; Named would also accept a deeper node of the same name.
    if (!node.contains("children")) return nullptr;
    for (const json& child : node["children"])
        if (child.value("name", "") == name) return &child;
    return nullptr;
}

// `skip` goes down only on components of the right type, since && reaches skip-- after the type
// has matched: skip 1 returns the second match, whatever other types stand between.
const json* ComponentOf(const json& node, const std::string& type, int skip = 0) {
    if (!node.contains("components")) return nullptr;
    for (const json& c : node["components"])
        if (c["type"] == type && skip-- == 0) return &c;
    return nullptr;
}

void Sprites(const json& node, std::set<std::string>& out) {
    if (node.contains("prefab")) {
        // An instance's drawing is in the prefab's own file, so the walk goes on there. A name
        // with no file there adds nothing.
        const fs::path file = kContent / "prefabs" / (node["prefab"].get<std::string>() + ".json");
        if (fs::exists(file)) Sprites(Read(file)["root"], out);
    }
    if (node.contains("components"))
        for (const json& c : node["components"])
            if (c.contains("sprite")) out.insert(c["sprite"].get<std::string>());
    if (node.contains("children"))
        for (const json& child : node["children"])
            Sprites(child, out);
}

// What a world looks like in its holes: its sky (the first hole's camera, or the level's own),
// its ground and grass (the first hole's), and every sprite any of its holes draws.
struct Mundo {
    std::string cielo, suelo, cesped;
    std::set<std::string> sprites;
};

Mundo MundoDeSusHoyos(const game::WorldRow& row) {
    Mundo m;
    const json level = Read(kContent / "prefabs" / "Level.json");
    // This sky stands unless the first hole overrides it below. The Level prefab must have a "Main
    // Camera" with a Camera, as both results are dereferenced at once.
    m.cielo = (*ComponentOf(*Named(level["root"], "Main Camera"), "Camera"))["backgroundColor"];
    for (const std::string& hoyo : row.scenes) {
        const std::string name = hoyo + ".json";
        const json scene = Read(kContent / "scenes" / name);
        for (const json& object : scene["objects"]) {
            // The level's own sprites are left out, so a picture cannot pass by showing something
            // only the level draws.
            if (object.value("prefab", "") == "Level") continue;
            Sprites(object, m.sprites);
        }
        if (hoyo != row.scenes.front()) continue;
        // The hole's first object must have this key. The empty-object defaults let any missing
        // step below it end in a camera without a backgroundColor, which keeps the level's sky.
        const json& overrides = scene["objects"][0]["overrides"];
        const json camera = overrides.value("Main Camera", json::object())
                                .value("set", json::object())
                                .value("Camera", json::object());
        if (camera.contains("backgroundColor")) m.cielo = camera["backgroundColor"];
        for (const json& object : scene["objects"]) {
            const std::string n = object.value("name", "");
            if (n != "Terreno" && n != "Suelo") continue;
            // The first ShapeRenderer gives the ground colour and the second, by its outline, the
            // grass. An object without both is passed over, and a later one with both replaces the
            // earlier colours.
            const json* relleno = ComponentOf(object, "ShapeRenderer");
            const json* linea = ComponentOf(object, "ShapeRenderer", 1);
            if (!relleno || !linea) continue;
            m.suelo = (*relleno)["color"];
            m.cesped = (*linea)["outlineColor"];
        }
    }
    return m;
}

TEST(WorldPictures, EachCardAndBackdropShowsItsOwnWorld) {
    const json menu = Read(kContent / "scenes" / "MenuPrincipal.json");
    const json* tarjetas = nullptr;
    const json* fondos = nullptr;
    for (const json& object : menu["objects"]) {
        if (!tarjetas) tarjetas = Named(object, "Imagenes");
        if (!fondos) fondos = Named(object, "FondoMenu");
    }
    ASSERT_TRUE(tarjetas && fondos);
    const auto& worlds = scenario::GameWorlds().worlds;
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        SCOPED_TRACE("world " + std::to_string(w + 1));
        const Mundo m = MundoDeSusHoyos(worlds[w]);
        // A colour missing from a picture reads as an empty string, so an empty world colour would
        // match it and hide the gap.
        ASSERT_FALSE(m.suelo.empty());
        // The pictures its row names.
        const json* tarjetaNombrada = ChildNamed(*tarjetas, worlds[w].menu.card);
        const json* fondoNombrado = ChildNamed(*fondos, worlds[w].menu.backdrop);
        ASSERT_TRUE(tarjetaNombrada && fondoNombrado);
        const json& tarjeta = *tarjetaNombrada;
        const json& fondo = *fondoNombrado;

        // Gives "" when the child, the component or the field is missing, so a picture lacking a
        // part fails its comparison.
        auto color = [](const json& parent, const char* child, const char* type, const char* field,
                        int skip = 0) {
            const json* node = Named(parent, child);
            const json* c = node ? ComponentOf(*node, type, skip) : nullptr;
            return c && c->contains(field) ? Lower((*c)[field].get<std::string>()) : "";
        };
        EXPECT_EQ(color(tarjeta, "CieloAlto", "Image", "color"), Lower(m.cielo));
        EXPECT_EQ(color(tarjeta, "SueloBase", "Image", "color"), Lower(m.suelo));
        EXPECT_EQ(color(tarjeta, "Cesped", "Image", "color"), Lower(m.cesped));
        EXPECT_EQ(color(fondo, "Cielo", "ShapeRenderer", "color"), Lower(m.cielo));
        EXPECT_EQ(color(fondo, "Suelo", "ShapeRenderer", "color"), Lower(m.suelo));
        EXPECT_EQ(color(fondo, "Suelo", "ShapeRenderer", "outlineColor", 1), Lower(m.cesped));

        // The scenery standing on the picture's ground is scenery of the world's holes.
        for (const json* picture : {&tarjeta, &fondo}) {
            // Only direct children of the picture are checked, each with everything beneath it,
            // prefabs included.
            for (const json& child : (*picture)["children"]) {
                if (!child.value("name", "").starts_with("Adorno")) continue;
                std::set<std::string> own;
                Sprites(child, own);
                for (const std::string& s : own)
                    EXPECT_TRUE(m.sprites.count(s)) << child["name"] << " draws " << s;
            }
        }
    }
}

}  // namespace
