#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/gfx/FontFaces.h"
#include "engine/gfx/LruCache.h"
#include "engine/gfx/ScreenRect.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/TextMeasure.h"
#include "engine/gfx/Texture.h"

namespace engine {

class Renderer;

enum class TextAlign { Left, Center, Right };
// SDL_ttf's alignment of wrapped lines for an alignment: the renderer and the measure wrap alike.
int WrappedAlign(TextAlign align);
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    FontFace face = FontFace::Body;
    float sizePx = 24.0f;  // rounded to whole pixels, 1..512
    Color color = Color::White();
    // Lines of a wrapped or multi-line text line up on this side.
    TextAlign align = TextAlign::Left;
    // Wraps words to this width in pixels; 0 breaks lines only at '\n'.
    float wrapWidth = 0.0f;
};

// UTF-8 text drawn with SDL_ttf. Each distinct (face, size, text, wrap width, alignment) is
// rendered once into a white texture and tinted when drawn, so colour changes and fades cost
// nothing; the textures and the opened fonts are bounded LRU caches. Texts share atlas pages
// (see SpriteAtlas), so the labels of a list draw as one call. Without any usable font file
// the renderer logs once and draws nothing. It must not outlive its Renderer.
class TextRenderer : public TextMeasure {
  public:
    struct Limits {
        std::size_t maxTextures = 512;
        std::size_t maxBytes = std::size_t(64) << 20;
        std::size_t maxFonts = 16;
    };

    explicit TextRenderer(Renderer& renderer);
    TextRenderer(Renderer& renderer, FontFiles files, Limits limits);
    ~TextRenderer() override;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The file that draws `face`, after fallbacks; nullopt when there is none.
    std::optional<std::filesystem::path> FontFile(FontFace face) const;

    // Size in pixels of the block the text takes; {0, 0} for empty text.
    Vec2 Measure(std::string_view text, const TextStyle& style) override;
    // Distance between baselines of consecutive lines.
    float LineHeight(const TextStyle& style);

    // The text as a white texture (style.color is not applied), for callers that transform
    // it themselves; null for empty text or without a font.
    std::shared_ptr<Texture> Get(std::string_view text, const TextStyle& style);

    // Draws with the top of the block at anchor.y and its left edge, centre or right edge at
    // anchor.x according to style.align. Positions snap to whole pixels to keep glyphs crisp.
    void DrawAt(std::string_view text, const TextStyle& style, Vec2 anchor);
    // Draws inside `box`: horizontally by style.align, vertically by `valign`. Text larger
    // than the box overflows it evenly (push a clip to cut it).
    void DrawInRect(std::string_view text, const TextStyle& style, const ScreenRect& box,
                    TextVAlign valign = TextVAlign::Middle);

    std::size_t TextureCount() const { return textures_.Size(); }
    std::size_t Evictions() const { return textures_.Evictions(); }

  private:
    struct Fonts;
    struct Key {
        FontFace face;
        int px;
        int wrap;
        TextAlign align;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static Key MakeKey(std::string_view text, const TextStyle& style);

    Renderer& renderer_;
    std::unique_ptr<Fonts> fonts_;
    SpriteAtlas atlas_;
    // Null entries remember texts that could not be rendered, so they are not retried.
    LruCache<Key, std::shared_ptr<Texture>, KeyHash> textures_;
};

}  // namespace engine
