// contact_sheet: puts pictures side by side in one, three to a row, each scaled to the same
// height, with a gap between them: `contact_sheet [--crop X,Y,W,H] [--columns N] OUT.png
// IN.png...`. The screenshots of a world's holes become one picture of the world; --crop keeps
// the same part of each picture (its own pixels), such as one panel of a screen.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/PixelImage.h"
#include "engine/gfx/Screenshot.h"

namespace {

// Turns a list of image files into one grid picture. The command line is read first, then the
// inputs are loaded, cut to the crop if there is one, and scaled, all before the sheet is
// allocated, because its cell width is that of the widest scaled picture. Pictures then go in by
// argument order, row by row, at the left of their cells. The first input that fails to load or
// crop ends the run before any output is written. The exit status is 2 for a bad command line, 1
// for a failed file or crop, 0 on success.
constexpr int kHeight = 300;  // of each picture
constexpr int kColumns = 3;
constexpr int kMostColumns = 100;
constexpr int kGap = 10;
constexpr std::uint8_t kBackground[4] = {40, 44, 52, 255};

// Box-filtered down (or nearest up) to the given height, keeping the aspect.
engine::PixelImage Scaled(const engine::PixelImage& in, int height) {
    // 1280x720 at height 300 gives 1280 * 300 / 720 = 533 wide. The inner max avoids a division by
    // zero, the outer one keeps a very narrow picture at least one pixel wide.
    const int width = std::max(1, in.width * height / std::max(1, in.height));
    engine::PixelImage out(width, height);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * in.height / height;
        // Going from 720 rows to 300, output row 1 averages source rows 2 and 3 (y0 = 2, y1 = 4).
        // Going up from 100, it gets y0 = 0 and y1 = 1: the max keeps one row in the box.
        const int y1 = std::max(y0 + 1, (y + 1) * in.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * in.width / width;
            const int x1 = std::max(x0 + 1, (x + 1) * in.width / width);
            unsigned sum[4] = {};
            unsigned n = 0;
            for (int sy = y0; sy < y1 && sy < in.height; ++sy) {
                for (int sx = x0; sx < x1 && sx < in.width; ++sx) {
                    const std::uint8_t* p = in.PixelAt(sx, sy);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                    ++n;
                }
            }
            std::uint8_t* q = out.PixelAt(x, y);
            // n stays 0 when the source has no pixels; the result is then transparent black.
            for (int c = 0; c < 4; ++c)
                q[c] = static_cast<std::uint8_t>(n ? sum[c] / n : 0);
        }
    }
    return out;
}

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// "X,Y,W,H", whole numbers, the size above 0.
std::optional<Rect> ParseRect(std::string_view text) {
    int values[4] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        // A comma must stand before every number but the first. from_chars skips no spaces, so "1,
        // 2,3,4" is refused.
        if (i > 0) {
            if (at == end || *at != ',') return std::nullopt;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc()) return std::nullopt;
        at = next;
    }
    // Text left over after the fourth number is refused too. X and Y may be negative: Cropped
    // clips them.
    if (at != end || values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return Rect{values[0], values[1], values[2], values[3]};
}

std::optional<int> ParseColumns(std::string_view text) {
    int n = 0;
    const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // "4x" parses as 4 but leaves the x, so the end must be checked as well.
    if (error != std::errc() || next != text.data() + text.size()) return std::nullopt;
    if (n < 1 || n > kMostColumns) return std::nullopt;
    return n;
}

// The part of the picture inside the rectangle; empty when they do not overlap.
engine::PixelImage Cropped(const engine::PixelImage& in, const Rect& r) {
    // Clipped to the picture: x -10 with width 50 keeps columns 0 to 39, so the result can be
    // smaller than asked for.
    const int x0 = std::max(0, r.x);
    const int y0 = std::max(0, r.y);
    const int x1 = std::min(in.width, r.x + r.w);
    const int y1 = std::min(in.height, r.y + r.h);
    if (x1 <= x0 || y1 <= y0) return {};
    engine::PixelImage out(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        std::copy(in.PixelAt(x0, y), in.PixelAt(x0, y) + std::size_t(out.width) * 4,
                  out.PixelAt(0, y - y0));
    return out;
}

int Usage() {
    std::cerr << "usage: contact_sheet [--crop X,Y,W,H] [--columns N] OUT.png IN.png...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Rect> crop;
    int columnsWanted = kColumns;
    int first = 1;
    // Options come in pairs, a name and its value, and end at the first word that is neither
    // option. A repeated option replaces the earlier one.
    for (; first + 1 < argc; first += 2) {
        const std::string_view option = argv[first];
        if (option == "--crop") {
            crop = ParseRect(argv[first + 1]);
            if (!crop) return Usage();
        } else if (option == "--columns") {
            const std::optional<int> n = ParseColumns(argv[first + 1]);
            if (!n) return Usage();
            columnsWanted = *n;
        } else {
            break;
        }
    }
    // An output and at least one input must remain. A leading "--" here is an unknown option or
    // one without its value, not a file name.
    if (argc - first < 2 || std::string_view(argv[first]).starts_with("--")) return Usage();
    std::vector<engine::PixelImage> pictures;
    for (int i = first + 1; i < argc; ++i) {
        engine::PixelImage in = engine::LoadImageFile(argv[i]);
        if (in.Empty()) {
            std::cerr << "contact_sheet: cannot read " << argv[i] << '\n';
            return 1;
        }
        // Cropping comes before scaling, so the rectangle counts source pixels and the kept part
        // fills the whole height.
        if (crop) {
            in = Cropped(in, *crop);
            if (in.Empty()) {
                std::cerr << "contact_sheet: the crop lies outside " << argv[i] << '\n';
                return 1;
            }
        }
        pictures.push_back(Scaled(in, kHeight));
    }
    int cell = 1;
    for (const engine::PixelImage& p : pictures)
        cell = std::max(cell, p.width);
    // Fewer pictures than columns narrow the sheet. There is at least one picture by now, so
    // columns is never 0 below. Seven pictures in 3 columns take (7 + 2) / 3 = 3 rows.
    const int columns = std::min<int>(columnsWanted, static_cast<int>(pictures.size()));
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    engine::PixelImage sheet(kGap + columns * (cell + kGap), kGap + rows * (kHeight + kGap));
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x)
            std::copy(kBackground, kBackground + 4, sheet.PixelAt(x, y));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const engine::PixelImage& p = pictures[i];
        // With 3 columns and cells 533 wide, picture 4 is in column 1 of row 1: left = 10 + 543 =
        // 553, top = 10 + 310 = 320. The copy below replaces the background without blending,
        // alpha included.
        const int left = kGap + static_cast<int>(i) % columns * (cell + kGap);
        const int top = kGap + static_cast<int>(i) / columns * (kHeight + kGap);
        for (int y = 0; y < p.height; ++y)
            std::copy(p.PixelAt(0, y), p.PixelAt(0, y) + std::size_t(p.width) * 4,
                      sheet.PixelAt(left, top + y));
    }
    if (!engine::SavePng(sheet, argv[first])) {
        std::cerr << "contact_sheet: cannot write " << argv[first] << '\n';
        return 1;
    }
    return 0;
}
