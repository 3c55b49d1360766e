/*
 * Keeps a count of solver contacts for each shape pair. Begin and End move the count during a
 * step; Collect then compares it with what was already reported, emits the phases and drops
 * separated pairs.
 */
#include "engine/physics/ContactTracker.h"

namespace engine {

// Puts the smaller id first, so (7, 3) and (3, 7) share one entry.
ContactTracker::Key ContactTracker::MakeKey(ShapeId x, ShapeId y) {
    return x.value < y.value ? Key{x.value, y.value} : Key{y.value, x.value};
}

void ContactTracker::Begin(const ContactSide& x, const ContactSide& y, Vec2 relativeVelocity,
                           Vec2 normal, Vec2 point) {
    if (x.isSensor && y.isSensor) return;
    Pair& pair = pairs_[MakeKey(x.shape, y.shape)];
    // A pair already reported that parts and touches again before Collect keeps its first data and
    // continues as Stay.
    if (pair.touching == 0 && !pair.entered) {
        ContactEvent& e = pair.first;
        e.isTrigger = x.isSensor || y.isSensor;
        e.a = x;
        e.b = y;
        e.relativeVelocity = relativeVelocity;
        e.normal = normal;
        e.point = point;
        // Triggers name the sensor first, collisions the older shape first.
        bool swap = e.isTrigger ? y.isSensor : y.shape.value < x.shape.value;
        if (swap) e = e.Swapped();
    }
    ++pair.touching;
    pair.touchedThisStep = true;
}

void ContactTracker::End(ShapeId x, ShapeId y) {
    auto it = pairs_.find(MakeKey(x, y));
    // An End without a counted Begin, as for two sensors, is ignored, so the count cannot go
    // negative.
    if (it == pairs_.end() || it->second.touching == 0) return;
    --it->second.touching;
}

void ContactTracker::Collect(std::vector<ContactEvent>& out) {
    auto emit = [&out](const Pair& pair, ContactPhase phase) {
        out.push_back(pair.first);
        out.back().phase = phase;
    };
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& pair = it->second;
        if (pair.touching > 0) {
            emit(pair, pair.entered ? ContactPhase::Stay : ContactPhase::Enter);
            pair.entered = true;
            pair.touchedThisStep = false;
            ++it;
            continue;
        }
        // A touch that began and ended within one step still gets its Enter.
        if (!pair.entered && pair.touchedThisStep) emit(pair, ContactPhase::Enter);
        // Pairs reported earlier get only this Exit.
        if (pair.entered || pair.touchedThisStep) emit(pair, ContactPhase::Exit);
        it = pairs_.erase(it);
    }
}

}  // namespace engine
