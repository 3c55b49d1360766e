/*
 * Computes the pixel size of a styled text by rendering it with SDL_ttf and reading the surface's
 * dimensions, then discarding the pixels. Measure looks in the size cache first; on a miss it
 * takes a font from State, which opens each face and pixel size once.
 */
#include "engine/gfx/FontTextMeasure.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/gfx/TextRenderer.h"

namespace engine {

struct FontTextMeasure::State {
    using Key = std::tuple<int, int, int, int, std::string>;
    FontFiles files;
    bool started = false;
    // Null marks a face and size that failed to open, so the file is not tried again.
    std::map<std::pair<int, int>, TTF_Font*> fonts;
    std::map<Key, Vec2> sizes;

    explicit State(FontFiles f) : files(std::move(f)) { started = TTF_Init() == 0; }
    ~State() {
        // Fonts must be closed before TTF_Quit shuts the library down.
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (started) TTF_Quit();
    }
    TTF_Font* Font(FontFace face, int px) {
        auto [it, fresh] = fonts.try_emplace({int(face), px}, nullptr);
        if (fresh) {
            if (auto path = files.Resolve(face))
                it->second = TTF_OpenFont(path->string().c_str(), px);
        }
        return it->second;
    }
};

FontTextMeasure::FontTextMeasure() : FontTextMeasure(FontFiles::Defaults()) {}
FontTextMeasure::FontTextMeasure(FontFiles files)
    : state_(std::make_unique<State>(std::move(files))) {}
FontTextMeasure::~FontTextMeasure() = default;

Vec2 FontTextMeasure::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty() || !state_->started) return {};
    const int px = TextPixelSize(style);
    const int wrap = TextWrapPixels(style);
    State::Key key{int(style.face), px, wrap, int(style.align), std::string(text)};
    if (auto it = state_->sizes.find(key); it != state_->sizes.end()) return it->second;
    Vec2 size;
    if (TTF_Font* font = state_->Font(style.face, px)) {
        TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
        // The key's string supplies the terminating null that a string_view may lack, so the key
        // is moved only afterwards.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
                font, std::get<4>(key).c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap))) {
            size = {float(s->w), float(s->h)};
            SDL_FreeSurface(s);
        }
    }
    // Failures are kept too, as a default size.
    state_->sizes.emplace(std::move(key), size);
    return size;
}

}  // namespace engine
