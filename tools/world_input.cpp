// world_input: joins the winning inputs of a world's holes (tests/holes/NAME.json) into one
// input that plays the world from its first hole, each hole's events shifted to the moment
// its scene loads, and prints it. The game runs headless to find those moments, so the
// result replays exactly: `build/tools/world_input Nivel1.1 Nivel1.2 Nivel1.3 >
// tests/worlds/1.json`.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/content/ContentError.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"

namespace {

namespace fs = std::filesystem;
using Events = std::vector<engine::InputScript::Event>;

constexpr double kMaxSecondsPerHole = 60.0;

struct TempFolder {
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/world_input-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Plays `events` from `first` until `scene` is loaded; the real time at its load, or a
// negative number when it never came.
double LoadTimeOf(const std::string& first, const Events& events, const std::string& scene) {
    TempFolder data;
    app::CommandLine cl;
    cl.headless = true;
    cl.dataDir = data.path;
    app::Runtime runtime(cl);
    runtime.SetInputScript(engine::InputScript(events));
    runtime.Start(first);
    const double end = runtime.world().time().realTime + kMaxSecondsPerHole;
    while (runtime.world().time().realTime < end) {
        runtime.Frame(engine::Time::kHeadlessFrameStep);
        if (runtime.world().activeSceneName() == scene) return runtime.world().time().realTime;
    }
    return -1.0;
}

const char* ActionName(engine::InputScript::Action action) {
    switch (action) {
        case engine::InputScript::Action::Down:
            return "down";
        case engine::InputScript::Action::Move:
            return "move";
        case engine::InputScript::Action::Up:
            return "up";
        case engine::InputScript::Action::Tap:
            return "tap";
    }
    return "move";
}

// A number as the input files write it: at most `decimals` decimals, no trailing zeros.
std::string Number(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string out = text;
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

int Run(const std::vector<std::string>& scenes, const fs::path& holes) {
    Events all;
    double start = 0.0;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (i > 0) {
            start = LoadTimeOf(scenes[0], all, scenes[i]);
            if (start < 0) {
                std::cerr << "world_input: " << scenes[i] << " never loaded after " << scenes[i - 1]
                          << "'s input\n";
                return 1;
            }
        }
        const engine::InputScript hole = engine::InputScript::Load(holes / (scenes[i] + ".json"));
        for (engine::InputScript::Event e : hole.events()) {
            e.t += start;
            all.push_back(e);
        }
    }
    std::cout << "[\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& e = all[i];
        std::cout << "  {\"action\":\"" << ActionName(e.action) << "\",\"t\":" << Number(e.t, 5);
        if (e.target.empty()) {
            std::cout << ",\"x\":" << Number(e.position.x, 2)
                      << ",\"y\":" << Number(e.position.y, 2);
        } else {
            std::cout << ",\"target\":" << nlohmann::json(e.target).dump();
        }
        std::cout << (i + 1 < all.size() ? "},\n" : "}\n");
    }
    std::cout << "]\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> scenes;
    fs::path holes = fs::path(MINIGOLF_SOURCE_ROOT) / "tests" / "holes";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--holes" && i + 1 < argc) {
            holes = argv[++i];
        } else if (arg.starts_with("-")) {
            std::cerr << "usage: world_input [--holes DIR] SCENE...\n";
            return 2;
        } else {
            scenes.push_back(arg);
        }
    }
    if (scenes.empty()) {
        std::cerr << "usage: world_input [--holes DIR] SCENE...\n";
        return 2;
    }
    try {
        return Run(scenes, holes);
    } catch (const std::exception& e) {
        std::cerr << "world_input: " << e.what() << '\n';
        return 1;
    }
}
