#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The code points of UTF-8 `text` that the font file draws no glyph for, each once, in the
// order met; line breaks are not drawn and never missing. nullopt when the file cannot be
// opened as a font.
std::optional<std::vector<char32_t>> MissingGlyphs(const std::filesystem::path& font,
                                                   std::string_view text);

// Code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text);

}  // namespace engine
