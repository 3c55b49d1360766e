// world_input: joins the winning inputs of a world's holes (tests/holes/NAME.json) into one
// input that plays the world from its first hole, each hole's events shifted to the moment
// its scene loads, and prints it. The game runs headless to find those moments, so the
// result replays exactly: `build/tools/world_input Nivel1.1 Nivel1.2 Nivel1.3 >
// tests/worlds/1.json`.
//
// A scene given as SCENE=FILE takes its events from FILE instead, so taps on menus and panels
// can come before, between and after the holes; the run starts in the first scene named, and
// a scene named again is the next time it loads: `world_input MenuPrincipal=menu.json
// Nivel1.1 Nivel1.2 Nivel1.3=-,end.json MenuPrincipal=again.json`. FILE may be a list,
// FILE,FILE, whose events are played together; "-" in it is the hole's own input. A tap on a
// named element waits, if it must, until that element has been on screen for a moment, so an
// end-of-hole file need not know how long the hole takes. `--career SCENE` starts from the
// career that SCENE's store is preset with (a fixture scene; MINIGOLF_SCENE_PATH finds it), as
// a save file a test can write the same way.
//
// `--search` finds each hole's input instead of reading it: shot_search (beside this program)
// searches the hole with the save file the run has written by the time the hole loads, so a
// career that has levelled up on the way plays shots of its own power. `--scores FILE` writes
// the score each hole's input gives, {"holes": [{"scene", "score", "shots"}]}, for a test to
// check the run against.
//
// `--every-world FILE[,FILE]` stands, where it is among the scenes, for every world of the
// world table (content/settings/worlds.json) in order: each hole with its own input, and each
// world's last hole with "-,FILE" (its own input, then FILE's taps on the world's end).

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/Runtime.h"
#include "engine/content/ContentError.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ChildProcess.h"
#include "engine/ui/UITarget.h"
#include "game/state/WorldTable.h"

namespace {

namespace fs = std::filesystem;
using Events = std::vector<engine::InputScript::Event>;

constexpr double kMaxSecondsPerHole = 60.0;
// How long a named element is on screen before a tap that had to wait for it reaches it:
// panels slide and fade in, and their buttons only answer once they are fully shown.
constexpr double kTapSettle = 1.0;
constexpr const char* kOwnInput = "-";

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

struct Options {
    std::string career;  // a fixture scene whose store presets the starting career
    fs::path holes;      // where the holes' own inputs are
    bool search = false;
    std::optional<fs::path> scores;
    fs::path searcher;  // shot_search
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

// Plays `events` from the start of the run, after `after` seconds, until `done` says so or
// a hole's worth of time has gone by; the real time it said so, or nullopt.
std::optional<double> PlayUntil(const Options& o, const std::string& first, const Events& events,
                                double after, const std::function<bool(app::Runtime&)>& done) {
    TempFolder data;
    WriteCareer(o.career, data.path);
    app::Runtime runtime(Headless(data.path));
    runtime.SetInputScript(engine::InputScript(events));
    runtime.Start(first);
    const double end = after + kMaxSecondsPerHole;
    while (runtime.world().time().realTime < end) {
        runtime.Frame(engine::Time::kHeadlessFrameStep);
        const double t = runtime.world().time().realTime;
        if (t > after && done(runtime)) return t;
    }
    return std::nullopt;
}

// The real time `scene` loads after `after` seconds; its save file, as the run has it then,
// is copied to `save` (removed when the run has none).
std::optional<double> LoadTimeOf(const Options& o, const std::string& first, const Events& events,
                                 const std::string& scene, double after, const fs::path& save) {
    std::string before = first;
    return PlayUntil(o, first, events, after, [&](app::Runtime& runtime) {
        const std::string now = runtime.world().activeSceneName();
        const bool loaded = now == scene && now != before;
        before = now;
        if (!loaded) return false;
        std::error_code ec;
        fs::remove(save, ec);
        const fs::path file = runtime.dataFolder() / "save.dat";
        if (fs::exists(file)) fs::copy_file(file, save);
        return true;
    });
}

// The first time after `after` that a tap on `target` would reach an element.
std::optional<double> ShownAt(const Options& o, const std::string& first, const Events& events,
                              const std::string& target, double after) {
    return PlayUntil(o, first, events, after, [&](app::Runtime& runtime) {
        return engine::FindUITarget(runtime.world(), target).has_value();
    });
}

// Runs shot_search on `scene` with the career in `save` (when there is one); its input goes
// to `input` and its score file to `expect`. No shell: the arguments go as they are.
void Search(const Options& o, const std::string& scene, const fs::path& save, const fs::path& input,
            const fs::path& expect) {
    std::vector<std::string> args{o.searcher.string(), scene, "--expect", expect.string()};
    if (fs::exists(save)) {
        args.push_back("--career");
        args.push_back(save.string());
    }
    const engine::StartedProgram search = engine::StartProgram(args, {.out = input.string()});
    if (search.error != 0) throw std::runtime_error("cannot start " + o.searcher.string());
    const int status = engine::WaitForProgram(search.pid).value_or(-1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("shot_search found no way to play " + scene);
}

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// A hole's own input: searched as the career in `save` plays it, or the one in the holes
// folder. Its score goes to `scores`.
Events HoleInput(const Options& o, const std::string& scene, const fs::path& save,
                 nlohmann::json& scores) {
    fs::path input = o.holes / (scene + ".json");
    fs::path expect = o.holes / (scene + ".expect.json");
    TempFolder found;
    if (o.search) {
        input = found.path / "input.json";
        expect = found.path / "expect.json";
        std::cerr << "world_input: searching " << scene << '\n';
        Search(o, scene, save, input, expect);
    }
    if (fs::exists(expect)) {
        const nlohmann::json e = ReadJson(expect);
        scores.push_back({{"scene", scene}, {"score", e.at("score")}, {"shots", e.at("shots")}});
    }
    return engine::InputScript::Load(input).events();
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

void Print(const Events& all) {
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
}

int Run(const Options& o, const std::vector<Segment>& segments) {
    const std::string& first = segments[0].scene;
    Events all;
    nlohmann::json scores = nlohmann::json::array();
    double start = 0.0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& segment = segments[i];
        TempFolder scratch;
        const fs::path save = scratch.path / "save.dat";
        if (i > 0) {
            const auto loaded = LoadTimeOf(o, first, all, segment.scene, start, save);
            if (!loaded) {
                std::cerr << "world_input: " << segment.scene << " never loaded after "
                          << segments[i - 1].scene << "'s input\n";
                return 1;
            }
            start = *loaded;
        } else if (o.search && !o.career.empty()) {
            WriteCareer(o.career, scratch.path);
        }
        Events part;
        for (const fs::path& file : segment.files) {
            const Events events = file == kOwnInput ? HoleInput(o, segment.scene, save, scores)
                                                    : engine::InputScript::Load(file).events();
            part.insert(part.end(), events.begin(), events.end());
        }
        std::stable_sort(part.begin(), part.end(),
                         [](const auto& x, const auto& y) { return x.t < y.t; });
        // A tap that has to wait for its element holds back the rest of its part with it.
        double delay = 0.0;
        for (engine::InputScript::Event e : part) {
            e.t += start + delay;
            if (e.action == engine::InputScript::Action::Tap && !e.target.empty()) {
                const double after = all.empty() ? start : std::max(start, all.back().t);
                const auto shown = ShownAt(o, first, all, e.target, after);
                if (!shown) {
                    std::cerr << "world_input: " << e.target << " never came on screen in "
                              << segment.scene << '\n';
                    return 1;
                }
                // Already there at its time: as the file has it.
                const double ready = *shown + kTapSettle;
                if (*shown > e.t) {
                    delay += ready - e.t;
                    e.t = ready;
                }
            }
            all.push_back(e);
        }
    }
    Print(all);
    if (o.scores) {
        std::ofstream out(*o.scores);
        out << nlohmann::json{{"holes", scores}}.dump(2) << '\n';
        if (!out) {
            std::cerr << "world_input: cannot write " << o.scores->string() << '\n';
            return 1;
        }
    }
    return 0;
}

constexpr const char* kUsage =
    "usage: world_input [--holes DIR] [--career SCENE] [--search] [--scores FILE]\n"
    "                   (SCENE[=FILE[,FILE]] | --every-world FILE[,FILE])...\n";

// The scenes of every world of the table, as SCENE arguments; the last hole of each plays its
// own input and then `end`.
std::vector<std::string> EveryWorld(const std::string& end) {
    std::string error;
    const auto table = game::LoadWorldTable(game::WorldTable::DefaultFile(), &error);
    if (!table) throw std::runtime_error(error);
    std::vector<std::string> scenes;
    for (const game::WorldRow& row : table->worlds) {
        for (std::size_t h = 0; h + 1 < row.scenes.size(); ++h)
            scenes.push_back(row.scenes[h]);
        scenes.push_back(row.scenes.back() + "=" + kOwnInput + "," + end);
    }
    return scenes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    Options o;
    o.holes = fs::path(MINIGOLF_SOURCE_ROOT) / "tests" / "holes";
    std::error_code ec;
    o.searcher = fs::read_symlink("/proc/self/exe", ec).parent_path() / "shot_search";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--holes" && i + 1 < argc) {
            o.holes = argv[++i];
        } else if (arg == "--career" && i + 1 < argc) {
            o.career = argv[++i];
        } else if (arg == "--scores" && i + 1 < argc) {
            o.scores = argv[++i];
        } else if (arg == "--search") {
            o.search = true;
        } else if (arg == "--every-world" && i + 1 < argc) {
            try {
                for (std::string& scene : EveryWorld(argv[++i]))
                    args.push_back(std::move(scene));
            } catch (const std::exception& e) {
                std::cerr << "world_input: " << e.what() << '\n';
                return 1;
            }
        } else if (arg.starts_with("-")) {
            std::cerr << kUsage;
            return 2;
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::vector<Segment> segments;
    for (const std::string& arg : args) {
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            segments.push_back({arg, {kOwnInput}});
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
        return Run(o, segments);
    } catch (const std::exception& e) {
        std::cerr << "world_input: " << e.what() << '\n';
        return 1;
    }
}
