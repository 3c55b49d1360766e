// A window start against its floor: whole processes of `minigolf --seconds 0` (SDL, the
// window and renderer, the content, the first scene, one frame presented, and the way out)
// and of bare_sdl_start (SDL, the same window and renderer, one cleared frame presented),
// run in turns on the X server of DISPLAY. Prints the median wall time and peak resident
// memory of each and the ratio and difference of the two from this run.
//
// A third start, bare_sdl_start --draw, adds one textured and one shape draw to the bare
// start: what the driver pays for the first draws of any picture (a software GL compiles its
// shaders for them), the share of the game's start that no game drawing a frame avoids.
//
// Each game start gets a fresh data folder, so it is a new player's first start. Both share
// one cache folder (the game's sounds, the GL driver's shaders), filled by a start of each
// before anything is timed. ALSOFT_DRIVERS defaults to OpenAL Soft's null output, so a sound
// device opens on any machine as it would on a desktop.
//
//   window_start_bench [RUNS [GAME]]   (default 9 runs of the minigolf built beside it; GAME
//                                        times another build of it against the same floor)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Median.h"
#include "engine/platform/support/TempFolder.h"

extern char** environ;

namespace {

struct Sample {
    double seconds = 0.0;
    double peakMb = 0.0;
};

// Runs `args` to its end with its output dropped; false when it could not start or failed.
bool Run(const std::vector<std::string>& args, Sample& out) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string gameBinary = argc > 2 ? argv[2] : MINIGOLF_BINARY;
    if (!std::getenv("DISPLAY")) {
        std::printf("window_start_bench: no X server (DISPLAY is not set), nothing timed\n");
        return 0;
    }
    testing_support::TempFolder cache;
    setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);

    auto game = [&](Sample& s) {
        testing_support::TempFolder data;
        return Run({gameBinary, "--data-dir", data.Path().string(), "--seconds", "0"}, s);
    };
    auto bare = [](Sample& s) { return Run({BARE_SDL_START}, s); };
    auto bareDraw = [](Sample& s) { return Run({BARE_SDL_START, "--draw"}, s); };

    Sample warm;
    if (!game(warm) || !bare(warm) || !bareDraw(warm)) {
        std::fprintf(stderr, "window_start_bench: a start failed\n");
        return 1;
    }
    struct Series {
        std::vector<double> seconds, mb;
        void Add(const Sample& s) {
            seconds.push_back(s.seconds);
            mb.push_back(s.peakMb);
        }
    } games, bares, draws;
    for (int i = 0; i < runs; ++i) {
        Sample g, b, d;
        if (!bare(b) || !game(g) || !bareDraw(d)) {
            std::fprintf(stderr, "window_start_bench: a start failed\n");
            return 1;
        }
        games.Add(g);
        bares.Add(b);
        draws.Add(d);
    }
    const double gs = bench::Median(games.seconds), bs = bench::Median(bares.seconds);
    const double ds = bench::Median(draws.seconds);
    const double gm = bench::Median(games.mb), bm = bench::Median(bares.mb),
                 dm = bench::Median(draws.mb);
    std::printf("medians of %d starts in turns\n", runs);
    std::printf("  %s --seconds 0\n                        %7.1f ms  %6.1f MB peak\n",
                gameBinary.c_str(), gs * 1000.0, gm);
    std::printf("  bare_sdl_start        %7.1f ms  %6.1f MB peak\n", bs * 1000.0, bm);
    std::printf("  bare_sdl_start --draw %7.1f ms  %6.1f MB peak\n", ds * 1000.0, dm);
    std::printf("  start ratio %.2fx, peak memory %+.1f MB above the bare start\n", gs / bs,
                gm - bm);
    std::printf("  (a bare start drawing one texture and one shape: %.2fx, %+.1f MB)\n", ds / bs,
                dm - bm);
    // What is the game's own: its code, the text and image libraries, its content and heap.
    std::printf("  the game above the bare start that draws: %.2fx, %+.1f MB\n", gs / ds, gm - dm);
    return 0;
}
