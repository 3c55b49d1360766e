/*
 * Renders styled UTF-8 text into white textures with SDL_ttf and places them on screen. Measure,
 * DrawAt and DrawInRect all go through Get, which rounds the style into a key, looks it up in the
 * texture cache and, on a miss, fetches a font, renders the text and uploads the result to the
 * atlas. Sizes are read back from that same texture, so a measured block and a drawn one agree.
 * LineHeight needs just the font and skips the texture path.
 */
#include "engine/gfx/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"

namespace engine {

namespace {

constexpr int kMaxPx = 512;
// A text longer than this is a bug upstream, not something to put on screen.
constexpr std::size_t kMaxTextBytes = 8192;

}  // namespace

int WrappedAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Keeps the SDL_ttf library and the opened fonts together, so that their order of start and
// shutdown is decided in one place.
struct TextRenderer::Fonts {
    struct FontCloser {
        void operator()(TTF_Font* f) const {
            if (f) TTF_CloseFont(f);
        }
    };
    using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

    struct FontKey {
        FontFace face;
        int px;
        bool operator==(const FontKey&) const = default;
    };
    struct FontKeyHash {
        std::size_t operator()(const FontKey& k) const {
            return HashCombine(std::hash<int>{}(int(k.face)), std::hash<int>{}(k.px));
        }
    };

    bool started = false;
    FontFiles files;
    // Indexed by int(face), like reportedNoFont, so both arrays need a slot for each FontFace
    // value.
    std::optional<std::filesystem::path> resolved[3];
    LruCache<FontKey, FontPtr, FontKeyHash> open;
    // Shared by the missing-file and the failed-open messages: a face logs once at most, whatever
    // sizes are asked for.
    bool reportedNoFont[3] = {false, false, false};

    // A failed TTF_Init does not throw. Get then returns null for each request, while the file
    // paths are still resolved for FontFile.
    Fonts(FontFiles f, std::size_t maxFonts) : files(std::move(f)), open(maxFonts) {
        started = TTF_Init() == 0;
        if (!started) DebugLog(std::string("gfx: cannot start SDL_ttf: ") + TTF_GetError());
        for (int i = 0; i < 3; ++i)
            resolved[i] = files.Resolve(FontFace(i));
    }
    ~Fonts() {
        open.Clear();  // every font closes before the library does
        if (started) TTF_Quit();
    }

    // The cache owns the returned font. A later Get with another key may evict and close it, so
    // use the pointer at once and don't store it.
    TTF_Font* Get(FontFace face, int px) {
        if (!started) return nullptr;
        FontKey key{face, px};
        if (FontPtr* hit = open.Find(key)) return hit->get();
        const auto& path = resolved[int(face)];
        if (!path) {
            if (!reportedNoFont[int(face)]) {
                reportedNoFont[int(face)] = true;
                DebugLog("gfx: no font file for the " + std::string(FontFaceName(face)) + " face");
            }
            return nullptr;
        }
        // A failed open is not cached, so the next request for this face and size tries the file
        // again.
        FontPtr font(TTF_OpenFont(path->string().c_str(), px));
        if (!font) {
            if (!reportedNoFont[int(face)]) {
                reportedNoFont[int(face)] = true;
                DebugLog("gfx: cannot open " + path->string() + ": " + TTF_GetError());
            }
            return nullptr;
        }
        return open.Insert(key, std::move(font)).get();
    }
};

// Mixes in the same five fields that Key's equality compares; a field added to Key belongs here
// too, or keys differing just in it will collide.
std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    h = HashCombine(h, std::hash<int>{}(int(k.face)));
    h = HashCombine(h, std::hash<int>{}(k.px));
    h = HashCombine(h, std::hash<int>{}(k.wrap));
    return HashCombine(h, std::hash<int>{}(int(k.align)));
}

TextRenderer::TextRenderer(Renderer& renderer)
    : TextRenderer(renderer, FontFiles::Defaults(), Limits{}) {}

TextRenderer::TextRenderer(Renderer& renderer, FontFiles files, Limits limits)
    : renderer_(renderer),
      fonts_(std::make_unique<Fonts>(std::move(files), limits.maxFonts)),
      // Labels are short: smaller pages than the sprites' waste less on a few of them.
      atlas_(renderer, SpriteAtlas::Options{1024, 512, 256}),
      textures_(limits.maxTextures, limits.maxBytes) {}

// Defaulted here rather than in the header because unique_ptr needs the complete Fonts type to
// destroy it.
TextRenderer::~TextRenderer() = default;

std::optional<std::filesystem::path> TextRenderer::FontFile(FontFace face) const {
    return fonts_->resolved[int(face)];
}

int TextPixelSize(const TextStyle& style) {
    // 23.6 gives 24, 0.3 rounds to 0 and is raised to 1, and NaN or infinity gives 1.
    return std::isfinite(style.sizePx) ? std::clamp(int(std::lround(style.sizePx)), 1, kMaxPx) : 1;
}

int TextWrapPixels(const TextStyle& style) {
    // Truncates, so 199.9 wraps at 199. Widths below 1, NaN and infinity mean no wrapping.
    return std::isfinite(style.wrapWidth) && style.wrapWidth >= 1.0f
               ? int(std::min(style.wrapWidth, 16384.0f))
               : 0;
}

TextRenderer::Key TextRenderer::MakeKey(std::string_view text, const TextStyle& style) {
    Key k;
    k.face = style.face;
    k.px = TextPixelSize(style);
    k.wrap = TextWrapPixels(style);
    // Alignment only moves lines against each other; a single line looks the same anyway,
    // but it is cheap to keep them apart.
    k.align = style.align;
    k.text = std::string(text);
    return k;
}

std::shared_ptr<Texture> TextRenderer::Get(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    if (text.size() > kMaxTextBytes) {
        DebugLog("gfx: text of " + std::to_string(text.size()) + " bytes not drawn");
        return nullptr;
    }
    // The key holds rounded values and no colour: sizes 23.8 and 24.2 share one texture, as do a
    // red and a blue label.
    Key key = MakeKey(text, style);
    if (auto* hit = textures_.Find(key)) return *hit;

    TTF_Font* font = fonts_->Get(key.face, key.px);
    // Returns before the insert, so a missing font is not remembered as a null entry.
    if (!font) return nullptr;
    // Alignment is state of the font, which texts of different alignment share, so it is set
    // before each render.
    TTF_SetFontWrappedAlign(font, WrappedAlign(key.align));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, key.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(key.wrap));
    std::shared_ptr<Texture> texture;
    if (surface) {
        texture = atlas_.Upload(surface);
        SDL_FreeSurface(surface);
    } else {
        DebugLog(std::string("gfx: cannot render text: ") + TTF_GetError());
    }
    // A failed render still costs 1, so null entries count towards the byte limit as well. A 200
    // by 30 texture costs 24000.
    std::size_t cost = texture ? texture->Bytes() : 1;
    textures_.Insert(key, texture, cost);
    return texture;
}

// Renders the text if it is not cached yet; drawing it afterwards with the same style finds the
// texture ready.
Vec2 TextRenderer::Measure(std::string_view text, const TextStyle& style) {
    auto t = Get(text, style);
    if (!t) return {};
    return {float(t->Width()), float(t->Height())};
}

float TextRenderer::LineHeight(const TextStyle& style) {
    // The empty text is a filler: the key is built just to get the face and the rounded size.
    Key k = MakeKey({}, style);
    TTF_Font* font = fonts_->Get(k.face, k.px);
    return font ? float(TTF_FontLineSkip(font)) : 0.0f;
}

void TextRenderer::DrawAt(std::string_view text, const TextStyle& style, Vec2 anchor) {
    auto t = Get(text, style);
    if (!t) return;
    float w = float(t->Width()), h = float(t->Height());
    // With the anchor at 100 and a text 51 wide, centring gives 74.5, which is rounded to 75 when
    // drawn.
    float x = anchor.x;
    if (style.align == TextAlign::Center) x -= w * 0.5f;
    if (style.align == TextAlign::Right) x -= w;
    renderer_.DrawTexture(*t, {std::round(x), std::round(anchor.y), w, h}, 0.0f, {0.5f, 0.5f},
                          style.color);
}

void TextRenderer::DrawInRect(std::string_view text, const TextStyle& style, const ScreenRect& box,
                              TextVAlign valign) {
    auto t = Get(text, style);
    if (!t) return;
    float w = float(t->Width()), h = float(t->Height());
    // A centred text 40 wide in a box from 10 to 110 starts at 40. One 140 wide starts at -10 and
    // ends at 130, 20 past each side.
    float x = box.x;
    if (style.align == TextAlign::Center) x = box.x + (box.w - w) * 0.5f;
    if (style.align == TextAlign::Right) x = box.Right() - w;
    float y = box.y;
    if (valign == TextVAlign::Middle) y = box.y + (box.h - h) * 0.5f;
    if (valign == TextVAlign::Bottom) y = box.Bottom() - h;
    renderer_.DrawTexture(*t, {std::round(x), std::round(y), w, h}, 0.0f, {0.5f, 0.5f},
                          style.color);
}

}  // namespace engine
