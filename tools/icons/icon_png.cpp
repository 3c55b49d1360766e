// Draws the game's SVG icon as a square PNG of one size, for the desktop's icon theme:
//   icon_png ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <string>

// Checks the size, renders the SVG at that size through SDL_image and saves the surface as a PNG.
// Bad arguments exit with 2, a failed read, render or save with 1.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icon_png ICON.svg SIZE OUT.png\n");
        return 2;
    }
    const std::string sizeText = argv[2];
    int size = 0;
    const auto [end, ec] =
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    // Parsing stops at the first non-digit, so "64px" gives 64 with the end short of the text and
    // is refused.
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 8 || size > 1024) {
        std::fprintf(stderr, "icon_png: size \"%s\" is not a number from 8 to 1024\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "icon_png: %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
    // Closed before the picture is tested, so the failure path does not leak it; the surface below
    // is freed before its test likewise.
    SDL_RWclose(in);
    if (!picture) {
        std::fprintf(stderr, "icon_png: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(picture, argv[3]);
    SDL_FreeSurface(picture);
    if (saved != 0) {
        std::fprintf(stderr, "icon_png: %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}
