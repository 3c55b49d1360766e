#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1; ints are whole numbers
};

// One test of a transition on a parameter.
struct AnimatorCondition {
    enum class Op { Equal, NotEqual, Greater, Less, TriggerSet };
    int parameter = 0;  // index into the parameters
    Op op = Op::Equal;
    float value = 0.0f;
};

struct AnimatorTransition {
    int from = -1;  // a state index, or -1 for any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Normalised time of the source state from which the transition may fire; none: any time.
    std::optional<float> exitTime;
    float offset = 0.0f;               // normalised time the destination starts at
    bool canTransitionToSelf = false;  // for transitions from any state
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // never null (an empty clip when none)
    float speed = 1.0f;
    // A float parameter the speed is multiplied by, or -1. A negative value plays a looping
    // clip backwards (a ball's spin follows its horizontal velocity either way).
    int speedParameter = -1;
};

// What an animator plays: parameters with defaults, states with clips and the transitions
// between them. Immutable once built and shared by the animators that use it.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state and per-state, in content order
    int defaultState = 0;

    int FindState(std::string_view name) const;      // -1 when none
    int FindParameter(std::string_view name) const;  // -1 when none
};

}  // namespace engine
