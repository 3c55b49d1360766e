// A hole's ground is closed when a ball can leave the course only where the hole means it
// to: into water or lava, or over an edge of the course onto a limit that puts it back.
//
// Holes are built from one line of open chains joined end to end, running from the foot of
// the course's left wall, over the course, to the foot of its right wall; blocks on the
// course are loops. So:
//   - every end of an open chain meets the end of another, except the line's two outer ends
//     (the leftmost and the rightmost free end); any other free end is a gap the ball can
//     fall through, where nothing brings it back;
//   - a ball that goes over the ground's leftmost (rightmost) point, of a line or a loop,
//     falls down beside the course, so a limit (or water, or lava) must lie there, reaching
//     the ball's width beside that point, where the limits holder puts the limits once the
//     hole starts. A loop or a ring of chains is solid ground the ball rolls over, not a
//     wall around it: it closes nothing by itself.
#include <algorithm>
#include <tuple>

#include "content_check_hole.h"

namespace content_check {

namespace {

using engine::Vec2;

// Chain ends this close meet: holes write joined ends with the same numbers.
constexpr float kJoin = 0.001f;

struct End {
    const GroundChain* chain;
    Vec2 at;
    bool joined = false;
};

std::string Point(Vec2 p) {
    return "(" + Num(p.x) + ", " + Num(p.y) + ")";
}

// Whether a ball falling down beside the course over `edge` meets a catcher. `side` is -1 for
// the left edge, +1 for the right one.
bool Caught(const HoleShape& hole, Vec2 edge, float side, float radius) {
    const float near = edge.x;
    const float far = edge.x + side * 2 * radius;
    const float lo = std::min(near, far);
    const float hi = std::max(near, far);
    return std::ranges::any_of(hole.catchers, [&](const Area& area) {
        return area.right > lo && area.left < hi && area.bottom < edge.y + radius;
    });
}

// The ends of open chains that meet no other end, but for the outermost two.
std::vector<End> Gaps(const HoleShape& hole) {
    std::vector<End> ends;
    for (const GroundChain& chain : hole.ground) {
        if (chain.loop) continue;
        ends.push_back({&chain, chain.points.front()});
        ends.push_back({&chain, chain.points.back()});
    }
    for (std::size_t i = 0; i < ends.size(); ++i) {
        for (std::size_t j = i + 1; j < ends.size() && !ends[i].joined; ++j) {
            if (!ends[j].joined && Vec2::Distance(ends[i].at, ends[j].at) <= kJoin)
                ends[i].joined = ends[j].joined = true;
        }
    }
    std::erase_if(ends, [](const End& end) { return end.joined; });
    if (ends.size() <= 2) return {};
    const auto byX = [](const End& a, const End& b) { return a.at.x < b.at.x; };
    const auto outerLeft = std::ranges::min_element(ends, byX) - ends.begin();
    const auto outerRight = std::ranges::max_element(ends, byX) - ends.begin();
    std::vector<End> gaps;
    for (std::ptrdiff_t i = 0; i < std::ssize(ends); ++i) {
        if (i != outerLeft && i != outerRight) gaps.push_back(ends[i]);
    }
    return gaps;
}

}  // namespace

std::vector<HoleProblem> CheckGroundClosed(const HoleShape& hole) {
    std::vector<HoleProblem> problems;
    if (hole.ground.empty()) {
        problems.push_back({"",
                            "ground not closed: the hole has no ground (a ChainCollider2D on an "
                            "object tagged \"Ground\")"});
        return problems;
    }
    for (const End& end : Gaps(hole)) {
        problems.push_back({end.chain->path, "ground not closed: it ends at " + Point(end.at) +
                                                 " without meeting other ground, a gap a ball "
                                                 "falls through"});
    }
    if (!hole.ballRadius) return problems;

    // The topmost of the ground's leftmost (rightmost) points, and its chain.
    struct Edge {
        Vec2 at;
        const GroundChain* chain = nullptr;
    };
    Edge left, right;
    for (const GroundChain& chain : hole.ground) {
        for (Vec2 p : chain.points) {
            if (!left.chain || p.x < left.at.x - kJoin ||
                (p.x <= left.at.x + kJoin && p.y > left.at.y))
                left = {p, &chain};
            if (!right.chain || p.x > right.at.x + kJoin ||
                (p.x >= right.at.x - kJoin && p.y > right.at.y))
                right = {p, &chain};
        }
    }
    const std::string screen =
        hole.limitsFollowScreen
            ? " (the limits holder puts its limits by the screen's edges, as a limit lies "
              "beyond MapConfiner's edge markers)"
            : "";
    for (const auto& [edge, side, name] :
         {std::tuple{left, -1.0f, "left"}, std::tuple{right, 1.0f, "right"}}) {
        if (Caught(hole, edge.at, side, *hole.ballRadius)) continue;
        problems.push_back({edge.chain->path, std::string("ground not closed: a ball going over "
                                                          "its ") +
                                                  name + " edge at " + Point(edge.at) +
                                                  " falls where no limit, water or lava "
                                                  "catches it" +
                                                  screen});
    }
    return problems;
}

}  // namespace content_check
