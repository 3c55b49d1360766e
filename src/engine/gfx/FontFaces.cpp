/*
 * Maps each font face to its name and to a font file on this machine. Resolve walks the candidates
 * that For returns, takes the first that exists and falls back to the body face.
 */
#include "engine/gfx/FontFaces.h"

#include <system_error>

namespace engine {

// Matches exactly, including case. The names must stay in step with FontFaceName, which is the way
// back.
std::optional<FontFace> ParseFontFace(std::string_view name) {
    if (name == "title") return FontFace::Title;
    if (name == "body") return FontFace::Body;
    if (name == "body-bold") return FontFace::BodyBold;
    return std::nullopt;
}

std::string_view FontFaceName(FontFace face) {
    switch (face) {
        case FontFace::Title:
            return "title";
        case FontFace::Body:
            return "body";
        case FontFace::BodyBold:
            return "body-bold";
    }
    // Reached only by a value outside the enumerators.
    return "body";
}

FontFiles FontFiles::Defaults() {
    const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
    FontFiles f;
    // Listed in order of preference, as Resolve stops at the first file present.
    f.title = {"/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf",
               "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
               dejavu / "DejaVuSans-Bold.ttf"};
    f.body = {dejavu / "DejaVuSans.ttf"};
    f.bodyBold = {dejavu / "DejaVuSans-Bold.ttf"};
    return f;
}

const std::vector<std::filesystem::path>& FontFiles::For(FontFace face) const {
    switch (face) {
        case FontFace::Title:
            return title;
        case FontFace::BodyBold:
            return bodyBold;
        case FontFace::Body:
            break;
    }
    return body;
}

std::optional<std::filesystem::path> FontFiles::Resolve(FontFace face) const {
    for (const auto& p : For(face)) {
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    // Any face beats no text at all.
    if (face != FontFace::Body) return Resolve(FontFace::Body);
    // Body does not fall back further, so the recursion is one level deep at most.
    return std::nullopt;
}

}  // namespace engine
