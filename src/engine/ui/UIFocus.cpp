/*
 * Moves a keyboard or gamepad focus over the UI and turns a confirm or back press into a simulated
 * pointer tap. AfterUpdate reads the buttons and either picks a new focused element or stores a
 * point to tap. BeforePointer delivers that tap over the next two frames, ahead of the normal
 * pointer handling. Between frames the focus is kept as an object id and checked again whenever it
 * is needed, so an element that was destroyed or covered simply stops being focused.
 */
#include "engine/ui/UIFocus.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRaycast.h"

namespace engine {

namespace {

// Asks the same hit query that real taps use and accepts the object only if it is itself the front
// hit at its centre. A child label that takes hits there therefore makes its parent unreachable,
// since the tap would go to the label.
std::optional<UIFocus::Element> Reachable(World& world, GameObject& object) {
    const std::optional<UIFrame> frame = ComputeFrame(object, world.screen());
    if (!frame) return std::nullopt;
    const auto corners = frame->ScreenCorners();
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        // A rotated element gets the upright box around its corners: a 100 pixel square turned by
        // 45 degrees has a half size of about 70.7.
        lo = {std::fmin(lo.x, c.x), std::fmin(lo.y, c.y)};
        hi = {std::fmax(hi.x, c.x), std::fmax(hi.y, c.y)};
    }
    const Vec2 centre = frame->ScreenCenter();
    const std::vector<UIHit> hits = RaycastAll(world, centre);
    if (hits.empty() || hits.front().object != &object) return std::nullopt;
    return UIFocus::Element{&object, centre, (hi - lo) * 0.5f};
}

}  // namespace

// Runs one full hit query per enabled PointerEvents, so the cost grows with both the buttons and
// the graphics on screen.
std::vector<UIFocus::Element> UIFocus::Focusable(World& world) {
    std::vector<Element> found;
    for (PointerEvents* events : world.FindObjectsOfType<PointerEvents>()) {
        if (!events->enabled()) continue;
        if (auto e = Reachable(world, events->gameObject())) found.push_back(*e);
    }
    return found;
}

// The result points into `elements` and is valid only as long as that vector is alive and
// unchanged. On equal scores the earlier element wins.
const UIFocus::Element* UIFocus::Next(const std::vector<Element>& elements, Vec2 from, Vec2 step) {
    const Element* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Element& e : elements) {
        const Vec2 d = e.centre - from;
        // With a unit axis as `step`, this is the distance in the wanted direction and `across`
        // the distance to the side. Going right, an element at (100, 0) scores 100, while a closer
        // one at (60, 30) scores 60 + 2 * 30 = 120 and loses.
        const float along = d.x * step.x + d.y * step.y;
        // This also drops the element being left, whose distance is 0, so the focus cannot pick
        // itself again.
        if (along < 1.0f) continue;  // not that way
        const float across = std::fabs(d.x * step.y - d.y * step.x);
        // Straight ahead beats off to the side.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &e;
        }
    }
    return best;
}

// Changes no state, so a focus hidden under a panel comes back once the panel is gone, unless the
// pointer or another key press changed it meanwhile.
GameObject* UIFocus::focused(World& world) const {
    if (!shown_) return nullptr;
    GameObject* object = FindLiveObject(world, focusedId_);
    if (!object || !Reachable(world, *object)) return nullptr;
    return object;
}

std::optional<std::pair<Vec2, Vec2>> UIFocus::RingRect(World& world) const {
    GameObject* object = focused(world);
    if (!object) return std::nullopt;
    const auto e = Reachable(world, *object);
    if (!e) return std::nullopt;
    // Screen y runs down, so subtracting the half size from the centre gives the top-left corner.
    return std::pair{e->centre - e->halfSize, e->halfSize * 2.0f};
}

void UIFocus::BeforePointer(Input& input) {
    // The release comes before the press: a press made in this call sets its release, which must
    // wait for the next call so that the UI sees the button held for a frame.
    if (pendingRelease_) {
        input.PointerUp(*pendingRelease_, /*recorded=*/false);
        pendingRelease_.reset();
    }
    if (pendingPress_) {
        input.PointerDown(*pendingPress_, /*recorded=*/false);
        pendingRelease_ = pendingPress_;
        pendingPress_.reset();
    }
}

void UIFocus::AfterUpdate(World& world, const Input& input) {
    // While a simulated tap is under way its own press would look like pointer use below and hide
    // the ring, so no input is examined until the release has been sent.
    if (pendingPress_ || pendingRelease_) return;
    const PointerState& pointer = input.pointer();
    if (pointer.downThisFrame || pointer.pressed) {
        shown_ = false;  // the pointer is in use: the ring goes
        return;
    }
    // Arrows that aimed a shot this frame are not for walking the UI as well.
    if (input.directionsTaken(world.time().frameCount)) return;
    struct Way {
        Button button;
        Vec2 step;
    };
    static constexpr Way kWays[] = {{Button::Left, {-1, 0}},
                                    {Button::Right, {1, 0}},
                                    {Button::Up, {0, -1}},
                                    {Button::Down, {0, 1}}};
    // If several directions are pressed in one frame, the last match in the table wins, for
    // example Down over Left.
    const Way* way = nullptr;
    for (const Way& w : kWays) {
        if (input.pressed(w.button)) way = &w;
    }
    const bool confirm = input.pressed(Button::Confirm);
    // Back goes before confirm and the directions and ends the frame's handling even when no
    // matching button is reachable. Without any registered names the press is ignored and the
    // other buttons still count.
    if (input.pressed(Button::Back) && !backNames_.empty()) {
        // The last reachable close button in hierarchy order: the one drawn in front.
        const std::vector<Element> elements = Focusable(world);
        const Element* back = nullptr;
        for (const Element& e : elements) {
            for (const std::string& prefix : backNames_) {
                if (e.object->name().starts_with(prefix)) back = &e;
            }
        }
        if (back) pendingPress_ = back->centre;
        return;
    }
    if (!way && !confirm) return;

    GameObject* current = focused(world);
    // Confirm taps only a focus that is already showing. Otherwise it falls through and merely
    // brings up the focus, so the first press cannot activate something the player has not seen
    // marked.
    if (current && confirm) {
        pendingPress_ = Reachable(world, *current)->centre;
        return;
    }
    const std::vector<Element> elements = Focusable(world);
    if (elements.empty()) return;
    const Element* next = nullptr;
    if (current && way) {
        const auto e = Reachable(world, *current);
        next = Next(elements, e->centre, way->step);
        if (!next) return;  // at the edge: stay
    } else {
        // The first key shows the focus on the element nearest the middle of the screen.
        const Vec2 middle{static_cast<float>(world.screen().width) * 0.5f,
                          static_cast<float>(world.screen().height) * 0.5f};
        float best = std::numeric_limits<float>::max();
        for (const Element& e : elements) {
            const float d = Vec2::Distance(e.centre, middle);
            if (d < best) {
                best = d;
                next = &e;
            }
        }
    }
    // `next` points into the local list, so only the id is kept for later frames.
    focusedId_ = next->object->id();
    shown_ = true;
}

}  // namespace engine
