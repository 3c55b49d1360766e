/*
 * Runs a state machine over a shared, read-only controller: callers set parameters by name, and
 * each Advance fires at most one transition, moves the clock, poses the targets and sends the
 * events passed. Parameter values are floats in values_, in the order of the controller's
 * parameter list, so the indices stored in conditions and states apply directly. The state changes
 * only in Enter and Reset, and both raise generation_, which is how Advance notices that an event
 * handler has changed the state. Until SetController has accepted a controller, setters return
 * false and Advance does nothing.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorJson.h"
#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/World.h"

namespace engine {

namespace {

const std::string kNoState;

// Content is checked when read; this guards controllers put together in code.
bool Consistent(const AnimatorController& c) {
    const int states = static_cast<int>(c.states.size());
    const int params = static_cast<int>(c.parameters.size());
    // The rest of the class indexes states and values without range checks and relies on the tests
    // made here.
    if (states == 0 || c.defaultState < 0 || c.defaultState >= states) return false;
    for (const AnimatorState& s : c.states) {
        // The negated comparison refuses a NaN speed along with negative ones.
        if (!s.clip || !(s.speed >= 0.0f)) return false;
        // Below 0 means no speed parameter and passes; an index must name a float, since its value
        // is used as a factor.
        if (s.speedParameter >= params ||
            (s.speedParameter >= 0 && c.parameters[s.speedParameter].type != ParameterType::Float))
            return false;
    }
    for (const AnimatorTransition& t : c.transitions) {
        // Only "from" may be -1, for any state; "to" is handed to Enter and must be a real state.
        if (t.from < -1 || t.from >= states || t.to < 0 || t.to >= states) return false;
        for (const AnimatorCondition& cond : t.conditions) {
            if (cond.parameter < 0 || cond.parameter >= params) return false;
        }
    }
    return true;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller && !Consistent(*controller)) {
        DebugLog("Animator: inconsistent controller ignored");
        controller.reset();
    }
    // A null controller is accepted and leaves nothing to play. Reset has to follow the swap,
    // because values_ and state_ are indices into the previous controller until then.
    controller_ = std::move(controller);
    Reset();
}

void Animator::Reset() {
    values_.clear();
    if (controller_) {
        // One value is pushed for each parameter, in order, to keep both lists parallel. Triggers
        // start unset whatever their defaultValue says.
        for (const AnimatorParameter& p : controller_->parameters)
            values_.push_back(p.type == ParameterType::Trigger ? 0.0f : p.defaultValue);
    }
    // With -1 the next Advance enters the default state; nothing is posed here.
    state_ = -1;
    elapsed_ = 0.0;
    freshPass_ = false;
    ++generation_;
}

int Animator::Parameter(std::string_view name, ParameterType type) const {
    if (!controller_) return -1;
    const int i = controller_->FindParameter(name);
    // The type has to match as well as the name, so SetBool on an int parameter gets -1 and
    // changes nothing.
    if (i < 0 || controller_->parameters[i].type != type) return -1;
    return i;
}

bool Animator::SetBool(std::string_view name, bool value) {
    const int i = Parameter(name, ParameterType::Bool);
    if (i < 0) return false;
    values_[i] = value ? 1.0f : 0.0f;
    return true;
}

bool Animator::SetInt(std::string_view name, int value) {
    const int i = Parameter(name, ParameterType::Int);
    if (i < 0) return false;
    // A float holds whole numbers up to 16777216 exactly, so within that range equality tests on
    // ints are exact.
    values_[i] = static_cast<float>(value);
    return true;
}

bool Animator::SetFloat(std::string_view name, float value) {
    const int i = Parameter(name, ParameterType::Float);
    if (i < 0) return false;
    values_[i] = value;
    return true;
}

bool Animator::SetTrigger(std::string_view name) {
    const int i = Parameter(name, ParameterType::Trigger);
    if (i < 0) return false;
    // Stays set over any number of frames until a transition testing it fires, or ResetTrigger or
    // Reset clears it.
    values_[i] = 1.0f;
    return true;
}

bool Animator::ResetTrigger(std::string_view name) {
    const int i = Parameter(name, ParameterType::Trigger);
    if (i < 0) return false;
    values_[i] = 0.0f;
    return true;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Bool);
    return i >= 0 && values_[i] != 0.0f;
}

int Animator::GetInt(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, ParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    if (!controller_) return false;
    const int i = controller_->FindState(state);
    if (i < 0) return false;
    // Also restarts the state when it is already the one playing. Parameters and triggers are left
    // alone.
    Enter(i, normalizedTime);
    return true;
}

const std::string& Animator::currentStateName() const {
    // The reference points into the controller, so copy the name if it must outlive a call to
    // SetController.
    return state_ >= 0 ? controller_->states[state_].name : kNoState;
}

float Animator::StateDuration() const {
    return state_ >= 0 ? controller_->states[state_].clip->duration : 0.0f;
}

float Animator::normalizedTime() const {
    if (state_ < 0) return 0.0f;
    const float d = StateDuration();
    // 1.5 seconds into a clip of 0.5 gives 3. A clip without length counts as played through, so a
    // transition with exitTime 1.0 can leave it at once.
    return d > 0.0f ? static_cast<float>(elapsed_ / d) : 1.0f;
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    // A start of 0.5 in a clip of 2 seconds sets elapsed_ to 1; negative starts become 0.
    elapsed_ = std::max(0.0f, normalizedTime) * double(StateDuration());
    // Tells the next Advance that events lying exactly on the start time have not been sent yet.
    freshPass_ = true;
    ++generation_;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // The time is not wrapped for loops: at 2.3 passes an exitTime of 1.0 holds, whatever the
    // place within the third pass.
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    using Op = AnimatorCondition::Op;
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[c.parameter];
        bool ok = false;
        switch (c.op) {
            case Op::Equal:
                ok = v == c.value;
                break;
            case Op::NotEqual:
                ok = v != c.value;
                break;
            case Op::Greater:
                ok = v > c.value;
                break;
            case Op::Less:
                ok = v < c.value;
                break;
            case Op::TriggerSet:
                ok = v != 0.0f;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::CheckTransitions() {
    // Two rounds over the same list: first the transitions from any state, then those of the
    // current state. The first one that holds is taken and ends the search, so list order decides
    // between several.
    for (const bool fromAny : {true, false}) {
        for (const AnimatorTransition& t : controller_->transitions) {
            if (fromAny ? t.from != -1 : t.from != state_) continue;
            // Without this a condition that stays true would restart the state each frame.
            if (fromAny && t.to == state_ && !t.canTransitionToSelf) continue;
            if (!Holds(t)) continue;
            // Triggers are consumed only here, once all conditions have held. A transition that
            // fails on another condition leaves its trigger set for a later frame.
            for (const AnimatorCondition& c : t.conditions) {
                if (c.op == AnimatorCondition::Op::TriggerSet) values_[c.parameter] = 0.0f;
            }
            Enter(t.to, t.offset);
            return;
        }
    }
}

void Animator::Advance(float dt) {
    if (!controller_ || !isActiveAndEnabled()) return;
    // Entered before the transitions are checked, so the very first frame may already move on from
    // the default state.
    if (state_ < 0) Enter(controller_->defaultState, 0.0f);
    CheckTransitions();
    // Held by value: an event may replace the controller.
    const std::shared_ptr<const AnimationClip> clip = controller_->states[state_].clip;
    const double from = elapsed_;
    const AnimatorState& state = controller_->states[state_];
    double rate = state.speed;
    if (state.speedParameter >= 0) rate *= values_[state.speedParameter];
    // A negative dt counts as 0, but the rate may be negative: dt 0.5 with speed 2 and a parameter
    // at -1 moves elapsed_ back by 1 second.
    elapsed_ += double(std::max(dt, 0.0f)) * rate;
    const bool includeFrom = freshPass_;
    // Cleared before the events run; a handler that calls Play sets it again through Enter, and
    // clearing it later would lose that.
    freshPass_ = false;
    GameObject& object = gameObject();
    // Tracks find their objects by path once, and again only when the hierarchy changes.
    const std::uint64_t hierarchy = world().hierarchyGeneration();
    // States that share one clip object also share the targets found, so switching between them
    // needs no new search.
    if (clip != targetsClip_ || hierarchy != targetsGeneration_) {
        clip->FindTargets(object, targets_);
        targetsClip_ = clip;
        targetsGeneration_ = hierarchy;
    }
    // Posed before the events are sent, so handlers run with this frame's pose in place.
    clip->Sample(elapsed_, targets_);
    // Most clips have no events: no call to build for them every frame.
    if (clip->events.empty()) return;
    const std::uint64_t generation = generation_;
    clip->ForEachEventPassed(from, elapsed_, includeFrom, [&](const AnimationEvent& e) {
        // Checked before each send too, since a track animating "active" may have switched the
        // object off while sampling.
        if (!isActiveAndEnabled()) return false;
        Methods::Instance().Send(object, e.method);
        // False once the handler has changed or restarted the state or switched the animator off:
        // the events left belong to a pass that is over.
        return generation_ == generation && isActiveAndEnabled();
    });
}

void Animator::OnDisable() {
    // Switched off with its object (not on its own): start afresh when it is back.
    if (!keepStateWhenInactive && !gameObject().activeInHierarchy()) Reset();
}

void Animator::Register() {
    Registry::Instance()
        .Type<Animator>("Animator")
        .Custom(
            "updateMode",
            [](Animator& a, const Json& j, LoadContext& ctx) {
                std::string mode;
                FieldCodec<std::string>::Read(mode, j, ctx);
                if (mode == "game") {
                    a.updateMode = UpdateMode::GameTime;
                } else if (mode == "realtime") {
                    a.updateMode = UpdateMode::Realtime;
                } else {
                    ctx.Fail("expected \"game\" or \"realtime\"");
                }
            },
            [](const Animator& a) {
                return Json(a.updateMode == UpdateMode::Realtime ? "realtime" : "game");
            })
        .Field("keepStateWhenInactive", &Animator::keepStateWhenInactive)
        .Custom(
            "enabled",
            [](Animator& a, const Json& j, LoadContext& ctx) {
                bool on = true;
                FieldCodec<bool>::Read(on, j, ctx);
                a.SetEnabled(on);
            },
            [](const Animator& a) { return Json(a.enabled()); })
        .Custom(
            "controller",
            [](Animator& a, const Json& j, LoadContext& ctx) {
                if (j.is_string()) {
                    a.SetController(LoadAnimatorControllerFile(j.get<std::string>(), ctx));
                } else if (j.is_object()) {
                    a.SetController(ReadAnimatorController(j, ctx));
                } else {
                    ctx.Fail("expected an animator name or {\"states\": [...], ...}");
                }
            },
            [](const Animator& a) {
                // Writes what is playing at the moment instead of the controller's content, so its
                // form differs from what the reader above takes. Before the first frame the name
                // is empty and the time 0.
                return Json{{"state", a.currentStateName()},
                            {"normalizedTime", a.normalizedTime()}};
            });
}

}  // namespace engine
