// The floor of a window start: SDL alone starting video, opening a window of the game's size
// with a renderer chosen as the game chooses it, presenting one cleared frame and quitting.
// Timed as a whole process against `minigolf --seconds 0`; it links nothing of the game.
//
// With --draw it also draws what any first frame of the game draws at least: one tinted,
// blended texture and one blended shape. Against the plain start that shows what the
// renderer's driver pays for its first textured and blended draws (a software GL compiles
// its shaders for them), which no game that draws a picture in its first frame can avoid.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// As the game makes its textures: RGBA, blended, linear, tinted when drawn. Returns the
// texture for the caller to destroy, or null.
SDL_Texture* DrawTextureAndShape(SDL_Renderer* renderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = nullptr;
    if (surface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 160));
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, 240, 200, 40);
        const SDL_Rect where{120, 300, 300, 120};
        SDL_RenderCopy(renderer, texture, nullptr, &where);
    }
    const SDL_Vertex shape[3] = {{{40.0f, 900.0f}, {48, 160, 64, 200}, {0.0f, 0.0f}},
                                 {{500.0f, 900.0f}, {48, 160, 64, 200}, {0.0f, 0.0f}},
                                 {{270.0f, 700.0f}, {48, 160, 64, 200}, {0.0f, 0.0f}}};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, shape, 3, nullptr, 0);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    const bool draw = argc > 1 && std::strcmp(argv[1], "--draw") == 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Mini Golf", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 143, 212, 255, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* texture = draw ? DrawTextureAndShape(renderer) : nullptr;
    SDL_RenderPresent(renderer);
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
