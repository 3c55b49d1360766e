/*
 * Works out the pixel size to rasterise a sprite at, the natural size an SVG states, and whether a
 * name may be looked up as a file. RasterSizeFor scales the natural size to the drawn one and has
 * BucketFor round the long side up to a step, so nearby draw sizes share one raster. ParseSvgSize
 * finds attributes with SvgAttribute and reads their numbers with ParseLength, without a full XML
 * parser.
 */
#include "engine/gfx/SpriteSizing.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::sprite_sizing {

int BucketFor(float px) {
    // Written as a negated comparison so that NaN lands here too; infinity also gets the smallest
    // bucket.
    if (!(px > float(kMinBucket)) || !std::isfinite(px)) return kMinBucket;
    if (px >= float(kMaxBucket)) return kMaxBucket;
    // Kept as a fraction so that rounding does not build up from step to step. Were kMinBucket 64,
    // the buckets would run 64, 80, 100, 125, 157 (from 156.25), 196 (from 195.31).
    double size = kMinBucket;
    while (std::ceil(size) < double(px))
        size *= 1.25;
    return std::min(kMaxBucket, int(std::ceil(size)));
}

RasterSize RasterSizeFor(Vec2 natural, Vec2 drawSize) {
    RasterSize out;
    float nw = natural.x > 0.0f && std::isfinite(natural.x) ? natural.x : 1.0f;
    float nh = natural.y > 0.0f && std::isfinite(natural.y) ? natural.y : 1.0f;
    float dw = std::isfinite(drawSize.x) ? std::abs(drawSize.x) : 0.0f;
    float dh = std::isfinite(drawSize.y) ? std::abs(drawSize.y) : 0.0f;
    // The scale that makes the picture at least as big as it is drawn on both axes.
    float scale = std::max(dw / nw, dh / nh);
    // The bucket is for the longer side. A 100 x 50 picture drawn at 60 x 60 has scale max(0.6,
    // 1.2) = 1.2 and asks for 120; if that gives bucket 125, k is 1.25 and the raster 125 x 63. At
    // kMaxBucket the raster may be smaller than the drawn size.
    float longNatural = std::max(nw, nh);
    out.bucket = BucketFor(scale * longNatural);
    float k = float(out.bucket) / longNatural;
    // A very thin picture could round to 0 pixels, hence the floor of 1.
    out.width = std::max(1, int(std::lround(nw * k)));
    out.height = std::max(1, int(std::lround(nh * k)));
    return out;
}

namespace {

// The value of attribute `name` on the root <svg> element.
std::optional<std::string_view> SvgAttribute(std::string_view svg, std::string_view name) {
    // The name must end right after "<svg", so a longer tag name that starts the same way is
    // passed over.
    std::size_t open = svg.find("<svg");
    while (open != std::string_view::npos && open + 4 < svg.size() &&
           !std::isspace(static_cast<unsigned char>(svg[open + 4])) && svg[open + 4] != '>') {
        open = svg.find("<svg", open + 4);
    }
    if (open == std::string_view::npos) return std::nullopt;
    std::size_t close = svg.find('>', open);
    std::string_view tag =
        svg.substr(open, close == std::string_view::npos ? svg.npos : close - open);
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // Without the space before it, "width" would also match inside "stroke-width".
        bool boundary = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        std::size_t p = pos + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
            ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p])))
                ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char q = tag[p];
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
                std::size_t end = tag.find(q, p + 1);
                if (end == std::string_view::npos) return std::nullopt;
                return tag.substr(p + 1, end - p - 1);
            }
        }
        pos += name.size();
    }
    return std::nullopt;
}

// Leading number of a length such as "120", "12.5px", " 3e1"; units other than px are taken
// as pixels too, which is all a size ratio needs.
std::optional<float> ParseLength(std::string_view s, std::size_t& used) {
    // strtof needs a terminating null, which a string_view does not promise.
    std::string tmp(s);
    const char* begin = tmp.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    if (end == begin || !std::isfinite(v)) return std::nullopt;
    // Includes any leading spaces strtof skipped, so the caller can drop exactly this much and go
    // on to the next number.
    used = std::size_t(end - begin);
    return v;
}

}  // namespace

std::optional<Vec2> ParseSvgSize(std::string_view svg) {
    // "0 0 24 12" gives 24 x 12; the first two numbers are the origin and only have to parse. A
    // viewBox that is short or not positive falls through to width and height.
    if (auto vb = SvgAttribute(svg, "viewBox")) {
        float v[4];
        std::string_view rest = *vb;
        int n = 0;
        for (; n < 4; ++n) {
            while (!rest.empty() &&
                   (std::isspace(static_cast<unsigned char>(rest[0])) || rest[0] == ','))
                rest.remove_prefix(1);
            std::size_t used = 0;
            auto x = ParseLength(rest, used);
            if (!x) break;
            v[n] = *x;
            rest.remove_prefix(used);
        }
        if (n == 4 && v[2] > 0.0f && v[3] > 0.0f) return Vec2{v[2], v[3]};
    }
    auto w = SvgAttribute(svg, "width");
    auto h = SvgAttribute(svg, "height");
    if (w && h) {
        std::size_t used = 0;
        auto wv = ParseLength(*w, used);
        auto hv = ParseLength(*h, used);
        // Percentages say nothing about the picture's own size.
        if (wv && hv && *wv > 0.0f && *hv > 0.0f && w->find('%') == w->npos &&
            h->find('%') == h->npos) {
            return Vec2{*wv, *hv};
        }
    }
    return std::nullopt;
}

// Names are joined to a folder, so "ships/red-2.svg" passes while "../red" and "a//b" do not.
// Backslashes, colons and spaces fail the character test.
bool IsValidSpriteName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '/') return false;
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" start reaches 2, the length, and the empty
    // part is refused.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == name.npos ? name.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok =
                std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        if (slash == name.npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace engine::sprite_sizing
