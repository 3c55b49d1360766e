#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/ContactEvent.h"

namespace engine {

// Turns the solver's begin/end notices into Enter/Stay/Exit events per pair of shapes.
// A pair may be touching through several solver contacts at once (each edge of a chain is
// one), so the pair counts them and only the first begin and the last end count.
// Notices only record; events are produced by Collect, after the step.
class ContactTracker {
  public:
    // `x` and `y` touch. For a collision, `normal` points from x to y and `relativeVelocity`
    // is y's velocity minus x's. Sensor-sensor pairs are ignored.
    void Begin(const ContactSide& x, const ContactSide& y, Vec2 relativeVelocity, Vec2 normal,
               Vec2 point);
    void End(ShapeId x, ShapeId y);
    // Whether the pair is known this step (touching, or ended and not yet collected).
    bool Has(ShapeId x, ShapeId y) const { return pairs_.count(MakeKey(x, y)) != 0; }

    // Appends the events of the step that just ended, in a fixed order (by shape pair), and
    // forgets pairs that have separated.
    void Collect(std::vector<ContactEvent>& out);

    void Clear() { pairs_.clear(); }
    std::size_t PairCount() const { return pairs_.size(); }

  private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    struct Pair {
        ContactEvent first;  // phase unused; sides in event order
        int touching = 0;
        bool entered = false;  // Enter has been handed out
        bool touchedThisStep = false;
    };

    static Key MakeKey(ShapeId x, ShapeId y);

    std::map<Key, Pair> pairs_;
};

}  // namespace engine
