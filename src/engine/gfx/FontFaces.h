#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class FontFace {
    Title,     // titles and buttons: a bold, friendly face
    Body,      // running text
    BodyBold,  // emphasis in running text
};

// "title", "body" or "body-bold".
std::optional<FontFace> ParseFontFace(std::string_view name);
std::string_view FontFaceName(FontFace face);

// The font files tried for each face, first found wins.
struct FontFiles {
    std::vector<std::filesystem::path> title;
    std::vector<std::filesystem::path> body;
    std::vector<std::filesystem::path> bodyBold;

    // The Debian fonts: League Spartan Bold, else Comfortaa Bold, else DejaVu Sans Bold for
    // titles; DejaVu Sans (Bold) for body text.
    static FontFiles Defaults();
    const std::vector<std::filesystem::path>& For(FontFace face) const;
    // The first candidate of `face` that is a file; nullopt when none is.
    std::optional<std::filesystem::path> Resolve(FontFace face) const;
};

}  // namespace engine
