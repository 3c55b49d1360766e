#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// Plays the states of a controller on its object: one state at a time, switching on
// transitions over its parameters, posing the object and its descendants from the state's
// clip and calling the clip's events. The AnimatorSystem advances every active, enabled
// animator once a frame after Update and the sequences.
//
// In a scene file:
//   {"type": "Animator", "updateMode": "realtime", "controller": CONTROLLER}
// "updateMode" is "game" (default: game time, stands still while the time scale is 0) or
// "realtime". "enabled": false starts it switched off. "keepStateWhenInactive": true keeps
// state and parameters when the object is switched off (by default they go back to the
// default state and the parameter defaults at that moment). CONTROLLER is a name, read from
// content/animators/NAME.json, or the controller itself:
//   {"parameters": [{"name": "Iniciar", "type": "bool", "default": false},
//                   {"name": "Nivel", "type": "int", "default": 0},
//                   {"name": "Fuerza", "type": "float", "default": 0.5},
//                   {"name": "Golpe", "type": "trigger"}],
//    "clips": {"Hidden": CLIP, ...},                  (optional: clips states share by name)
//    "states": [{"name": "Hidden", "clip": "Hidden"},
//               {"name": "Enter", "clip": CLIP, "speed": 1.0},
//               {"name": "Roll", "clip": CLIP, "speed": 0.9, "speedParameter": "VelX"}, ...],
//    "defaultState": "Hidden",                       (default: the first state)
//    "transitions": [
//      {"from": "Hidden", "to": "Enter",
//       "conditions": [{"param": "Iniciar", "op": "==", "value": true}]},
//      {"from": "any", "to": "Hit", "conditions": [{"param": "Golpe"}]},
//      {"from": "Enter", "to": "Idle", "exitTime": 1.0}]}
// "speedParameter" names a float parameter the state's speed is multiplied by as it stands
// each frame; below 0 a looping clip plays backwards (events fire only forwards).
// Conditions: bool "==" / "!=" (op defaults to "=="), int "==", "!=", ">", "<", float ">",
// "<", trigger without op and value (consumed when its transition fires). A transition also
// takes "exitTime" (the source state's normalised time from which it may fire; a transition
// without conditions waits for 1.0), "offset" (normalised start time in the destination) and,
// from "any", "canTransitionToSelf" (default false). Transitions from "any" are checked
// first, then those of the current state, each in file order; at most one fires per frame,
// and it switches at once (no blending).
// CLIP:
//   {"duration": 0.5, "loop": false,               (duration: default the last key or event)
//    "tracks": [{"path": "Child/Grandchild", "property": "color.a", "curve": "smooth",
//                "keys": [[0, 0], [0.5, 1]]}],
//    "events": [{"time": 0.5, "method": "ExperienciaAsignada"}]}
// A track's "path" ("" or missing: the animator's own object) names a descendant. Its
// "property" is one of localPosition.x/.y, anchoredPosition.x/.y, sizeDelta.x/.y,
// localScale.x/.y/.xy, localRotation, color.r/.g/.b/.a (the object's Image, Text or sprite),
// canvasGroup.alpha, fillAmount, active. Keys are [time, value], [time, value, curve] or
// {"t", "v", "curve"}; "active" takes true/false and always steps. Curves: "linear"
// (default), "step", "smooth" (ease in and out); a key's curve leads to the next key.
// At the end of a clip played once every track holds its last key's value exactly.
// Events call the named method (registered with the type's Method) on the components of the
// animator's object, once per pass of the clip, also when a frame jumps over their time;
// an event at the clip's end fires when the clip ends.
class Animator : public Component {
  public:
    enum class UpdateMode { GameTime, Realtime };

    static void Register();

    UpdateMode updateMode = UpdateMode::GameTime;
    bool keepStateWhenInactive = false;

    // Sets what to play; parameters take their defaults and the default state plays next.
    // A controller with states, parameters or clips out of place is refused (logged).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Parameter access by name. Setters return false (and change nothing) for a name that is
    // not a parameter of that type; getters return false / 0 then.
    bool SetBool(std::string_view name, bool value);
    bool SetInt(std::string_view name, int value);
    bool SetFloat(std::string_view name, float value);
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Switches to the state at once, at a normalised time; false for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    // The state playing ("" before the first frame without Play).
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Time in the current state over its clip's length; past 1 once a clip has played
    // through (a looping clip counts its passes). A clip without length is at 1.
    float normalizedTime() const;
    // Seconds in the current state, scaled by its speed.
    double stateTime() const { return elapsed_; }

    // Back to the default state with the parameter defaults; the pose changes next frame.
    void Reset();
    // One step of `dt` seconds of the animator's clock: transitions, time, pose, events.
    // The AnimatorSystem calls it; it does nothing while the animator is not active.
    void Advance(float dt);

    void OnDisable() override;

  private:
    int Parameter(std::string_view name, ParameterType type) const;
    void Enter(int state, float normalizedTime);
    bool Holds(const AnimatorTransition& t) const;
    void CheckTransitions();
    float StateDuration() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_;
    int state_ = -1;
    double elapsed_ = 0.0;
    bool freshPass_ = false;        // events at the current time still due
    std::uint64_t generation_ = 0;  // counts state changes, to notice them during events
    // The objects the tracks of targetsClip_ pose, as found at targetsGeneration_ of the
    // world's hierarchy; the clip is held so that a new one is never taken for it.
    std::vector<GameObject*> targets_;
    std::shared_ptr<const AnimationClip> targetsClip_;
    std::uint64_t targetsGeneration_ = 0;
};

}  // namespace engine
