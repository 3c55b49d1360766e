// The anchor of the browser benches: SDL2 built the same way as the game's page, a window on
// the same canvas, and each animation frame a clear and a present, nothing else. It keeps
// each frame's work in milliseconds, as the game's page does, and tells the page when its
// first frame is up.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#define KEPT 4096

// clang-format off
EM_JS(void, tell_started, (void), {
    if (Module.bareStarted) Module.bareStarted();
})
// clang-format on

static SDL_Renderer* renderer;
static float frame_times[KEPT];
static int frame_count;

EMSCRIPTEN_KEEPALIVE const float* bare_frame_times(int* count) {
    *count = frame_count;
    return frame_times;
}

static void frame(void) {
    const double start = emscripten_get_now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (frame_count == 0) tell_started();
    frame_times[frame_count % KEPT] = (float)(emscripten_get_now() - start);
    ++frame_count;
}

int main(void) {
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, (int)width,
                         (int)height, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
