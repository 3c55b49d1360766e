/*
 * Turns the state of a world into JSON that a test or a person can read after a run. BuildReport
 * assembles the whole from the time, the log, the inspected components and the save notices, and
 * adds the object list on request. For that list ObjectTree walks down from the roots through
 * AddObjects, which asks ScreenBox for each object's place: UI elements get it from their layout
 * frame, others from WorldBox through the camera. The world is taken as const throughout.
 */
#include "app/Report.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/content/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextMeasure.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "game/state/DamagedSaveNotice.h"
#include "game/state/SaveFileNotice.h"

namespace app {

namespace {

using engine::Vec2;

// A growing axis-aligned box.
struct Box {
    // Starts inverted, so that the first Add sets both corners to its point: after Add({3, 4}) min
    // and max are both {3, 4}.
    Vec2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    // Add moves both axes together, so x alone tells. A single point has no width but does not
    // count as empty.
    bool empty() const { return min.x > max.x; }
    void Add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void AddBox(Vec2 lo, Vec2 hi) {
        Add(lo);
        Add(hi);
    }
    void AddCircle(Vec2 centre, float radius) {
        AddBox(centre - Vec2{radius, radius}, centre + Vec2{radius, radius});
    }
    // The four corners of an object-space box, through `m`.
    void AddMapped(const engine::Affine2& m, Vec2 lo, Vec2 hi) {
        // Two opposite corners would not do under rotation: a box from (-1, -1) to (1, 1) turned
        // by 45 degrees would come out with no width, while all four corners give about 2.83 each
        // way.
        Add(m.Apply(lo));
        Add(m.Apply({hi.x, lo.y}));
        Add(m.Apply(hi));
        Add(m.Apply({lo.x, hi.y}));
    }
};

// The larger of the two axis scales, whatever their signs: a plain scale of 2 by 3 gives 3.
// Collider circles use it, so an uneven scale takes the larger radius.
float MaxScale(const engine::Affine2& m) {
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

// The world-space box of what the object draws and what it collides with; empty when it
// does neither.
Box WorldBox(const engine::GameObject& object) {
    Box box;
    const engine::Affine2 m = object.transform().LocalToWorld();
    for (const auto& c : object.components()) {
        // A disabled component adds nothing, so an object with only disabled ones has an empty
        // box.
        if (!c->enabled()) continue;
        if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(c.get())) {
            Vec2 lo, hi;
            // These bounds are already in world space and must not go through `m` again.
            sprite->WorldBounds(lo, hi);
            box.AddBox(lo, hi);
        } else if (const auto* shape = dynamic_cast<const engine::ShapeRenderer*>(c.get())) {
            // Half the width lies outside the shape's edge. It is added after the transform, so
            // the object's scale does not change it.
            const float outline = shape->outlineWidth * 0.5f;
            if (shape->kind == "circle") {
                // As it is drawn: a circle of the mean scale.
                box.AddCircle(m.Apply({0, 0}),
                              shape->radius * std::sqrt(std::fabs(m.Determinant())) + outline);
            } else {
                Box drawn;
                for (Vec2 p : shape->points)
                    drawn.Add(m.Apply(p));
                // AddBox takes its corners as plain points, so the inverted corners of a shape
                // without points would stretch `box` over the whole float range.
                if (!drawn.empty())
                    box.AddBox(drawn.min - Vec2{outline, outline},
                               drawn.max + Vec2{outline, outline});
            }
        } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(c.get())) {
            box.AddCircle(m.Apply(circle->offset), circle->radius * MaxScale(m));
        } else if (const auto* rect = dynamic_cast<const engine::BoxCollider2D*>(c.get())) {
            // The offset is the centre: size 4 by 2 at offset (1, 0) runs from (-1, -1) to (3, 1)
            // before `m` is applied.
            box.AddMapped(m, rect->offset - rect->size * 0.5f, rect->offset + rect->size * 0.5f);
        } else if (const auto* poly = dynamic_cast<const engine::PolygonCollider2D*>(c.get())) {
            // The offset is in object space, so it is added before the transform and turns and
            // scales with the object.
            for (Vec2 p : poly->points)
                box.Add(m.Apply(p + poly->offset));
        } else if (const auto* chain = dynamic_cast<const engine::ChainCollider2D*>(c.get())) {
            for (Vec2 p : chain->points)
                box.Add(m.Apply(p + chain->offset));
        }
    }
    return box;
}

// Widened to double before rounding, so that 12.3456 is written as 12.35 and not with the stray
// digits of a float.
double Pixels(float v) {
    // Hundredths of a pixel: enough to place anything, short enough to read.
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

// Corners become position and size: (10, 20) to (110, 50) gives [10, 20, 100, 30].
engine::Json RectJson(const Box& screen) {
    return engine::Json::array({Pixels(screen.min.x), Pixels(screen.min.y),
                                Pixels(screen.max.x - screen.min.x),
                                Pixels(screen.max.y - screen.min.y)});
}

std::optional<Box> ScreenBox(const engine::World& world, const engine::GameObject& object,
                             const engine::Camera* camera) {
    Box screen;
    // A RectTransform settles the matter: such an object is placed by its layout alone, even if it
    // also has components that WorldBox would measure.
    if (object.GetComponent<engine::RectTransform>()) {
        const auto frame = engine::ComputeFrame(object, world.screen());
        if (!frame) return std::nullopt;  // outside every canvas: not laid out
        for (Vec2 corner : frame->ScreenCorners())
            screen.Add(corner);
        return screen;
    }
    const Box box = WorldBox(object);
    // Without a main camera, world objects have no place on the screen; UI elements above do not
    // need one.
    if (box.empty() || !camera) return std::nullopt;
    // Add sorts the coordinates, so it does not matter which world corner ends up higher on the
    // screen.
    screen.Add(camera->WorldToScreenPoint(box.min));
    screen.Add(camera->WorldToScreenPoint(box.max));
    return screen;
}

void AddObjects(const engine::World& world, const engine::GameObject& object,
                const std::string& parentPath, const engine::Camera* camera, engine::Json& out) {
    // Returning here drops the whole subtree, since children are visited only from their parent.
    if (object.destroyed() || !object.activeInHierarchy()) return;
    const std::string path = parentPath.empty() ? object.name() : parentPath + "/" + object.name();
    engine::Json entry = {{"path", path}, {"tag", object.tag()}};
    if (auto screen = ScreenBox(world, object, camera)) entry["screenRect"] = RectJson(*screen);
    if (const auto* text = object.GetComponent<engine::Text>()) {
        entry["text"] = text->text;
        auto* measure = world.services().Get<engine::TextMeasure>();
        const auto frame = engine::ComputeFrame(object, world.screen());
        // Rounded up, so that an overflow of 0.2 shows as 1 and not as 0. The key is left out when
        // there is no text measure or no layout frame.
        if (measure && frame)
            entry["overflow"] = static_cast<int>(std::ceil(text->Fit(*frame, *measure).overflow));
    }
    // Pushed before the children are visited, which puts each parent ahead of its descendants in
    // the flat list.
    out.push_back(std::move(entry));
    for (const engine::GameObject* child : object.children())
        AddObjects(world, *child, path, camera, out);
}

}  // namespace

engine::Json SaveFailures(const engine::World& world) {
    engine::Json failures = engine::Json::array();
    if (const game::SaveFileNotice* notice = game::SaveFileNotice::Of(world)) {
        for (const game::SaveFileNotice::Failure& f : notice->failures()) {
            failures.push_back({{"notice", game::SaveFileNotice::kText},
                                {"cause", f.reason},
                                {"error", f.message}});
        }
    }
    return failures;
}

const engine::Component* FindByTypeName(const engine::World& world, const std::string& type) {
    for (const auto& o : world.objects()) {
        // Only the object's state is checked, not the component's, so a disabled component is
        // found too. The result still belongs to its object.
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components()) {
            if (type == c->TypeName()) return c.get();
        }
    }
    return nullptr;
}

engine::Json ObjectTree(const engine::World& world) {
    engine::Json objects = engine::Json::array();
    // Looked up once for the whole walk; null is allowed and only costs world objects their
    // "screenRect".
    const engine::Camera* camera = engine::Camera::Main(world);
    for (const engine::GameObject* root : world.Roots())
        AddObjects(world, *root, "", camera, objects);
    return objects;
}

engine::Json BuildReport(const engine::World& world, const std::vector<std::string>& inspect,
                         const ReportExtras& extras) {
    engine::Json report;
    report["scene"] = world.activeSceneName();
    report["frames"] = world.time().frameCount;
    report["seconds"] = world.time().realTime;
    report["timeScale"] = world.time().timeScale;
    engine::Json log = engine::Json::array();
    for (const std::string& line : engine::Log::Instance().Lines())
        log.push_back(line);
    report["log"] = std::move(log);
    engine::Json inspected = engine::Json::object();
    for (const std::string& type : inspect) {
        const engine::Component* c = FindByTypeName(world, type);
        // A type that is not found keeps its key with null, so a reader can tell it was asked for.
        // A type named twice gives one entry.
        inspected[type] = c ? engine::Registry::Instance().Inspect(*c) : engine::Json(nullptr);
    }
    report["inspect"] = std::move(inspected);
    // Only when a save failed: a run that went well keeps the keys it always had.
    if (engine::Json failures = SaveFailures(world); !failures.empty())
        report["saveFailures"] = std::move(failures);
    if (const game::DamagedSaveNotice* damaged = game::DamagedSaveNotice::Of(world)) {
        report["damagedSave"] = {{"notice", damaged->text()},
                                 {"keptAs", damaged->keptAsideAs().string()}};
    }
    // The pointer decides, not the list: a script that missed nothing still gives an empty array,
    // while a run without one has no such key.
    if (extras.missedTargets) {
        engine::Json missed = engine::Json::array();
        for (const engine::InputScript::Miss& m : *extras.missedTargets)
            missed.push_back({{"t", m.t}, {"target", m.target}});
        report["missedTargets"] = std::move(missed);
    }
    if (extras.objects) report["objects"] = ObjectTree(world);
    return report;
}

}  // namespace app
