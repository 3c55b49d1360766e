// The game in a browser page: the same session as the desktop window, with its frames called
// by the browser once per animation frame, its data folder kept in the browser's storage,
// links opened in new tabs and the headless report available to the page's script.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Report.h"
#include "app/WindowRun.h"
#include "app/WindowSession.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/ContentError.h"
#include "engine/content/LoadContext.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/StorageFailures.h"
#include "engine/web/PersistentFolder.h"
#include "engine/web/WebUrlOpener.h"

// clang-format off
EM_JS(void, minigolf_page_started, (), {
    if (Module.minigolfStarted) Module.minigolfStarted();
});
EM_JS(void, minigolf_page_failed, (const char* why), {
    if (Module.minigolfFailed) Module.minigolfFailed(UTF8ToString(why));
});
// clang-format on

namespace app {

namespace {

// Sounds are made between frames, a few milliseconds of each, so a frame that asks for the
// music is not held up by all of it.
constexpr double kSoundSecondsPerFrame = 0.004;
constexpr std::size_t kFrameTimesKept = 4096;

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

struct WebGame {
    CommandLine commandLine;
    std::unique_ptr<WindowSession> session;
    std::unique_ptr<engine::web::PersistentFolder> folder;
    engine::StorageFailures* failures = nullptr;
    engine::SoundBank* sounds = nullptr;
    double last = 0.0;
    bool started = false;
    // When the program began, its folder came back from the browser's storage and its first
    // scene was loaded: the start's parts, for its log line.
    double mainAt = 0.0;
    double storageAt = 0.0;
    double sceneAt = 0.0;
    // The work of each frame in milliseconds, for the page's frame-time measurements.
    std::array<float, kFrameTimesKept> frameTimes{};
    std::size_t frameCount = 0;
    std::string report;  // the last report handed to the page
};

WebGame* game = nullptr;

void Fail(const std::string& why) {
    engine::DebugLog("web: the game stopped: " + why);
    minigolf_page_failed(why.c_str());
    emscripten_cancel_main_loop();
}

void RunFrame(double dt) {
    WebGame& g = *game;
    const double start = NowSeconds();
    try {
        g.session->Frame(dt);
        if (!g.started) {
            g.started = true;
            g.session->FinishStart(/*makeSoundsOnWorker=*/false);
            g.sounds = g.session->world().services().Get<engine::SoundBank>();
            char line[160];
            std::snprintf(line, sizeof line,
                          "web: first frame %.0f ms after the program began (storage %.0f ms, "
                          "first scene %.0f ms, first frame %.0f ms)",
                          1000.0 * (NowSeconds() - g.mainAt), 1000.0 * (g.storageAt - g.mainAt),
                          1000.0 * (g.sceneAt - g.storageAt), 1000.0 * (NowSeconds() - g.sceneAt));
            engine::DebugLog(line);
            minigolf_page_started();
        } else if (g.sounds) {
            // Not in the first frame's task: the browser shows that frame only once the
            // task ends, and one sound may take longer than the whole start.
            g.sounds->MakeQueued(kSoundSecondsPerFrame, NowSeconds);
        }
        g.folder->Poll(g.failures);
    } catch (const std::exception& e) {
        Fail(e.what());
        return;
    }
    g.frameTimes[g.frameCount % kFrameTimesKept] =
        static_cast<float>(1000.0 * (NowSeconds() - start));
    ++g.frameCount;
}

void BrowserFrame() {
    const double now = NowSeconds();
    const double dt = std::min(now - game->last, double(engine::Time::kMaxFrameStep));
    game->last = now;
    RunFrame(dt);
}

engine::WindowOptions PageWindow() {
    engine::WindowOptions options;
    options.title = "Mini Golf";
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    if (width >= 1.0 && height >= 1.0) {
        options.width = static_cast<int>(width);
        options.height = static_cast<int>(height);
    }
    // The canvas follows the page: the browser window, a phone turned.
    options.resizable = true;
    options.fitToDisplay = false;
    return options;
}

// Links open in tabs of the browser, the game's own pages among them.
void InstallWebServices(engine::World& world) {
    auto opener = std::make_shared<engine::web::WebUrlOpener>(engine::DefaultContentRoot());
    if (const auto* desktop = world.services().Get<engine::UrlOpener>())
        opener->CopyLocalPages(*desktop);
    world.services().Set<engine::UrlOpener>(opener);
}

void StartGame(const std::string& storageProblem) {
    WebGame& g = *game;
    g.storageAt = NowSeconds();
    try {
        g.session =
            std::make_unique<WindowSession>(g.commandLine, PageWindow(), InstallWebServices);
        engine::World& world = g.session->world();
        if (!storageProblem.empty()) engine::DebugLog("storage: " + storageProblem);
        g.failures = world.services().Get<engine::StorageFailures>();
        g.folder =
            std::make_unique<engine::web::PersistentFolder>(g.session->runtime().dataFolder());
    } catch (const engine::ContentError& e) {
        Fail(std::string("bad content: ") + e.what());
        return;
    } catch (const std::exception& e) {
        Fail(e.what());
        return;
    }
    g.sceneAt = g.last = NowSeconds();
    emscripten_set_main_loop(BrowserFrame, 0, 0);
}

}  // namespace

int RunWindow(const CommandLine& cl) {
    game = new WebGame{};
    game->mainAt = NowSeconds();
    game->commandLine = cl;
    // Every log line goes to the browser's console too.
    game->commandLine.verbose = true;
    const auto folder = engine::ResolveDataFolder(cl.dataDir);
    if (!folder) throw std::runtime_error("no data folder");
    engine::web::PersistentFolder::Load(*folder, StartGame);
    // The browser calls the frames from here on.
    return kExitOk;
}

}  // namespace app

extern "C" {

// The headless run's report of the world as it stands, as JSON text:
// {"inspect": ["Ball", ...], "dumpTree": true}. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* minigolf_report(const char* optionsJson) {
    using app::game;
    if (!game || !game->session) return "null";
    std::vector<std::string> inspect;
    app::ReportExtras extras;
    try {
        const engine::Json options = engine::Json::parse(optionsJson ? optionsJson : "{}");
        if (options.contains("inspect"))
            inspect = options["inspect"].get<std::vector<std::string>>();
        extras.objects = options.value("dumpTree", false);
        if (const engine::InputScript* script = game->session->runtime().inputScript())
            extras.missedTargets = &script->missedTargets();
        game->report = app::BuildReport(game->session->world(), inspect, extras).dump();
    } catch (const std::exception& e) {
        game->report = engine::Json{{"error", e.what()}}.dump();
    }
    return game->report.c_str();
}

// The work of each frame in milliseconds, in a ring of the last 4096: frame i (counted
// from the first, `*count` in all) is at i % 4096.
EMSCRIPTEN_KEEPALIVE const float* minigolf_frame_times(int* count) {
    using app::game;
    *count = game ? static_cast<int>(game->frameCount) : 0;
    return game ? game->frameTimes.data() : nullptr;
}

// How many sounds the game has made (not read from the cache) so far.
EMSCRIPTEN_KEEPALIVE int minigolf_sounds_made() {
    using app::game;
    // The bank is the game's from its first frame on; nothing is made before that.
    return game && game->sounds ? static_cast<int>(game->sounds->SynthesisedCount()) : 0;
}

// Whatever the game has written is in the browser's storage.
EMSCRIPTEN_KEEPALIVE int minigolf_storage_settled() {
    using app::game;
    return game && game->folder && game->folder->Settled() ? 1 : 0;
}

// The page was hidden (another tab, a phone locked): the game hears it now, while it is
// still running, rather than at the next animation frame, which a hidden page never gets.
EMSCRIPTEN_KEEPALIVE void minigolf_page_hidden() {
    using app::game;
    if (game && game->session && game->started) app::RunFrame(0.0);
}

}  // extern "C"
