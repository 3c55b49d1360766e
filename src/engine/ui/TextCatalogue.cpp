/*
 * Holds the texts of each language, picks the one to show for a key and fills in its placeholders.
 * Loading adds languages in the order of the given codes, and that position is the language number
 * used afterwards, with the first as the base. Formatting looks in the current language, then in
 * the base, and fills the pattern it finds. A change of language does not reach texts already
 * formatted, so SwitchLanguage sets the number first and then formats them again.
 */
#include "engine/ui/TextCatalogue.h"

#include <algorithm>

#include "engine/content/ContentError.h"
#include "engine/content/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace engine {

// An exception leaves before the catalogue is returned, so a caller never receives one with only
// some of its languages.
std::shared_ptr<TextCatalogue> TextCatalogue::Load(const std::filesystem::path& folder,
                                                   const std::vector<std::string>& codes) {
    auto catalogue = std::make_shared<TextCatalogue>();
    for (const std::string& code : codes) {
        const std::filesystem::path file = folder / (code + ".json");
        const std::string label = file.string();
        const Json j = ParseJsonText(ReadContentFile(file, label), label);
        if (!j.is_object()) throw ContentError(label + ": expected an object of key to text");
        Texts texts;
        for (const auto& [key, value] : j.items()) {
            if (!value.is_string())
                throw ContentError(label + ": \"" + key + "\": expected a text");
            texts.emplace(key, value.get<std::string>());
        }
        catalogue->Add(code, std::move(texts));
    }
    return catalogue;
}

const std::vector<std::string>& TextCatalogue::GameLanguages() {
    // The order is the language number and each code is also a file name, "en" being read from
    // en.json.
    static const std::vector<std::string> codes{"en", "es"};
    return codes;
}

void TextCatalogue::Add(std::string code, Texts texts) {
    languages_.push_back({std::move(code), std::move(texts)});
}

bool TextCatalogue::SetLanguage(int language) {
    if (language < 0 || language >= languageCount()) return false;
    // Choosing the language already in use succeeds but leaves the version alone, so nothing looks
    // out of date.
    if (language != current_) {
        current_ = language;
        ++version_;
    }
    return true;
}

bool TextCatalogue::Has(std::string_view key) const {
    return !languages_.empty() && languages_.front().texts.contains(key);
}

std::string TextCatalogue::Format(std::string_view key, const TextArgs& args) const {
    // The current number starts at 0 even with no languages, so the count is checked before
    // indexing.
    if (current_ < languageCount()) {
        const Texts& here = languages_[static_cast<std::size_t>(current_)].texts;
        if (auto it = here.find(key); it != here.end()) return Fill(it->second, args);
    }
    if (!languages_.empty()) {
        const Texts& base = languages_.front().texts;
        if (auto it = base.find(key); it != base.end()) return Fill(it->second, args);
    }
    return std::string(key);
}

// One pass from left to right: "WORLD {world}" with world = 3 copies "WORLD ", then appends "3".
// Inserted values are not scanned again, so braces inside a value stay as text.
std::string TextCatalogue::Fill(std::string_view pattern, const TextArgs& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t open = pattern.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = pattern.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(pattern.substr(i, open - i));
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto arg =
            std::find_if(args.begin(), args.end(), [&](const auto& a) { return a.first == name; });
        if (arg != args.end()) {
            out += arg->second;
        } else {
            out.append(pattern.substr(open, close - open + 1));
        }
        i = close + 1;
    }
    // Copies what follows the last placeholder, including a brace that is never closed.
    out.append(pattern.substr(std::min(i, pattern.size())));
    return out;
}

// Finds braces by the same scan as Fill, so it reports the names Fill would look up.
std::vector<std::string> TextCatalogue::Placeholders(std::string_view pattern) {
    std::vector<std::string> names;
    std::size_t i = 0;
    while (true) {
        const std::size_t open = pattern.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = pattern.find('}', open + 1);
        if (close == std::string_view::npos) break;
        names.emplace_back(pattern.substr(open + 1, close - open - 1));
        i = close + 1;
    }
    // Sorting brings equal names together, which std::unique needs: "{b} {a} {b}" gives a, b.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool SwitchLanguage(World& world, int language) {
    auto* catalogue = world.services().Get<TextCatalogue>();
    if (!catalogue || !catalogue->SetLanguage(language)) return false;
    for (const auto& object : world.objects()) {
        for (const auto& c : object->components()) {
            // Disabled components are included, so a text enabled later is already in the right
            // language.
            if (auto* text = dynamic_cast<Text*>(c.get())) text->Localise(*catalogue);
        }
    }
    return true;
}

}  // namespace engine
