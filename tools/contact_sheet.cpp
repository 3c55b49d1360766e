// contact_sheet: puts pictures side by side in one, three to a row, each scaled to the same
// height, with a gap between them: `contact_sheet OUT.png IN.png...`. The screenshots of a
// world's holes become one picture of the world.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/gfx/PixelImage.h"
#include "engine/gfx/Screenshot.h"

namespace {

// Loads and scales every picture before sizing the sheet, because all cells share the width of the
// widest scaled picture; then fills the background and copies the pictures in, in argument order.
// An input that cannot be read ends the run before anything is written. The exit status is 2 for
// too few arguments and 1 for a failed read or write.
constexpr int kHeight = 300;  // of each picture
constexpr int kColumns = 3;
constexpr int kGap = 10;
constexpr std::uint8_t kBackground[4] = {40, 44, 52, 255};

// Box-filtered down (or nearest up) to the given height, keeping the aspect.
engine::PixelImage Scaled(const engine::PixelImage& in, int height) {
    // A 540x960 picture becomes 540 * 300 / 960 = 168 wide; a very narrow one still gets one
    // pixel.
    const int width = std::max(1, in.width * height / std::max(1, in.height));
    engine::PixelImage out(width, height);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * in.height / height;
        // The source rows averaged into row y: from 960 to 300, row 0 takes rows 0 to 2 and row 4
        // takes 12 to 15. When enlarging, y0 + 1 keeps one row in the box, which makes it
        // nearest-neighbour.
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
            for (int c = 0; c < 4; ++c)
                q[c] = static_cast<std::uint8_t>(n ? sum[c] / n : 0);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: contact_sheet OUT.png IN.png...\n";
        return 2;
    }
    std::vector<engine::PixelImage> pictures;
    for (int i = 2; i < argc; ++i) {
        const engine::PixelImage in = engine::LoadImageFile(argv[i]);
        if (in.Empty()) {
            std::cerr << "contact_sheet: cannot read " << argv[i] << '\n';
            return 1;
        }
        pictures.push_back(Scaled(in, kHeight));
    }
    int cell = 1;
    for (const engine::PixelImage& p : pictures)
        cell = std::max(cell, p.width);
    const int columns = std::min<int>(kColumns, static_cast<int>(pictures.size()));
    // Rounds up, so 4 pictures need (4 + 2) / 3 = 2 rows.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    engine::PixelImage sheet(kGap + columns * (cell + kGap), kGap + rows * (kHeight + kGap));
    for (int y = 0; y < sheet.height; ++y) {
        for (int x = 0; x < sheet.width; ++x)
            std::copy(kBackground, kBackground + 4, sheet.PixelAt(x, y));
    }
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const engine::PixelImage& p = pictures[i];
        // With cells 168 wide, picture 4 goes to column 1, row 1: left 188, top 320.
        const int left = kGap + static_cast<int>(i % kColumns) * (cell + kGap);
        const int top = kGap + static_cast<int>(i / kColumns) * (kHeight + kGap);
        // Whole rows are copied, alpha included, without blending. A picture narrower than its
        // cell sits at the left, with background beside it.
        for (int y = 0; y < p.height; ++y)
            std::copy(p.PixelAt(0, y), p.PixelAt(0, y) + std::size_t(p.width) * 4,
                      sheet.PixelAt(left, top + y));
    }
    if (!engine::SavePng(sheet, argv[1])) {
        std::cerr << "contact_sheet: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
