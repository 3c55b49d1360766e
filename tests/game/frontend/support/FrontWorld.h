#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/support/EnvGuard.h"
#include "engine/platform/support/TempFolder.h"
#include "engine/ui/UILayout.h"
#include "game/frontend/support/Careers.h"

namespace frontend_test {

// The game as a headless run plays it: every type registered, every service installed, a
// fresh data folder, and the fixture scenes of the tests findable beside the real ones.
// Frames are 1/60 s of real time; pointer events queued with Down, Move and Up belong to
// the next frame.
class FrontWorld {
  public:
    struct Options {
        // Written to the preferences before the first scene wakes; nullopt writes nothing.
        std::optional<int> musicaActivada = std::nullopt;
        int screenWidth = 540;
        int screenHeight = 960;
        // A hole plays at once: the career starts past the first tutorial. False starts with
        // no save at all, as a new player.
        bool firstTutorialSeen = true;
        // Runs on the empty data folder before the first scene wakes, to place a save file of
        // its own; the career then starts from that alone.
        std::function<void(const std::filesystem::path&)> prepareData = nullptr;
        // The local date and time the run starts at, as --clock sets it.
        std::optional<engine::DateTime> clock = std::nullopt;
        // Integer preferences written before the first scene wakes.
        std::vector<std::pair<std::string, int>> intPreferences = {};
    };

    explicit FrontWorld(const std::string& scene) : FrontWorld(scene, Options{}) {}
    FrontWorld(const std::string& scene, Options options) {
        env_.Set("MINIGOLF_SCENE_PATH",
                 (std::filesystem::path(MINIGOLF_SOURCE_ROOT) / "tests/fixtures/scenes").string());
        app::CommandLine cl;
        cl.headless = true;
        cl.dataDir = data_.Path();
        cl.screenWidth = options.screenWidth;
        cl.screenHeight = options.screenHeight;
        cl.clock = options.clock;
        if (options.prepareData)
            options.prepareData(data_.Path());
        else if (options.firstTutorialSeen)
            WriteTutorialSeenSave(data_.Path());
        runtime_ = std::make_unique<app::Runtime>(cl);
        if (options.musicaActivada) {
            if (auto* prefs = world().services().Get<engine::Preferences>())
                prefs->SetInt("musicaActivada", *options.musicaActivada);
        }
        if (auto* prefs = world().services().Get<engine::Preferences>()) {
            for (const auto& [key, value] : options.intPreferences)
                prefs->SetInt(key, value);
        }
        runtime_->Start(scene);
    }

    engine::World& world() { return runtime_->world(); }
    const std::filesystem::path& dataFolder() const { return data_.Path(); }
    app::Runtime& runtime() { return *runtime_; }
    engine::AudioSystem& audio() { return *world().services().Get<engine::AudioSystem>(); }

    void Frame() {
        const double dt = engine::Time::kHeadlessFrameStep;
        runtime_->StartInput(dt);
        for (const Event& e : queued_) {
            if (e.kind == Event::Kind::Down) runtime_->input().PointerDown(e.at);
            if (e.kind == Event::Kind::Move) runtime_->input().PointerMove(e.at);
            if (e.kind == Event::Kind::Up) runtime_->input().PointerUp(e.at);
        }
        queued_.clear();
        runtime_->Step(dt);
        runtime_->EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Frames until `done` holds after one; false when it did not within `maxSeconds`.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0 + 0.5); ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }

    void Down(engine::Vec2 at) { queued_.push_back({Event::Kind::Down, at}); }
    void Move(engine::Vec2 at) { queued_.push_back({Event::Kind::Move, at}); }
    void Up(engine::Vec2 at) { queued_.push_back({Event::Kind::Up, at}); }

    // Pointer down on the centre of a UI object, one frame; then up there, one frame.
    void Press(const std::string& path) {
        Down(Centre(path));
        Frame();
    }
    void Release(const std::string& path) {
        Up(Centre(path));
        Frame();
    }
    void Tap(const std::string& path) {
        Press(path);
        Release(path);
    }

    // The screen point (pixels, origin top-left) at the centre of a UI object.
    engine::Vec2 Centre(const std::string& path) {
        auto frame = engine::ComputeFrame(Get(path), world().screen());
        if (!frame) throw std::runtime_error(path + " is not under a canvas");
        return frame->ScreenCenter();
    }

    // An object by name or "Name/Child/..." path from any object, active or not.
    engine::GameObject* FindAny(const std::string& path) {
        const auto slash = path.find('/');
        const std::string head = path.substr(0, slash);
        for (const auto& o : world().objects()) {
            if (o->destroyed() || o->name() != head) continue;
            if (slash == std::string::npos) return o.get();
            if (engine::GameObject* found = o->FindChild(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }
    engine::GameObject& Get(const std::string& path) {
        engine::GameObject* o = FindAny(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    void Destroy(const std::string& path) { world().Destroy(Get(path)); }
    template <typename T>
    T& Component(const std::string& path) {
        T* c = Get(path).GetComponent<T>();
        if (!c) throw std::runtime_error(path + " has no such component");
        return *c;
    }
    template <typename T>
    T& Only() {
        T* c = world().FindObjectOfType<T>();
        if (!c) throw std::runtime_error("no live instance of the type");
        return *c;
    }

    // Which of the children `from` to `to` of an object are switched on themselves.
    std::vector<bool> ChildrenActive(const std::string& path, int from, int to) {
        std::vector<bool> active;
        engine::GameObject& parent = Get(path);
        for (int i = from; i <= to; ++i) {
            engine::GameObject* c = parent.child(static_cast<std::size_t>(i));
            active.push_back(c && c->activeSelf());
        }
        return active;
    }

  private:
    struct Event {
        enum class Kind { Down, Move, Up };
        Kind kind;
        engine::Vec2 at;
    };

    testing_support::TempFolder data_;
    testing_support::EnvGuard env_;
    std::unique_ptr<app::Runtime> runtime_;
    std::vector<Event> queued_;
};

}  // namespace frontend_test
