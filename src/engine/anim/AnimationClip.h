#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {

class GameObject;

// One keyframed property of the animated object or of a descendant.
struct AnimationTrack {
    std::string path;  // "" for the animated object, else child names separated by '/'
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

// A named method called on the animated object's components when the clip passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string method;
};

// Keyframed tracks and events over `duration` seconds, played once or looping.
struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time, each within [0, duration]

    // Poses `root` and its descendants at `time` seconds of the clip (looping clips wrap).
    // A non-looping clip at or past its end sets every track to its last key's value exactly.
    // Tracks whose object or component is missing are skipped.
    void Sample(GameObject& root, double time) const;
    // The same with each track's object found beforehand: `targets` is what FindTargets gave
    // for this clip and root, while the hierarchy under it is unchanged.
    void Sample(double time, const std::vector<GameObject*>& targets) const;
    // The object each track poses, by its path under `root`; null where there is none.
    void FindTargets(GameObject& root, std::vector<GameObject*>& targets) const;

    // Calls `fire` for each event passed when the clip's unwrapped time goes from `from` to
    // `to`: times in (from, to], and also at `from` itself when `includeFrom` (a pass that
    // has just begun). Looping clips fire once per pass they cross. `fire` returns false to
    // stop (the animator changed state or went away).
    void ForEachEventPassed(double from, double to, bool includeFrom,
                            const std::function<bool(const AnimationEvent&)>& fire) const;
};

}  // namespace engine
