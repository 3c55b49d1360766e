#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content_check_scene.h"
#include "engine/core/Math.h"

// What decides whether a hole can be played out: its ground, its cups, the areas that put
// a ball back, and the ball's size, read from a placed scene.
namespace content_check {

struct GroundChain {
    std::string path;
    std::vector<engine::Vec2> points;  // in the world
    bool loop = false;
};

// An axis-aligned area in the world.
struct Area {
    std::string path;
    float left = 0, right = 0, bottom = 0, top = 0;
};

struct HoleShape {
    std::optional<float> ballRadius;
    std::vector<GroundChain> ground;
    std::vector<Area> cupTriggers;
    std::vector<std::string> cupsWithoutTrigger;
    // Limits where the game puts them once the hole starts, water and lava.
    std::vector<Area> catchers;
    // The limits holder puts its limits just outside the screen's edges, which no file says.
    bool limitsFollowScreen = false;
};

// The shape of a scene with a cup (a HoyoColliderController), or nothing for other scenes.
std::optional<HoleShape> ReadHole(const PlacedScene& scene);

struct HoleProblem {
    std::string object;  // its path, or "" for the whole scene
    std::string what;
};

std::vector<HoleProblem> CheckGroundClosed(const HoleShape& hole);
std::vector<HoleProblem> CheckCupsReachable(const HoleShape& hole);

}  // namespace content_check
