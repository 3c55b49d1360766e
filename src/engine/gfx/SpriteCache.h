#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Math.h"
#include "engine/gfx/LruCache.h"
#include "engine/gfx/ScreenRect.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"

namespace engine {

class Renderer;

// Sprites by name from a folder: NAME.svg rasterised at about the size it is drawn, or
// NAME.png as it is. Textures are kept per (name, size bucket) and the least recently used
// go first beyond the limits. A missing or unreadable sprite is logged once and draws nothing
// (a magenta box when ShowMissing is on). Sprites up to atlasMaxSide pixels, when it is set,
// share atlas pages (see SpriteAtlas), so a run of different sprites draws as one call; the
// limits count each sprite's own pixels. The cache must not outlive its Renderer.
class SpriteCache {
  public:
    struct Limits {
        std::size_t maxTextures = 256;
        std::size_t maxBytes = std::size_t(192) << 20;
        int atlasPageSize = 2048;
        // Off (0: every sprite gets a texture of its own) in the game: an SVG sprite drawn
        // at a changing size, as the aim arrow is while the player drags, is rasterised anew
        // at each size bucket, and writing those into pages made a loaded software GL skip
        // frames while the player aimed, where textures of their own did not.
        int atlasMaxSide = 0;
        int atlasFirstPageSize = 256;
    };

    SpriteCache(Renderer& renderer, std::filesystem::path folder);
    SpriteCache(Renderer& renderer, std::filesystem::path folder, Limits limits);
    ~SpriteCache();

    // The picture's own size (SVG viewBox, PNG pixels), to keep its aspect; nullopt if missing.
    std::optional<Vec2> NaturalSize(std::string_view name);
    bool Exists(std::string_view name) { return NaturalSize(name).has_value(); }

    // A texture to draw `name` at `drawSize` pixels: for SVG, rasterised at the size bucket
    // that covers it. Null when the sprite is missing.
    std::shared_ptr<Texture> Get(std::string_view name, Vec2 drawSize);

    // Draws `name` over `dst`; arguments as Renderer::DrawTexture. False if missing.
    bool Draw(std::string_view name, const ScreenRect& dst, float angleDeg = 0.0f,
              Vec2 pivot = {0.5f, 0.5f}, Color tint = Color::White(), bool flipX = false,
              bool flipY = false);

    // Off by default in release builds.
    void SetShowMissing(bool on) { showMissing_ = on; }
    void Clear();
    std::size_t TextureCount() const { return textures_.Size(); }
    std::size_t TextureBytes() const { return textures_.TotalCost(); }
    std::size_t Evictions() const { return textures_.Evictions(); }
    // Atlas pages in use (by the cache or by anyone still holding one of its textures).
    std::size_t AtlasPages() const { return atlas_.PageCount(); }
    std::size_t AtlasBytes() const { return atlas_.PageBytes(); }

  private:
    struct Source;
    struct Key {
        std::string name;
        int bucket = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return HashCombine(std::hash<std::string>{}(k.name), std::hash<int>{}(k.bucket));
        }
    };

    // The file behind a name, read once; null when missing or unreadable.
    const Source* FindSource(std::string_view name);
    void ReportOnce(const std::string& name, const std::string& why);

    Renderer& renderer_;
    std::filesystem::path folder_;
    SpriteAtlas atlas_;
    LruCache<Key, std::shared_ptr<Texture>, KeyHash> textures_;
    std::unordered_map<std::string, std::unique_ptr<Source>> sources_;
    std::unordered_set<std::string> reported_;
#ifdef NDEBUG
    bool showMissing_ = false;
#else
    bool showMissing_ = true;
#endif
};

}  // namespace engine
