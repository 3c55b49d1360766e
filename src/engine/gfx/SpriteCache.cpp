/*
 * Turns a sprite name into a texture and draws it. Draw asks Get, which has FindSource supply the
 * file's record, then looks in textures_ under the name and size bucket, and loads and uploads the
 * picture only on a miss. sources_ remembers names that failed as well as those that worked, so a
 * file added later under a failed name is not found until Clear.
 */
#include "engine/gfx/SpriteCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteSizing.h"

namespace engine {

namespace {

// SVG sources are small; anything this big is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// What is known of a sprite's file. It enters sources_ only once its natural size is known, so a
// non-null entry has one.
struct SpriteCache::Source {
    std::filesystem::path path;
    bool svg = false;
    Vec2 natural;
    std::string bytes;  // the SVG text, kept to rasterise at other sizes without disk reads
};

SpriteCache::SpriteCache(Renderer& renderer, std::filesystem::path folder)
    : SpriteCache(renderer, std::move(folder), Limits{}) {}

SpriteCache::SpriteCache(Renderer& renderer, std::filesystem::path folder, Limits limits)
    : renderer_(renderer),
      folder_(std::move(folder)),
      atlas_(renderer, SpriteAtlas::Options{limits.atlasPageSize, limits.atlasMaxSide,
                                            limits.atlasFirstPageSize}),
      textures_(limits.maxTextures, limits.maxBytes) {}

SpriteCache::~SpriteCache() = default;

// insert tells whether the name is new, so a name gets one line until Clear, even if it later
// fails for another reason.
void SpriteCache::ReportOnce(const std::string& name, const std::string& why) {
    if (reported_.insert(name).second) DebugLog("gfx: sprite '" + name + "' " + why);
}

const SpriteCache::Source* SpriteCache::FindSource(std::string_view nameView) {
    std::string name(nameView);
    if (auto it = sources_.find(name); it != sources_.end()) return it->second.get();
    // The reference stays good to the end of the method, as nothing else is added to the map
    // meanwhile. Each early return below leaves the null behind, and the next lookup stops at it.
    auto& slot = sources_[name];  // stays null when missing, so the disk is asked only once

    if (!sprite_sizing::IsValidSpriteName(name)) {
        ReportOnce(name, "has an invalid name");
        return nullptr;
    }
    std::vector<std::filesystem::path> candidates;
    if (EndsWith(name, ".svg") || EndsWith(name, ".png")) {
        candidates.push_back(folder_ / name);
    } else {
        // Order matters: with both files in the folder, the SVG is the one used.
        candidates.push_back(folder_ / (name + ".svg"));
        candidates.push_back(folder_ / (name + ".png"));
    }
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        auto size = std::filesystem::file_size(path, ec);
        // A bad file ends the search rather than letting the next candidate stand in: a broken
        // NAME.svg is reported even if NAME.png exists.
        if (ec || size > kMaxFileBytes) {
            ReportOnce(name, "is unreadable or too large: " + path.string());
            return nullptr;
        }
        auto src = std::make_unique<Source>();
        src->path = path;
        src->svg = path.extension() == ".svg";
        if (src->svg) {
            std::ifstream in(path, std::ios::binary);
            src->bytes.assign(std::istreambuf_iterator<char>(in), {});
            auto natural = sprite_sizing::ParseSvgSize(src->bytes);
            if (!natural) {
                ReportOnce(name, "has no viewBox or size: " + path.string());
                return nullptr;
            }
            src->natural = *natural;
        } else {
            // Decoded here just for its size; Get loads the file again when it needs the pixels.
            SDL_Surface* s = IMG_Load(path.string().c_str());
            if (!s) {
                ReportOnce(name, std::string("cannot be read: ") + IMG_GetError());
                return nullptr;
            }
            src->natural = {float(s->w), float(s->h)};
            SDL_FreeSurface(s);
        }
        slot = std::move(src);
        return slot.get();
    }
    ReportOnce(name, "not found in " + folder_.string());
    return nullptr;
}

std::optional<Vec2> SpriteCache::NaturalSize(std::string_view name) {
    const Source* src = FindSource(name);
    if (!src) return std::nullopt;
    return src->natural;
}

std::shared_ptr<Texture> SpriteCache::Get(std::string_view name, Vec2 drawSize) {
    const Source* src = FindSource(name);
    if (!src) return nullptr;
    // A PNG keeps the default bucket whatever drawSize is, so one cached texture serves all its
    // draw sizes.
    sprite_sizing::RasterSize raster{};
    if (src->svg) raster = sprite_sizing::RasterSizeFor(src->natural, drawSize);
    Key key{std::string(name), raster.bucket};
    if (auto* hit = textures_.Find(key)) return *hit;

    SDL_Surface* surface = nullptr;
    if (src->svg) {
        // The stream reads straight from src->bytes without a copy, so the source must stay in
        // place until the stream is closed.
        SDL_RWops* rw = SDL_RWFromConstMem(src->bytes.data(), int(src->bytes.size()));
        // Giving the width alone keeps the aspect.
        surface = rw ? IMG_LoadSizedSVG_RW(rw, raster.width, 0) : nullptr;
        // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the load
        // worked.
        if (rw) SDL_RWclose(rw);
    } else {
        surface = IMG_Load(src->path.string().c_str());
    }
    if (!surface) {
        ReportOnce(key.name, std::string("cannot be rasterised: ") + IMG_GetError());
        return nullptr;
    }
    auto texture = atlas_.Upload(surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        ReportOnce(key.name, "cannot be uploaded");
        return nullptr;
    }
    // The cost is the texture's own bytes, which count towards maxBytes. The caller shares
    // ownership, so a texture evicted later lives on while someone holds it.
    textures_.Insert(key, texture, texture->Bytes());
    return texture;
}

bool SpriteCache::Draw(std::string_view name, const ScreenRect& dst, float angleDeg, Vec2 pivot,
                       Color tint, bool flipX, bool flipY) {
    // An empty target needs no texture, but the answer still tells whether the sprite exists.
    if (dst.Empty()) return FindSource(name) != nullptr;
    auto texture = Get(name, dst.Size());
    if (!texture) {
        if (showMissing_) renderer_.FillRect(dst, Color(1.0f, 0.0f, 1.0f, 0.8f));
        return false;
    }
    renderer_.DrawTexture(*texture, dst, angleDeg, pivot, tint, flipX, flipY);
    return true;
}

// Textures still held elsewhere survive this. Forgetting sources_ and reported_ too means files
// are read afresh and a sprite still missing is logged again.
void SpriteCache::Clear() {
    textures_.Clear();
    sources_.clear();
    reported_.clear();
}

}  // namespace engine
