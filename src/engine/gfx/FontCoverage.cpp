/*
 * Decodes UTF-8 into code points and asks SDL_ttf which of them a font file lacks.
 */
#include "engine/gfx/FontCoverage.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

namespace engine {

std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text, or the loop would read past its
        // end.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so a valid character right after it is kept. E2 82 at the
            // end of the text gives two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::optional<std::vector<char32_t>> MissingGlyphs(const std::filesystem::path& font,
                                                   std::string_view text) {
    // Starts the library only if nobody has, and leaves it running afterwards.
    if (!TTF_WasInit() && TTF_Init() != 0) return std::nullopt;
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> f(TTF_OpenFont(font.string().c_str(), 16),
                                                     TTF_CloseFont);
    if (!f) return std::nullopt;
    std::vector<char32_t> missing;
    for (char32_t cp : CodePoints(text)) {
        if (cp == U'\n') continue;
        if (TTF_GlyphIsProvided32(f.get(), static_cast<Uint32>(cp))) continue;
        // A linear search keeps the order met, which a set would lose.
        if (std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    }
    return missing;
}

}  // namespace engine
