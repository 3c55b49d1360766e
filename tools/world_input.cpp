// world_input: joins the winning inputs of a world's holes (tests/holes/NAME.json) into one
// input that plays the world from its first hole, each hole's events shifted to the moment
// its scene loads, and prints it. The game runs headless to find those moments, so the
// result replays exactly: `build/tools/world_input Nivel1.1 Nivel1.2 Nivel1.3 >
// tests/worlds/1.json`.
//
// A scene given as SCENE=FILE takes its events from FILE instead, so taps on menus and panels
// can come before, between and after the holes; the run starts in the first scene named, and
// a scene named again is the next time it loads: `world_input MenuPrincipal=menu.json
// Nivel1.1 Nivel1.2 Nivel1.3=end.json MenuPrincipal=again.json`. FILE may be a list,
// FILE,FILE, whose events are played together. `--career SCENE` starts from the career that
// SCENE's store is preset with (a fixture scene; MINIGOLF_SCENE_PATH finds it), as a save
// file a test can write the same way.

#include <unistd.h>

#include <algorithm>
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
#include "engine/input/Input.h"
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

// One part of the input: the events of its files, timed from the moment its scene loads.
struct Segment {
    std::string scene;
    std::vector<fs::path> files;
};

app::CommandLine Headless(const fs::path& data) {
    app::CommandLine cl;
    cl.headless = true;
    cl.dataDir = data;
    return cl;
}

// Writes the save file of the career `scene` presets into `data`: a fresh store writes its
// values when it finds no file.
void WriteCareer(const std::string& scene, const fs::path& data) {
    if (scene.empty()) return;
    app::Runtime runtime(Headless(data));
    runtime.Start(scene);
    runtime.Frame(engine::Time::kHeadlessFrameStep);
}

// Plays `events` from `first` until `scene` loads after `after` seconds; the real time at its
// load, or a negative number when it never came.
double LoadTimeOf(const std::string& career, const std::string& first, const Events& events,
                  const std::string& scene, double after) {
    TempFolder data;
    WriteCareer(career, data.path);
    app::Runtime runtime(Headless(data.path));
    runtime.SetInputScript(engine::InputScript(events));
    runtime.Start(first);
    std::string before = first;
    const double end = after + kMaxSecondsPerHole;
    while (runtime.world().time().realTime < end) {
        runtime.Frame(engine::Time::kHeadlessFrameStep);
        const std::string& now = runtime.world().activeSceneName();
        const double t = runtime.world().time().realTime;
        if (now == scene && now != before && t > after) return t;
        before = now;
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
        case engine::InputScript::Action::KeyDown:
            return "keydown";
        case engine::InputScript::Action::KeyUp:
            return "keyup";
        case engine::InputScript::Action::Focus:
            return "focus";
        case engine::InputScript::Action::Aim:
            return "aim";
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

int Run(const std::string& career, const std::vector<Segment>& segments) {
    Events all;
    double start = 0.0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            start = LoadTimeOf(career, segments[0].scene, all, segments[i].scene, start);
            if (start < 0) {
                std::cerr << "world_input: " << segments[i].scene << " never loaded after "
                          << segments[i - 1].scene << "'s input\n";
                return 1;
            }
        }
        Events part;
        for (const fs::path& file : segments[i].files) {
            const engine::InputScript events = engine::InputScript::Load(file);
            part.insert(part.end(), events.events().begin(), events.events().end());
        }
        std::stable_sort(part.begin(), part.end(),
                         [](const auto& x, const auto& y) { return x.t < y.t; });
        for (engine::InputScript::Event e : part) {
            e.t += start;
            all.push_back(e);
        }
    }
    std::cout << "[\n";
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& e = all[i];
        std::cout << "  {\"action\":\"" << ActionName(e.action) << "\",\"t\":" << Number(e.t, 5);
        const bool key = e.action == engine::InputScript::Action::KeyDown ||
                         e.action == engine::InputScript::Action::KeyUp;
        if (key) {
            // An event without a button is Esc.
            const std::string name = e.key ? std::string(engine::ButtonName(*e.key)) : "escape";
            std::cout << ",\"key\":" << nlohmann::json(name).dump();
        } else if (e.action == engine::InputScript::Action::Focus) {
            std::cout << ",\"focused\":" << (e.focused ? "true" : "false");
        } else if (e.action == engine::InputScript::Action::Aim) {
            if (e.aim.stick)
                std::cout << ",\"stick\":[" << Number(e.aim.stick->x, 5) << ","
                          << Number(e.aim.stick->y, 5) << "]";
            if (e.aim.power) std::cout << ",\"power\":" << Number(*e.aim.power, 5);
        } else if (e.target.empty()) {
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
    std::vector<std::string> args;
    std::string career;
    fs::path holes = fs::path(MINIGOLF_SOURCE_ROOT) / "tests" / "holes";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--holes" && i + 1 < argc) {
            holes = argv[++i];
        } else if (arg == "--career" && i + 1 < argc) {
            career = argv[++i];
        } else if (arg.starts_with("-")) {
            std::cerr
                << "usage: world_input [--holes DIR] [--career SCENE] SCENE[=FILE[,FILE]]...\n";
            return 2;
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) {
        std::cerr << "usage: world_input [--holes DIR] [--career SCENE] SCENE[=FILE[,FILE]]...\n";
        return 2;
    }
    std::vector<Segment> segments;
    for (const std::string& arg : args) {
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            segments.push_back({arg, {holes / (arg + ".json")}});
            continue;
        }
        Segment segment{arg.substr(0, eq), {}};
        std::string files = arg.substr(eq + 1);
        for (std::size_t from = 0; from <= files.size();) {
            const auto comma = std::min(files.find(',', from), files.size());
            segment.files.emplace_back(files.substr(from, comma - from));
            from = comma + 1;
        }
        segments.push_back(std::move(segment));
    }
    try {
        return Run(career, segments);
    } catch (const std::exception& e) {
        std::cerr << "world_input: " << e.what() << '\n';
        return 1;
    }
}
