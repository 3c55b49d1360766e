// Behaviours reach scene content by child positions and names, resolved once. Here: every
// position the code names holds the object of that name, in the level prefab and in the holes
// as they load; and once a hole runs, no frame looks anything up in the world.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/SceneFiles.h"
#include "engine/core/World.h"
#include "game/level/HudChildren.h"
#include "game/play/AimChildren.h"
#include "game/play/Ball.h"
#include "game/play/BallChildren.h"
#include "game/play/CourseChildren.h"
#include "support/HeadlessGame.h"

namespace {

using engine::Json;
using scenario::HeadlessGame;

struct Part {
    std::string_view path;  // below the prefab's root
    std::span<const game::PrefabChild> children;
};

template <typename Children>
Part PartOf() {
    return {Children::kPath, Children::kAll};
}

const std::vector<Part>& Parts() {
    static const std::vector<Part> parts = {
        PartOf<game::BallChildren>(),          PartOf<game::BallSoundChildren>(),
        PartOf<game::AimChildren>(),           PartOf<game::ArrowChildren>(),
        PartOf<game::IconoToqueChildren>(),    PartOf<game::LimitesChildren>(),
        PartOf<game::MapConfinerChildren>(),   PartOf<game::HudChildren>(),
        PartOf<game::HudNivelChildren>(),      PartOf<game::HoyoChildren>(),
        PartOf<game::IndicadorHoyoChildren>(),
    };
    return parts;
}

std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        names.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return names;
}

// The child named `name` of a prefab node, or null.
const Json* JsonChild(const Json& node, std::string_view name) {
    if (!node.contains("children")) return nullptr;
    for (const Json& child : node.at("children")) {
        if (child.value("name", "") == name) return &child;
    }
    return nullptr;
}

TEST(PrefabChildren, EachPositionTheCodeNamesHoldsItsObjectInTheLevelPrefab) {
    const engine::SceneFiles files(engine::DefaultContentRoot());
    const Json prefab = engine::SceneFiles::ReadJsonFile(files.PrefabPath("Level"), "Level");
    for (const Part& part : Parts()) {
        SCOPED_TRACE(part.path);
        const Json* node = &prefab.at("root");
        for (std::string_view name : Split(part.path)) {
            node = JsonChild(*node, name);
            ASSERT_NE(node, nullptr) << "no " << name;
        }
        const Json& children = node->at("children");
        for (const game::PrefabChild& child : part.children) {
            ASSERT_LT(child.position, children.size()) << child.name;
            EXPECT_EQ(children.at(child.position).value("name", ""), child.name)
                << "at position " << child.position;
        }
    }
}

class HoleChildren : public ::testing::TestWithParam<const char*> {};

// As the player meets them: the prefab with the hole's own overrides.
TEST_P(HoleChildren, EachPositionTheCodeNamesHoldsItsObjectAsTheHoleLoads) {
    HeadlessGame game;
    game.Start(GetParam());
    engine::GameObject* root = nullptr;
    for (engine::GameObject* o : game.world().Roots())
        root = o->name() == "Level" ? o : root;
    ASSERT_NE(root, nullptr);
    for (const Part& part : Parts()) {
        SCOPED_TRACE(part.path);
        // By name, not Find: some of these start switched off.
        const engine::GameObject* parent = root->FindChild(part.path);
        ASSERT_NE(parent, nullptr);
        for (const game::PrefabChild& child : part.children) {
            const engine::GameObject* found = child.In(parent);
            ASSERT_NE(found, nullptr) << child.name;
            EXPECT_EQ(found->name(), child.name) << "at position " << child.position;
        }
    }
}

std::string HoleName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    std::erase(name, '.');
    return name;
}

INSTANTIATE_TEST_SUITE_P(World1, HoleChildren,
                         ::testing::Values("Nivel1.1", "Nivel1.2", "Nivel1.3"), HoleName);

// Runs frames until `done`, noting the frames in which the world was searched.
class LookupWatch {
  public:
    explicit LookupWatch(HeadlessGame& game) : game_(game) {}

    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double until = game_.now() + maxSeconds;
        while (game_.now() < until - 1e-9) {
            const std::uint64_t before = game_.world().lookups();
            game_.Frame();
            if (game_.world().lookups() > before && ++frames_ <= 3)
                first_ << " " << game_.world().lookups() - before << " at " << game_.now() << " s;";
            if (done()) return true;
        }
        return false;
    }
    // "" when no frame searched, else how many did and what the first ones looked up.
    std::string searched() const {
        return frames_ == 0 ? "" : std::to_string(frames_) + " frames, the first:" + first_.str();
    }

  private:
    HeadlessGame& game_;
    int frames_ = 0;
    std::ostringstream first_;
};

class SteadyFrames : public ::testing::TestWithParam<const char*> {};

// From the ball's release to the hole: idle frames, drags, the swing, the flight, the stop
// check between shots, the golfer walking up. The hole's own celebration comes after.
TEST_P(SteadyFrames, LookNothingUpFromTheReleaseToTheHole) {
    const std::string scene = GetParam();
    HeadlessGame game;
    game.StartWithHoleInput(scene);
    ASSERT_TRUE(game.WaitShotPossible());
    LookupWatch watch(game);
    ASSERT_TRUE(watch.RunUntil([&] { return game.shots().Holed(); }, 30.0));
    EXPECT_EQ(watch.searched(), "");
}

INSTANTIATE_TEST_SUITE_P(World1, SteadyFrames,
                         ::testing::Values("Nivel1.1", "Nivel1.2", "Nivel1.3"), HoleName);

TEST(SteadyFramesInWater, LookNothingUpWhileTheBallIsPutBack) {
    HeadlessGame game;
    game.Start("Nivel1.2");
    ASSERT_TRUE(game.WaitShotPossible());
    // A hop straight up, let go over the pond.
    game.Shoot(90.0f, 1.0f);
    ASSERT_TRUE(game.RunUntil([&] { return game.ball().DevuelveAnimacionGolpeHecha(); }, 2.0));
    engine::GameObject& pond = game.Object("Estanque");
    game.Place(pond.transform().position().xy() + engine::Vec2{0.0f, 1.0f});
    LookupWatch watch(game);
    ASSERT_TRUE(watch.RunUntil([&] { return game.ball().DevuelveLavaTocada(); }, 2.0));
    ASSERT_TRUE(watch.RunUntil([&] { return game.ShotPossible(); }, 4.0));
    EXPECT_EQ(watch.searched(), "");
}

}  // namespace
