/*
 * Drives one app::Runtime in fixed frame steps, so a test can play a scene and read its state
 * between frames. Pointer helpers end in Schedule, which stamps events for the coming frame, gives
 * the runtime a new script and runs that frame; keys and Esc go straight into the input instead.
 * Shot helpers get their drags from game::ShotPlay and send them the same way. Lookups that return
 * a reference search the world on each call and throw when nothing is found, so scene objects can
 * be asked for only after a scene has started.
 */
#include "support/HeadlessGame.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UILayout.h"
#include "game/level/GameControl.h"
#include "game/play/Ball.h"
#include "game/play/HoleAndLimits.h"
#include "game/play/TouchBall.h"
#include "game/state/DataManager.h"
#include "support/Careers.h"

namespace scenario {

using engine::InputScript;
using engine::Vec2;

namespace {

constexpr double kDt = engine::Time::kHeadlessFrameStep;

app::CommandLine HeadlessCommandLine(const std::filesystem::path& dataDir,
                                     const HeadlessGame::Setup& setup) {
    app::CommandLine cl;
    cl.headless = true;
    cl.dataDir = dataDir;
    cl.screenWidth = setup.screenWidth;
    cl.screenHeight = setup.screenHeight;
    cl.clock = setup.clock;
    cl.seed = setup.seed;
    return cl;
}

// Turns a failed lookup into an exception, which fails the test with `what` in its message instead
// of following a null pointer.
template <typename T>
T& Required(T* found, const char* what) {
    if (!found) throw std::runtime_error(std::string("the scene has no ") + what);
    return *found;
}

}  // namespace

HeadlessGame::HeadlessGame(Career career) : HeadlessGame(Setup{.career = career}) {}

HeadlessGame::HeadlessGame(const Setup& setup) {
    if (alive_ > 0) throw std::logic_error("one headless game at a time");
    ++alive_;
    const std::filesystem::path fixtures =
        std::filesystem::path(MINIGOLF_SOURCE_ROOT) / "tests" / "fixtures" / "scenes";
    env_.Set("MINIGOLF_SCENE_PATH",
             (setup.sceneFolder.empty() ? fixtures : setup.sceneFolder).string());
    // prepareData takes precedence over the career. With NewPlayer and no prepareData the folder
    // is left without a save.
    if (setup.prepareData) {
        setup.prepareData(data_.Path());
    } else if (setup.career == Career::TutorialSeen) {
        testing_support::WriteTutorialSeenSave(data_.Path());
    }
    // The log is shared by the whole process: without this, Logged could find a line from an
    // earlier test.
    engine::Log::Instance().Clear();
    runtime_ = std::make_unique<app::Runtime>(HeadlessCommandLine(data_.Path(), setup));
    for (const auto& [key, value] : setup.preferences)
        preferences().SetInt(key, value);
}

HeadlessGame::~HeadlessGame() {
    // The runtime goes first, while the data folder still exists and before the log is cleared, so
    // that lines it may write on closing do not reach the next test.
    runtime_.reset();
    --alive_;
    engine::Log::Instance().Clear();
}

void HeadlessGame::Start(const std::string& scene) {
    runtime_->Start(scene);
}

// The first pointer helper called after this replaces the hole's script, because Schedule builds a
// new one from its own events only.
void HeadlessGame::StartWithHoleInput(const std::string& scene) {
    runtime_->SetInputScript(InputScript::Load(std::filesystem::path(MINIGOLF_SOURCE_ROOT) /
                                               "tests" / "holes" / (scene + ".json")));
    Start(scene);
}

engine::World& HeadlessGame::world() {
    return runtime_->world();
}

double HeadlessGame::now() const {
    return runtime_->world().time().realTime;
}

std::string HeadlessGame::sceneName() const {
    return runtime_->world().activeSceneName();
}

void HeadlessGame::Frame() {
    runtime_->Frame(kDt);
}

void HeadlessGame::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

void HeadlessGame::Wait(double seconds) {
    // Rounds up; the 1e-9 keeps a quotient that lands just over a whole number from costing one
    // more frame. With frames of 1/60 s, 0.5 s gives 30 frames and 0.51 s, or 30.6 frames, gives
    // 31.
    Frames(static_cast<int>(std::ceil(seconds / kDt - 1e-9)));
}

// The condition is not tested before the first frame, so a state that already holds still costs
// one. A limit of zero runs none and returns false.
bool HeadlessGame::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double until = now() + maxSeconds;
    while (now() < until - 1e-9) {
        Frame();
        if (done()) return true;
    }
    return false;
}

void HeadlessGame::Schedule(InputScript::Event event) {
    Schedule(std::vector<InputScript::Event>{std::move(event)});
}

// Events of one call get the same time and so fall in one frame; the 0.0 that callers pass is
// overwritten. events_ keeps the whole history, and each call hands a copy of it to a new script
// that replaces the last.
void HeadlessGame::Schedule(std::vector<InputScript::Event> events) {
    for (InputScript::Event& event : events) {
        // The middle of the next frame, far from the edges where rounding could move it.
        event.t = now() + kDt * 0.5;
        events_.push_back(std::move(event));
    }
    runtime_->SetInputScript(InputScript(events_));
    Frame();
    // A fresh script feeds only what is still to come, so its misses are all new.
    const auto& missed = runtime_->inputScript()->missedTargets();
    missed_.insert(missed_.end(), missed.begin(), missed.end());
}

void HeadlessGame::Down(Vec2 screen) {
    Schedule({0.0, InputScript::Action::Down, screen});
}

void HeadlessGame::Move(Vec2 screen) {
    Schedule({0.0, InputScript::Action::Move, screen});
}

void HeadlessGame::Up(Vec2 screen) {
    Schedule({0.0, InputScript::Action::Up, screen});
}

// missed_ grows only inside Schedule, so the verdict rests on the frame of the press, not on the
// one that follows.
bool HeadlessGame::TryTap(const std::string& target) {
    const std::size_t before = missed_.size();
    Schedule({0.0, InputScript::Action::Tap, {}, target});
    Frame();  // the release
    return missed_.size() == before;
}

void HeadlessGame::Tap(const std::string& target) {
    if (!TryTap(target)) throw std::runtime_error("Input target not found: " + target);
}

void HeadlessGame::TapAt(Vec2 screen) {
    Down(screen);
    Up(screen);
}

void HeadlessGame::Target(InputScript::Action action, const std::string& target) {
    const std::size_t before = missed_.size();
    Schedule({0.0, action, {}, target});
    if (missed_.size() != before) throw std::runtime_error("Input target not found: " + target);
}

void HeadlessGame::Press(const std::string& target) {
    Target(InputScript::Action::Down, target);
}

void HeadlessGame::Release(const std::string& target) {
    Target(InputScript::Action::Up, target);
}

void HeadlessGame::Key(engine::Button button, bool down) {
    runtime_->StartInput(kDt);
    runtime_->input().SetButton(button, engine::InputDevice::Keyboard, down);
    runtime_->Step(kDt);
    runtime_->EndFrame();
}

void HeadlessGame::PressKey(engine::Button button) {
    Key(button, true);
    Key(button, false);
}

void HeadlessGame::Escape() {
    runtime_->StartInput(kDt);
    runtime_->input().PressEscape();
    runtime_->Step(kDt);
    runtime_->EndFrame();
}

// The whole list is checked before it is scheduled, so a wrong action runs no frame. Tap is
// refused because its release needs a second frame. An empty list still runs one.
void HeadlessGame::InOneFrame(const std::vector<Pointer>& events) {
    std::vector<InputScript::Event> scripted;
    for (const Pointer& e : events) {
        if (e.action != InputScript::Action::Down && e.action != InputScript::Action::Move &&
            e.action != InputScript::Action::Up)
            throw std::logic_error("InOneFrame takes pointer downs, moves and ups");
        scripted.push_back({0.0, e.action, e.screen});
    }
    Schedule(std::move(scripted));
}

void HeadlessGame::Up() {
    Up(runtime_->input().pointer().position);
}

Vec2 HeadlessGame::CameraCentre() const {
    return camera().transform().position().xy();
}

engine::Camera& HeadlessGame::camera() const {
    return Required(engine::Camera::Main(runtime_->world()), "main camera");
}

Vec2 HeadlessGame::ScreenOf(Vec2 world) const {
    // The shot input reads the camera in its update, before the follow camera moves it, so the
    // camera as it stands between frames is the one that turns this point back.
    return camera().WorldToScreenPoint(world);
}

game::ShotPlay HeadlessGame::shots() {
    return game::ShotPlay(world());
}

void HeadlessGame::Drag(Vec2 worldDrag, bool release) {
    // ShotPlay works out the screen points and calls back with each; every call runs a frame, so
    // the game sees the drag one step at a time.
    shots().Drag(
        worldDrag,
        [this](InputScript::Action action, Vec2 screen) {
            Schedule({0.0, action, screen});
        },
        release);
}

Vec2 HeadlessGame::DragFor(float angleDeg, float effective) {
    return game::ShotPlay::DragFor(angleDeg, effective);
}

void HeadlessGame::Shoot(float angleDeg, float effective) {
    Drag(DragFor(angleDeg, effective));
}

Vec2 HeadlessGame::Gravity() {
    auto* physics = world().GetSystem<engine::PhysicsSystem>();
    if (!physics) throw std::runtime_error("no physics");
    return physics->physics().Gravity();
}

float HeadlessGame::EffectiveToPass(Vec2 target, float angleDeg) {
    const float a = angleDeg * engine::kDegToRad;
    const float c = std::cos(a);
    const float g = -Gravity().y;
    const Vec2 d = target - BallPosition();
    // y = x tan(a) - g x^2 / (2 v^2 cos^2(a)), solved for the launch speed v.
    const float drop = d.x * std::tan(a) - d.y;
    // Rejects a nearly vertical shot, where dividing by the cosine breaks down, a target on or
    // above the straight launch line, which the falling path never reaches, and one behind the
    // shot. At 45 degrees a target 10 across and 12 up has drop -2 and is refused.
    if (std::fabs(c) < 1e-4f || drop <= 0.0f || d.x * c <= 0.0f)
        throw std::runtime_error("no ballistic path through the target at this angle");
    const float speed = std::sqrt(g * d.x * d.x / (2.0f * c * c * drop));
    const float mass = ball()._rb2d ? ball()._rb2d->mass : 1.0f;
    return speed * mass / touch().pushForce;
}

// Keeps the ball's z and clears its motion, or the speed it had would carry it off the spot.
void HeadlessGame::Place(Vec2 position) {
    game::Ball& b = ball();
    b.transform().SetPosition({position, b.transform().position().z});
    if (b._rb2d) {
        b._rb2d->SetVelocity({0, 0});
        b._rb2d->SetAngularVelocity(0);
    }
}

bool HeadlessGame::ShotPossible() {
    ball();  // throws, failing the test, in a scene without a ball
    return shots().CanShoot();
}

bool HeadlessGame::WaitShotPossible(double maxSeconds) {
    if (ShotPossible()) return true;
    return RunUntil([this] { return ShotPossible(); }, maxSeconds);
}

bool HeadlessGame::WaitShotOver(double maxSeconds) {
    const std::string scene = sceneName();
    // One deadline covers both waits: if the hit takes 0.5 s of 20, the second wait has 19.5 s
    // left.
    const double until = now() + maxSeconds;
    // Tested ahead of touch() and ball() inside both waits, since those throw in a scene that has
    // no such object.
    auto left = [&] { return sceneName() != scene || world().sceneLoadPending(); };
    // A released shot waits for the swing's hit.
    if (touch().golpear && !RunUntil([&] { return left() || !touch().golpear; }, maxSeconds))
        return false;
    return RunUntil(
        [&] {
            if (left()) return true;
            ball();  // throws, failing the test, in a scene without a ball
            const game::ShotPlay play = shots();
            return play.Holed() || play.OutOfBalls() || play.CanShoot();
        },
        until - now());
}

game::Ball& HeadlessGame::ball() {
    return Required(world().FindObjectOfType<game::Ball>(), "ball");
}

Vec2 HeadlessGame::BallPosition() {
    return ball().transform().position().xy();
}

float HeadlessGame::BallSpeed() {
    return ball().Speed();
}

game::TouchBall& HeadlessGame::touch() {
    return Required(world().FindObjectOfType<game::TouchBall>(), "shot input");
}

game::HoyoColliderController& HeadlessGame::hole() {
    return Required(world().FindObjectOfType<game::HoyoColliderController>(), "hole");
}

game::GameControl& HeadlessGame::level() {
    return Required(world().FindObjectOfType<game::GameControl>(), "level controller");
}

game::DataManager& HeadlessGame::store() {
    return Required(world().FindObjectOfType<game::DataManager>(), "game state store");
}

engine::AudioSystem& HeadlessGame::audio() {
    return Required(world().services().Get<engine::AudioSystem>(), "audio system");
}

engine::Preferences& HeadlessGame::preferences() {
    return Required(world().services().Get<engine::Preferences>(), "preferences");
}

// Splits at the first slash, so "A/B/C" looks for an object "A" and then "B/C" beneath it. If
// several objects share the first name, one without the rest is passed over and the search goes
// on.
engine::GameObject* HeadlessGame::FindAny(const std::string& path) {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& o : world().objects()) {
        if (o->destroyed() || o->name() != head) continue;
        if (slash == std::string::npos) return o.get();
        if (engine::GameObject* found = o->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

engine::GameObject& HeadlessGame::AnyObject(const std::string& path) {
    engine::GameObject* found = FindAny(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
}

void HeadlessGame::Destroy(const std::string& path) {
    world().Destroy(AnyObject(path));
}

std::vector<bool> HeadlessGame::ChildrenActive(const std::string& path, int from, int to) {
    std::vector<bool> active;
    engine::GameObject& parent = AnyObject(path);
    // Both ends are included, so 2 to 4 gives three values. A null child counts as off. `from`
    // must not be negative, as the index is cast to an unsigned type.
    for (int i = from; i <= to; ++i) {
        engine::GameObject* c = parent.child(static_cast<std::size_t>(i));
        active.push_back(c && c->activeSelf());
    }
    return active;
}

Vec2 HeadlessGame::Centre(const std::string& path) {
    const auto frame = engine::ComputeFrame(AnyObject(path), world().screen());
    if (!frame) throw std::runtime_error(path + " is not under a canvas");
    return frame->ScreenCenter();
}

engine::GameObject& HeadlessGame::Object(const std::string& nameOrPath) {
    engine::GameObject* found = world().Find(nameOrPath);
    if (!found) throw std::runtime_error("no active object " + nameOrPath);
    return *found;
}

bool HeadlessGame::Logged(const std::string& line) const {
    return engine::Log::Instance().Contains(line);
}

}  // namespace scenario
