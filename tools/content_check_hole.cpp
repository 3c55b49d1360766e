/*
 * Reduces a placed scene to the shape the hole checks work on: ground chains, cup triggers,
 * catchers and the ball's radius, all in world coordinates. ReadHole gives nothing unless an
 * active object is a cup. It then makes two passes: the first works out where the limits holder
 * moves its limits, the second gathers the rest and skips the limits already dealt with. Missing
 * or mistyped values fall back to defaults instead of raising errors.
 */
#include "content_check_hole.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content_check {

namespace {

using engine::Vec2;
using Json = nlohmann::json;

// How far the limits holder puts its limits outside the camera's confiner (LimitesController).
constexpr float kLimitMargin = 0.6f;

// Only a JSON true counts; 1 or "true" reads as false.
bool Flag(const Json& component, const char* key) {
    const auto it = component.find(key);
    return it != component.end() && it->is_boolean() && it->get<bool>();
}

// Falls back as a whole: if one of the two numbers is bad, the other is not used either.
Vec2 PairOr(const Json& component, const char* key, Vec2 fallback) {
    const auto it = component.find(key);
    if (it == component.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// The list at `key`, or null when there is none.
const Json* ListAt(const Json& component, const char* key) {
    // The pointer leads into the component's own JSON, so it is valid only while that lives
    // unchanged.
    const auto it = component.find(key);
    return it != component.end() && it->is_array() ? &*it : nullptr;
}

// The offset is added before the transform, so it turns and scales with the object. Malformed
// points are left out.
std::vector<Vec2> WorldPoints(const PlacedObject& object, const Json& component) {
    std::vector<Vec2> points;
    const Json* list = ListAt(component, "points");
    if (!list) return points;
    const Vec2 offset = PairOr(component, "offset", {});
    for (const Json& p : *list) {
        if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number())
            points.push_back(
                object.toWorld.Apply(Vec2{p[0].get<float>(), p[1].get<float>()} + offset));
    }
    return points;
}

float NumberOr(const Json& component, const char* key, float fallback) {
    const auto it = component.find(key);
    return it != component.end() && it->is_number() ? it->get<float>() : fallback;
}

Area Bounds(const std::string& path, const std::vector<Vec2>& points) {
    // Starts inside out, so the first point sets all four sides. With no points it would stay that
    // way, so callers must pass at least one.
    Area area{path, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
              std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (Vec2 p : points) {
        area.left = std::min(area.left, p.x);
        area.right = std::max(area.right, p.x);
        area.bottom = std::min(area.bottom, p.y);
        area.top = std::max(area.top, p.y);
    }
    return area;
}

// A size of (2, 1) with offset (0, 0.5) gives local corners from x -1 to 1 and y 0 to 1, which are
// then transformed. For a turned box, Bounds over these corners covers more than the box itself.
std::vector<Vec2> BoxCorners(const PlacedObject& object, const Json& box) {
    const Vec2 half = PairOr(box, "size", {1, 1}) * 0.5f;
    const Vec2 offset = PairOr(box, "offset", {});
    std::vector<Vec2> corners;
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                        Vec2{-half.x, half.y}})
        corners.push_back(object.toWorld.Apply(corner + offset));
    return corners;
}

// A circle keeps a single radius, so under uneven scaling the larger factor is taken: a=2, b=0,
// c=0, d=3 gives 3.
float LargerScale(const engine::Affine2& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// The areas of an object's trigger colliders.
std::vector<Area> TriggerAreas(const PlacedObject& object) {
    std::vector<Area> areas;
    for (const Json* box : object.Components("BoxCollider2D")) {
        if (Flag(*box, "isTrigger")) areas.push_back(Bounds(object.path, BoxCorners(object, *box)));
    }
    for (const Json* polygon : object.Components("PolygonCollider2D")) {
        if (!Flag(*polygon, "isTrigger")) continue;
        const std::vector<Vec2> points = WorldPoints(object, *polygon);
        if (!points.empty()) areas.push_back(Bounds(object.path, points));
    }
    for (const Json* circle : object.Components("CircleCollider2D")) {
        if (!Flag(*circle, "isTrigger")) continue;
        const Vec2 c = object.toWorld.Apply(PairOr(*circle, "offset", {}));
        // A circle becomes its enclosing square: radius 0.5 at scale 2 around (3, 1) covers x 2 to
        // 4 and y 0 to 2.
        const float r = NumberOr(*circle, "radius", 0.5f) * LargerScale(object.toWorld);
        areas.push_back({object.path, c.x - r, c.x + r, c.y - r, c.y + r});
    }
    return areas;
}

void ReadGround(const PlacedObject& object, HoleShape& hole) {
    for (const Json* chain : object.Components("ChainCollider2D")) {
        if (Flag(*chain, "isTrigger")) continue;
        GroundChain ground{object.path, WorldPoints(object, *chain), Flag(*chain, "loop")};
        // A chain of fewer than two points has no segment. The ground check takes the front and
        // back of each chain, so none may be empty.
        if (ground.points.size() >= 2) hole.ground.push_back(std::move(ground));
    }
}

// The limits holder moves its two limits sideways when the hole starts: just outside the
// confiner's edge markers, or, when a limit lies beyond them, just outside the screen.
void ReadLimits(const PlacedScene& scene, const PlacedObject& holder, HoleShape& hole,
                std::vector<int>& placed) {
    // Leaving here or at the confiner test marks nothing as placed, so the limits then count as
    // catchers where the scene puts them.
    if (holder.children.size() < 2) return;
    const PlacedObject& left = scene.objects[holder.children[0]];
    const PlacedObject& right = scene.objects[holder.children[1]];
    const PlacedObject* confiner = scene.Find("MapConfiner");
    if (!confiner || confiner->children.size() < 2) return;
    const float edgeLeft = scene.objects[confiner->children[0]].toWorld.tx;
    const float edgeRight = scene.objects[confiner->children[1]].toWorld.tx;
    // Marked before the screen test, so that limits that follow the screen are also kept from
    // counting at their written position.
    placed.push_back(holder.children[0]);
    placed.push_back(holder.children[1]);
    // With markers at -9 and 9, a left limit at -10 lies beyond its marker. The final place then
    // depends on the screen, so neither limit becomes a catcher here.
    if (left.toWorld.tx < edgeLeft || right.toWorld.tx > edgeRight) {
        hole.limitsFollowScreen = true;
        return;
    }
    for (const auto& [limit, x] :
         {std::pair{&left, edgeLeft - kLimitMargin}, std::pair{&right, edgeRight + kLimitMargin}}) {
        if (!limit->active || !limit->Component("LimiteCollider")) continue;
        // Works on a copy, moved sideways by as much as the limit itself: with the marker at -9
        // the target is -9.6, so a limit at -8 shifts its areas by -1.6.
        for (Area area : TriggerAreas(*limit)) {
            const float shift = x - limit->toWorld.tx;
            area.left += shift;
            area.right += shift;
            hole.catchers.push_back(area);
        }
    }
}

}  // namespace

std::optional<HoleShape> ReadHole(const PlacedScene& scene) {
    const bool isHole = std::ranges::any_of(scene.objects, [](const PlacedObject& o) {
        return o.active && o.Component("HoyoColliderController");
    });
    if (!isHole) return std::nullopt;
    HoleShape hole;
    std::vector<int> placedLimits;
    // Needs its own pass, as a holder may come after its limits in the list and the next loop must
    // already know which ones are placed.
    for (const PlacedObject& object : scene.objects) {
        if (object.active && object.Component("LimitesController"))
            ReadLimits(scene, object, hole, placedLimits);
    }
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const PlacedObject& object = scene.objects[i];
        if (!object.active) continue;
        if (object.tag == "Ground") ReadGround(object, hole);
        if (object.Component("HoyoColliderController")) {
            // A cup with several triggers gives several entries, each checked by itself; one with
            // none is listed by path so that it can be reported.
            const std::vector<Area> areas = TriggerAreas(object);
            if (areas.empty()) hole.cupsWithoutTrigger.push_back(object.path);
            hole.cupTriggers.insert(hole.cupTriggers.end(), areas.begin(), areas.end());
        }
        const bool placed =
            std::ranges::find(placedLimits, static_cast<int>(i)) != placedLimits.end();
        // A placed limit is left out because ReadLimits has already added it at its moved
        // position, or withheld it when it follows the screen.
        if ((object.Component("LimiteCollider") && !placed) || object.tag == "Agua" ||
            object.tag == "Lava") {
            const std::vector<Area> areas = TriggerAreas(object);
            hole.catchers.insert(hole.catchers.end(), areas.begin(), areas.end());
        }
        // The first active Ball with a solid circle sets the radius and later ones are ignored. If
        // there is none, ballRadius stays empty and the checks handle that.
        if (!hole.ballRadius && object.Component("Ball")) {
            for (const Json* circle : object.Components("CircleCollider2D")) {
                // A trigger circle is an area, not the body that rests on the ground.
                if (Flag(*circle, "isTrigger")) continue;
                hole.ballRadius = NumberOr(*circle, "radius", 0.5f) * LargerScale(object.toWorld);
                break;
            }
        }
    }
    return hole;
}

}  // namespace content_check
