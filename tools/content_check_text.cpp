/*
 * Finds the text keys that content files and C++ sources use, and checks the game's text files
 * against them. TextKeysInContent and TextKeysInSources return each key with the place that uses
 * it. CheckTexts takes such a list, compares each language with language 0, then looks the used
 * keys up in language 0 alone. GameFontGlyphs builds the glyph test that CheckTexts can run on
 * each text.
 */
#include "content_check_text.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/content/JsonText.h"
#include "engine/gfx/FontCoverage.h"
#include "engine/gfx/FontFaces.h"
#include "engine/ui/TextCatalogue.h"

namespace content_check {

namespace fs = std::filesystem;
using Json = engine::Json;

namespace {

// Directory iteration has no set order, so sorting keeps the problems in the same order from run
// to run. A folder that cannot be opened gives an empty list, and subfolders are not entered.
std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Walks the file as written, with no prefab expanded, so a prefab's key is reported at the
// prefab's own file. `where` grows by each "name" on the way down: a Text in Titulo under Menu is
// placed at "FILE: Menu/Titulo".
void KeysOfNode(const Json& node, const std::string& file, const std::string& where,
                std::vector<TextUse>& out) {
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            KeysOfNode(node[i], file, where, out);
        return;
    }
    if (!node.is_object()) return;
    std::string here = where;
    if (auto name = node.find("name"); name != node.end() && name->is_string())
        here += (where.empty() ? "" : "/") + name->get<std::string>();
    const auto type = node.find("type");
    const bool isType = type != node.end() && type->is_string();
    if (isType && *type == "Text") {
        if (auto key = node.find("key"); key != node.end() && key->is_string())
            out.push_back({key->get<std::string>(), file + ": " + here});
    }
    if (isType && *type == "RangosController") {
        if (auto names = node.find("_rangos"); names != node.end() && names->is_array()) {
            // This component holds its keys as bare strings in a list, which the Text test above
            // cannot see.
            for (const Json& n : *names)
                if (n.is_string())
                    out.push_back({n.get<std::string>(), file + ": " + here + " (rank)"});
        }
    }
    // Inside a "set" the component type is the key "Text", not a "type" field, so it needs a test
    // of its own.
    if (auto set = node.find("set"); set != node.end() && set->is_object()) {
        if (auto text = set->find("Text"); text != set->end() && text->is_object()) {
            if (auto key = text->find("key"); key != text->end() && key->is_string())
                out.push_back({key->get<std::string>(), file + ": " + here});
        }
    }
    for (const auto& [name, child] : node.items()) {
        // An override's target stands in its key, so the path joins the place: "Boton/Texto"
        // overridden in Panel reads "Panel/Boton/Texto".
        if (name == "overrides" && child.is_object()) {
            for (const auto& [path, value] : child.items())
                KeysOfNode(value, file, here + "/" + path, out);
        } else if (child.is_structured()) {
            KeysOfNode(child, file, here, out);
        }
    }
}

// Pads to at least four digits: 0xE9 gives U+00E9, and 0x1F600 gives U+1F600.
std::string Hex(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

}  // namespace

std::vector<TextUse> TextKeysInContent(const fs::path& content) {
    std::vector<TextUse> out;
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const fs::path& file : JsonFiles(content / folder)) {
            try {
                const Json j = engine::ParseJsonText(engine::ReadContentFile(file, file.string()),
                                                     file.string());
                KeysOfNode(j, file.string(), "", out);
            } catch (const engine::ContentError&) {
                // The scene check reports a file that does not read.
            }
        }
    }
    return out;
}

std::vector<TextUse> TextKeysInSources(const fs::path& sources) {
    // Finds only literal keys written on one line without spaces between the parts. A key put
    // together at run time is missed, while one in a comment counts.
    static const std::regex kKey(R"re(TextKey\{"([^"]+)"\})re");
    std::vector<TextUse> out;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(sources, ec)) {
        const auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            // One line can hold several keys. The matches point into `line`, so each key is copied
            // out before the next line is read.
            for (std::sregex_iterator m(line.begin(), line.end(), kKey), end; m != end; ++m)
                out.push_back({(*m)[1].str(), file.string() + ":" + std::to_string(n)});
        }
    }
    return out;
}

GlyphCheck GameFontGlyphs() {
    const engine::FontFiles files = engine::FontFiles::Defaults();
    // `files` is captured by value because the returned function outlives this call. Each text is
    // tested in all three faces, so one character can give up to three problems.
    return [files](std::string_view text) {
        std::vector<std::string> problems;
        for (engine::FontFace face :
             {engine::FontFace::Title, engine::FontFace::Body, engine::FontFace::BodyBold}) {
            const auto font = files.Resolve(face);
            const std::string faceName(engine::FontFaceName(face));
            if (!font) {
                problems.push_back("no font file for the " + faceName + " face");
                continue;
            }
            // No value means the font could not be opened; an empty list means no glyph is
            // missing.
            const auto missing = engine::MissingGlyphs(*font, text);
            if (!missing) {
                problems.push_back(font->string() + " cannot be opened as a font");
                continue;
            }
            for (char32_t cp : *missing)
                problems.push_back(Hex(cp) + " is not in the " + faceName + " font " +
                                   font->string());
        }
        return problems;
    };
}

std::vector<std::string> CheckTexts(const fs::path& textFolder,
                                    const std::vector<std::string>& codes,
                                    const std::vector<TextUse>& uses, const GlyphCheck& glyphs) {
    std::vector<std::string> problems;
    std::shared_ptr<engine::TextCatalogue> catalogue;
    try {
        catalogue = engine::TextCatalogue::Load(textFolder, codes);
    } catch (const engine::ContentError& e) {
        // Nothing below can run without a catalogue, so the load error is the only problem
        // returned.
        return {e.what()};
    }
    // Language 0 is the base below, so there must be at least one. With none, the uses are not
    // checked either.
    if (catalogue->languageCount() == 0) return problems;
    const auto file = [&](int language) {
        return (textFolder / (catalogue->code(language) + ".json")).string();
    };
    const auto& base = catalogue->texts(0);
    // Language 0 is compared with itself too, which finds nothing, but its texts still need the
    // glyph test.
    for (int l = 0; l < catalogue->languageCount(); ++l) {
        const auto& texts = catalogue->texts(l);
        for (const auto& [key, text] : base) {
            auto it = texts.find(key);
            if (it == texts.end()) {
                problems.push_back(file(l) + ": no text for \"" + key + "\" (in " + file(0) + ")");
                continue;
            }
            if (engine::TextCatalogue::Placeholders(it->second) !=
                engine::TextCatalogue::Placeholders(text)) {
                problems.push_back(file(l) + ": \"" + key + "\" has other placeholders than in " +
                                   file(0));
            }
        }
        // The loop above follows the base's keys, so a key that only this language has shows up
        // here.
        for (const auto& [key, text] : texts) {
            if (!base.contains(key))
                problems.push_back(file(l) + ": \"" + key + "\" is not in " + file(0));
            // An empty `glyphs` turns the font test off; the key checks still run.
            if (!glyphs) continue;
            for (const std::string& glyph : glyphs(text))
                problems.push_back(file(l) + ": \"" + key + "\": " + glyph);
        }
    }
    // Every language holds the base's keys (above), so a key the base holds is everywhere.
    for (const TextUse& use : uses) {
        if (!base.contains(use.key))
            problems.push_back(use.where + ": the key \"" + use.key + "\" is not in " + file(0));
    }
    return problems;
}

}  // namespace content_check
