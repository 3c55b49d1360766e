/*
 * Checks that the world-space values a Transform keeps match values worked out afresh from local
 * position, rotation and scale all the way up to the root. Each case builds a small tree, reads
 * the world values so that they are kept, changes something at or above an object, and compares
 * again. The comparison is exact, so the fresh sums and products must be taken in the same order
 * as the kept ones. A last test covers reparenting that holds an object in place, where rounding
 * is allowed for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The world values worked out from the root on every call, as before they were kept: a kept
// value must match these bit for bit, whatever changed since it was last read.
Affine2 FreshMap(const GameObject& o) {
    const Transform& t = o.transform();
    // Only x and y go into the map. Depth is summed apart in FreshZ, so rotation and scale leave
    // it alone.
    const Affine2 local = Affine2::FromTRS(t.localPosition().xy(), t.localRotation(),
                                           {t.localScale().x, t.localScale().y});
    // The parent's map stands on the left, so a point goes through the object's own map first and
    // then up the tree. Float products depend on grouping, so regrouping them could break the
    // exact match.
    return o.parent() ? FreshMap(*o.parent()) * local : local;
}
float FreshRotation(const GameObject& o) {
    // Sums from the root down, as (root + middle) + leaf, because float addition also depends on
    // grouping.
    return (o.parent() ? FreshRotation(*o.parent()) : 0.0f) + o.transform().localRotation();
}
float FreshZ(const GameObject& o) {
    return o.transform().localPosition().z + (o.parent() ? FreshZ(*o.parent()) : 0.0f);
}

// Uses EXPECT_EQ on floats on purpose: a stale value can be close to the right one, and a
// tolerance might hide it.
void ExpectFresh(const GameObject& o, const std::string& what) {
    const Transform& t = o.transform();
    const Affine2 m = FreshMap(o);
    const Affine2& kept = t.LocalToWorld();
    EXPECT_EQ(kept.a, m.a) << what;
    EXPECT_EQ(kept.b, m.b) << what;
    EXPECT_EQ(kept.c, m.c) << what;
    EXPECT_EQ(kept.d, m.d) << what;
    EXPECT_EQ(kept.tx, m.tx) << what;
    EXPECT_EQ(kept.ty, m.ty) << what;
    EXPECT_EQ(t.position().z, FreshZ(o)) << what;
    EXPECT_EQ(t.rotation(), FreshRotation(o)) << what;
    // Sending a point through the inverse checks that the way from world to local follows a change
    // too.
    const Vec2 probe{3.0f, -2.0f};
    const Vec2 back = t.InverseTransformPoint(probe);
    const Vec2 expected = m.Inverse().Apply(probe);
    EXPECT_EQ(back.x, expected.x) << what;
    EXPECT_EQ(back.y, expected.y) << what;
}

// Members are initialised in the order they are declared, so the world must come first and each
// parent before its child. Root, middle and leaf form a line; `other` stands apart as a new parent
// to move things under.
struct Chain {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& mid = world.CreateObject("Mid", &root);
    GameObject& leaf = world.CreateObject("Leaf", &mid);
    GameObject& other = world.CreateObject("Other");

    // Each level adds something of its own, so leaving one out shows. The leaf's depth is 2 - 1 +
    // 0.5 = 1.5 and its rotation 30 + 0 - 75 = -45.
    Chain() {
        root.transform().SetLocalPosition({10.0f, 1.0f, 2.0f});
        root.transform().SetLocalRotation(30.0f);
        mid.transform().SetLocalPosition({0.0f, 4.0f, -1.0f});
        mid.transform().SetLocalScale({2.0f, 0.5f, 1.0f});
        leaf.transform().SetLocalPosition({1.0f, 1.0f, 0.5f});
        leaf.transform().SetLocalRotation(-75.0f);
        other.transform().SetLocalPosition({-6.0f, 3.0f, 0.0f});
        other.transform().SetLocalRotation(200.0f);
    }
};

TEST(TransformCache, EveryChangeAboveOrAtAnObjectReachesItsKeptWorldValues) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
    };
    const std::vector<Case> cases = {
        {"root moved",
         [](Chain& c) {
             c.root.transform().SetLocalPosition({-3.0f, 7.0f, 1.0f});
         }},
        {"root turned", [](Chain& c) { c.root.transform().SetLocalRotation(-120.0f); }},
        {"root scaled",
         [](Chain& c) {
             c.root.transform().SetLocalScale({-1.0f, 3.0f, 1.0f});
         }},
        {"middle moved in world",
         [](Chain& c) {
             c.mid.transform().SetPosition({5.0f, 5.0f, 9.0f});
         }},
        {"middle turned in world", [](Chain& c) { c.mid.transform().SetRotation(45.0f); }},
        {"the object itself pointed",
         [](Chain& c) {
             c.leaf.transform().SetRight({0.0f, -1.0f});
         }},
        {"put under another parent", [](Chain& c) { c.leaf.SetParent(&c.other); }},
        {"put under another parent where it stood",
         [](Chain& c) { c.leaf.SetParent(&c.other, true); }},
        {"middle taken out to the root", [](Chain& c) { c.mid.SetParent(nullptr); }},
        {"root put under another object", [](Chain& c) { c.root.SetParent(&c.other); }},
        {"two changes in a row",
         [](Chain& c) {
             // Nothing is read between the two changes, so the second has to reach the leaf
             // through a middle whose kept values are already out of date.
             c.mid.transform().SetLocalRotation(10.0f);
             c.root.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
         }},
    };
    for (const Case& k : cases) {
        Chain c;
        // Read first so that there are kept values to go stale.
        ExpectFresh(c.leaf, std::string(k.what) + ", before");
        ExpectFresh(c.mid, std::string(k.what) + ", middle before");
        k.change(c);
        // The leaf is read before its ancestors, so it must come right without anyone having
        // refreshed them first.
        ExpectFresh(c.leaf, k.what);
        ExpectFresh(c.mid, std::string(k.what) + ", middle");
        ExpectFresh(c.root, std::string(k.what) + ", root");
    }
}

TEST(TransformCache, ReparentingKeepsTheWorldPlaceWhenAskedTo) {
    Chain c;
    // Taken as a copy, since the leaf's own position is read again after the move.
    const Vec3 before = c.leaf.transform().position();
    const float turned = c.leaf.transform().rotation();
    c.leaf.SetParent(&c.other, true);
    // Holding the place means working out new local values under the other parent, which rounds,
    // hence the tolerance. For the rotation, -45 in the world under a parent at 200 needs a local
    // -245.
    EXPECT_NEAR(c.leaf.transform().position().x, before.x, 1e-4f);
    EXPECT_NEAR(c.leaf.transform().position().y, before.y, 1e-4f);
    EXPECT_NEAR(c.leaf.transform().position().z, before.z, 1e-4f);
    EXPECT_NEAR(c.leaf.transform().rotation(), turned, 1e-4f);
}

}  // namespace
