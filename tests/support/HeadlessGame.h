#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/InputScript.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/support/EnvGuard.h"
#include "engine/platform/support/TempFolder.h"
#include "game/play/ShotPlay.h"

namespace engine {
class AudioSystem;
class Camera;
class Preferences;
}  // namespace engine

namespace game {
class Ball;
class DataManager;
class GameControl;
class HoyoColliderController;
class TouchBall;
}  // namespace game

namespace scenario {

// The whole game headless, as a player's machine runs it: the real content, a fresh data
// folder, the virtual clock and a scripted pointer. Every helper runs whole frames of 1/60 s;
// pointer events go through the input script, fed in the middle of the next frame.
// The fixture scenes of tests/fixtures/scenes (or a folder of the test's own) load beside
// the real ones.
// One game at a time: the game's single instances are per process.
class HeadlessGame {
  public:
    // Whose career the data folder starts with. Most tests play a hole and want it at once,
    // so they start as a new player who has closed the first tutorial (the only thing a new
    // player meets before the first shot); NewPlayer starts from no save at all.
    enum class Career { TutorialSeen, NewPlayer };
    // What the run starts from, besides the career.
    struct Setup {
        Career career = Career::TutorialSeen;
        // Writes the data folder's files in place of the career's save: the run then starts
        // from those alone.
        std::function<void(const std::filesystem::path& dataFolder)> prepareData = nullptr;
        // Integer preferences written before the first scene wakes.
        std::vector<std::pair<std::string, int>> preferences = {};
        int screenWidth = 540;
        int screenHeight = 960;
        // The local date and time the run starts at, as --clock sets it.
        std::optional<engine::DateTime> clock = std::nullopt;
        std::uint64_t seed = 1;  // as --seed sets it
        // Where scenes that content does not hold are found; empty: the fixture scenes.
        std::filesystem::path sceneFolder = {};
    };

    explicit HeadlessGame(Career career = Career::TutorialSeen);
    explicit HeadlessGame(const Setup& setup);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads the scene; the clock starts at 0.
    void Start(const std::string& scene);
    // Loads the scene with its winning input from tests/holes (made by tools/shot_search)
    // playing from the start.
    void StartWithHoleInput(const std::string& scene);

    app::Runtime& runtime() { return *runtime_; }
    engine::World& world();
    const std::filesystem::path& dataFolder() const { return data_.Path(); }
    double now() const;  // real seconds run
    std::string sceneName() const;

    void Frame();
    void Frames(int count);
    // Whole frames covering `seconds`.
    void Wait(double seconds);
    // Runs frames until `done` holds after a frame; false when it did not within `maxSeconds`.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    // One frame each, with the pointer event at that screen point.
    void Down(engine::Vec2 screen);
    void Move(engine::Vec2 screen);
    void Up(engine::Vec2 screen);
    // Lets go where the pointer is.
    void Up();
    // One frame in which a keyboard key goes down or up, as the window feeds it.
    void Key(engine::Button button, bool down);
    // The key down, then up, one frame each.
    void PressKey(engine::Button button);
    // One frame in which Esc goes down.
    void Escape();
    struct Pointer {
        engine::InputScript::Action action;  // Down, Move or Up
        engine::Vec2 screen;
    };
    // One frame with all these pointer events fed in it, in order, as a frame late by their
    // whole span brings them.
    void InOneFrame(const std::vector<Pointer>& events);
    // One frame each, with the pointer going down or up on the centre of the UI element named
    // by `target`, looked up as Tap does; throws, failing the test, when it is not there.
    void Press(const std::string& target);
    void Release(const std::string& target);
    // Taps the UI element named by `target` ("A/B/Name": ancestors in that order, at any
    // depth) as a scripted tap does: the press on its centre, looked up on the next frame,
    // and the release there on the frame after. Throws, failing the test, when no such
    // element took the tap; TryTap returns false instead.
    void Tap(const std::string& target);
    bool TryTap(const std::string& target);
    // Down at a screen point, and up there on the next frame.
    void TapAt(engine::Vec2 screen);
    // Every target of Tap or TryTap that was not there, in order.
    const std::vector<engine::InputScript::Miss>& missedTargets() const { return missed_; }
    // The world point under the screen's centre.
    engine::Vec2 CameraCentre() const;
    // The screen point of a world point, by the main camera as the next frame reads it.
    engine::Vec2 ScreenOf(engine::Vec2 world) const;
    // Presses at the world point under the screen's centre, moves by `worldDrag` in three
    // steps (one frame each) and, with `release`, lets go on the next frame.
    void Drag(engine::Vec2 worldDrag, bool release = true);
    // The drag that flies the ball at `angleDeg` (0 to the right, 90 up) with the effective
    // drag `effective` (world length / 1.5).
    void Shoot(float angleDeg, float effective);
    static engine::Vec2 DragFor(float angleDeg, float effective);

    // The gravity of the running scene.
    engine::Vec2 Gravity();
    // The effective drag that flies the ball from where it lies at `angleDeg` through `target`,
    // by the ballistic path (the ball's mass, the push force and the scene's gravity).
    float EffectiveToPass(engine::Vec2 target, float angleDeg);
    // Puts the ball there at a standstill, as if a shot had carried it.
    void Place(engine::Vec2 position);

    // How the game's shot play sees the running scene.
    game::ShotPlay shots();
    // The ball may start a drag: released, no shot under way, grounded and still.
    bool ShotPossible();
    bool WaitShotPossible(double maxSeconds = 10.0);
    // After a release: waits for the hit (if it is still to come) and then for the ball to be
    // ready again, holed or out of balls, or for the scene to go; false when none of these came
    // within `maxSeconds`.
    bool WaitShotOver(double maxSeconds = 20.0);

    game::Ball& ball();
    engine::Vec2 BallPosition();
    float BallSpeed();
    game::TouchBall& touch();
    game::HoyoColliderController& hole();
    game::GameControl& level();
    game::DataManager& store();
    engine::Camera& camera() const;
    engine::AudioSystem& audio();
    engine::Preferences& preferences();
    // An active object by name or path; fails the test when missing.
    engine::GameObject& Object(const std::string& nameOrPath);
    // An object by name or "Root/Child/..." path, active or not; nullptr when missing.
    engine::GameObject* FindAny(const std::string& path);
    // As FindAny; fails the test when missing.
    engine::GameObject& AnyObject(const std::string& path);
    // Destroys the object AnyObject finds, as World::Destroy does.
    void Destroy(const std::string& path);
    template <typename T>
    T& Component(const std::string& path) {
        T* c = AnyObject(path).GetComponent<T>();
        if (!c) throw std::runtime_error(path + " has no such component");
        return *c;
    }
    // The one live instance of a component type; fails the test when there is none.
    template <typename T>
    T& Only() {
        T* c = world().FindObjectOfType<T>();
        if (!c) throw std::runtime_error("no live instance of the type");
        return *c;
    }
    // Which of the children `from` to `to` of an object are switched on themselves.
    std::vector<bool> ChildrenActive(const std::string& path, int from, int to);
    // The screen point at the centre of a UI object, active or not.
    engine::Vec2 Centre(const std::string& path);

    // Whether the debug log holds this line exactly.
    bool Logged(const std::string& line) const;

  private:
    static inline int alive_ = 0;
    void Schedule(engine::InputScript::Event event);
    void Schedule(std::vector<engine::InputScript::Event> events);
    void Target(engine::InputScript::Action action, const std::string& target);

    testing_support::TempFolder data_;
    testing_support::EnvGuard env_;
    std::unique_ptr<app::Runtime> runtime_;
    std::vector<engine::InputScript::Event> events_;
    std::vector<engine::InputScript::Miss> missed_;
};

}  // namespace scenario
