#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class World;

// Values put into a text's named placeholders: {"world", "3"} fills "{world}".
using TextArgs = std::vector<std::pair<std::string, std::string>>;

// A key of the catalogue written in code. The catalogue check reads every literal key of this
// type in the sources, so a key the code shows cannot be missing from a catalogue.
struct TextKey {
    std::string_view name;
};

// Every text the player sees, per language: one file per language (content/text/CODE.json,
// an object of key to text), in the order the language preference counts them (0 first).
// A text names its numbers by placeholder, "WORLD {world}", so each language puts them
// where its grammar wants them. The first language is the base: a key missing from the
// current one shows the base's text.
class TextCatalogue {
  public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    // Reads FOLDER/CODE.json for each code; throws ContentError naming the file and the
    // problem (missing, not an object of texts).
    static std::shared_ptr<TextCatalogue> Load(const std::filesystem::path& folder,
                                               const std::vector<std::string>& codes);
    // The game's languages: English (0) and Spanish (1).
    static const std::vector<std::string>& GameLanguages();

    void Add(std::string code, Texts texts);

    int languageCount() const { return static_cast<int>(languages_.size()); }
    const std::string& code(int language) const { return languages_.at(language).code; }
    const Texts& texts(int language) const { return languages_.at(language).texts; }
    int language() const { return current_; }
    // Changes whenever the language does, so a text can tell it is out of date.
    std::uint64_t version() const { return version_; }
    // False, and nothing changes, for a language the catalogue does not hold.
    bool SetLanguage(int language);

    // In the base language; a text is only shown for a key found here.
    bool Has(std::string_view key) const;
    // The text of `key` in the current language with its placeholders filled; the key
    // itself when no language has it.
    std::string Format(std::string_view key, const TextArgs& args = {}) const;

    // Puts each {name} of `args` into `pattern`; a placeholder without a value stays.
    static std::string Fill(std::string_view pattern, const TextArgs& args);
    // The placeholder names of `pattern`, sorted, each once.
    static std::vector<std::string> Placeholders(std::string_view pattern);

  private:
    struct Language {
        std::string code;
        Texts texts;
    };
    std::vector<Language> languages_;
    int current_ = 0;
    std::uint64_t version_ = 1;
};

// Switches the world's catalogue to `language` and every text of every object, shown or
// not, to it at once. False when there is no catalogue or no such language.
bool SwitchLanguage(World& world, int language);

}  // namespace engine
