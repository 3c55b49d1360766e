#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Checks the text catalogues (content/text/CODE.json): every language holds the same keys,
// each text the same {placeholders} as the first language's, every key that content or
// code shows is there, and the fonts draw every character of every text.
namespace content_check {

// A key shown somewhere, and where: "FILE: OBJECT PATH" or "FILE:LINE".
struct TextUse {
    std::string key;
    std::string where;
};

// The keys of scenes and prefabs under `content`: each Text's "key" (also set by a prefab
// override) and each rank name of RangosController, whose names are keys.
std::vector<TextUse> TextKeysInContent(const std::filesystem::path& content);
// Every TextKey{"..."} written in the .h and .cpp files under `sources`.
std::vector<TextUse> TextKeysInSources(const std::filesystem::path& sources);

// What is wrong with drawing `text` (one problem a line), or nothing.
using GlyphCheck = std::function<std::vector<std::string>(std::string_view text)>;
// The game's fonts, every face: a character none of them draws is a problem.
GlyphCheck GameFontGlyphs();

// One line per problem, "FILE: problem".
std::vector<std::string> CheckTexts(const std::filesystem::path& textFolder,
                                    const std::vector<std::string>& codes,
                                    const std::vector<TextUse>& uses, const GlyphCheck& glyphs);

}  // namespace content_check
