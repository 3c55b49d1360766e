// A cup is reachable when a ball can drop into it and, lying still at its bottom, touches its
// trigger (the hole counts only a ball inside that area).
//
// The course is read along a strip around the trigger, sampled every few millimetres, as two
// heights: the ground's top, and the height of a ball's centre resting on it (a ball wider
// than a gap bridges it). From the trigger's middle the ball rolls downhill to where it comes
// to rest. The mouth is the gap in the ground that holds that spot, measured at the height of
// its lower rim; it and the trigger must be at least as wide as the ball. The ball at rest
// there, wherever on a flat bottom it stops, must touch the trigger.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "content_check_hole.h"

namespace content_check {

namespace {

using engine::Vec2;

constexpr float kNone = std::numeric_limits<float>::lowest();
// The strip read on each side of the trigger's middle: a few cups wide.
constexpr float kStrip = 1.5f;
constexpr float kStep = 0.0025f;
// Heights closer than this are level.
constexpr float kLevel = 1e-4f;
// A ball must reach this far into the trigger to be counted in it.
constexpr float kTouch = 0.001f;
// The mouth is measured this far below its lower rim, clear of the flat ground beside it.
constexpr float kRimDrop = 0.001f;

struct Segment {
    Vec2 a, b;
};

std::vector<Segment> Segments(const HoleShape& hole) {
    std::vector<Segment> segments;
    for (const GroundChain& chain : hole.ground) {
        for (std::size_t i = 0; i + 1 < chain.points.size(); ++i)
            segments.push_back({chain.points[i], chain.points[i + 1]});
        if (chain.loop) segments.push_back({chain.points.back(), chain.points.front()});
    }
    return segments;
}

// The height of the segment at `x`, or kNone where it does not pass over x (or stands up).
float HeightAt(const Segment& s, float x) {
    const float lo = std::min(s.a.x, s.b.x);
    const float hi = std::max(s.a.x, s.b.x);
    if (x < lo || x > hi || hi - lo < 1e-6f) return kNone;
    return s.a.y + (x - s.a.x) / (s.b.x - s.a.x) * (s.b.y - s.a.y);
}

// The highest centre at `x` of a ball of `radius` lying on the segment, or kNone.
float RestingCentreAt(const Segment& s, float x, float radius) {
    float best = kNone;
    for (Vec2 p : {s.a, s.b}) {
        const float dx = x - p.x;
        if (std::abs(dx) <= radius)
            best = std::max(best, p.y + std::sqrt(radius * radius - dx * dx));
    }
    const Vec2 d = s.b - s.a;
    const float length = d.Length();
    if (length < 1e-6f) return best;
    Vec2 normal{-d.y / length, d.x / length};
    if (normal.y < 0) normal = -normal;
    const float face = HeightAt({s.a + normal * radius, s.b + normal * radius}, x);
    return std::max(best, face);
}

// Heights sampled across the strip.
struct Profile {
    float start = 0;
    std::vector<float> heights;
    float X(std::size_t i) const { return start + static_cast<float>(i) * kStep; }
};

// A run of level samples [first, last] that nothing lower borders: where a ball rolling
// downhill from `from` comes to rest. Nothing when it rolls off the strip or into nothing.
std::optional<std::pair<std::size_t, std::size_t>> RollDown(const std::vector<float>& h,
                                                            std::size_t from) {
    std::size_t first = from;
    std::size_t last = from;
    for (std::size_t guard = 0; guard < 4 * h.size(); ++guard) {
        if (h[first] == kNone) return std::nullopt;
        const float level = h[first];
        while (first > 0 && std::abs(h[first - 1] - level) <= kLevel)
            --first;
        while (last + 1 < h.size() && std::abs(h[last + 1] - level) <= kLevel)
            ++last;
        const bool lowerLeft = first > 0 && h[first - 1] < level - kLevel;
        const bool lowerRight = last + 1 < h.size() && h[last + 1] < level - kLevel;
        if (first == 0 || last + 1 == h.size()) return std::nullopt;
        if (!lowerLeft && !lowerRight) return std::pair{first, last};
        // Downhill is where the ground falls more steeply.
        const bool left = lowerLeft && (!lowerRight || h[first - 1] <= h[last + 1]);
        first = last = left ? first - 1 : last + 1;
    }
    return std::nullopt;
}

// The width at height `y` of the gap in the ground around `x`, from the ground's lines.
float GapWidth(const std::vector<Segment>& ground, float x, float y) {
    float left = std::numeric_limits<float>::lowest();
    float right = std::numeric_limits<float>::max();
    const auto take = [&](float at) {
        if (at <= x) left = std::max(left, at);
        if (at >= x) right = std::min(right, at);
    };
    for (const Segment& s : ground) {
        if (y < std::min(s.a.y, s.b.y) || y > std::max(s.a.y, s.b.y)) continue;
        if (s.a.y == s.b.y) {
            take(s.a.x);
            take(s.b.x);
        } else {
            take(s.a.x + (y - s.a.y) / (s.b.y - s.a.y) * (s.b.x - s.a.x));
        }
    }
    return right - left;
}

float Distance(const Area& area, Vec2 p) {
    const float dx = std::max({area.left - p.x, 0.0f, p.x - area.right});
    const float dy = std::max({area.bottom - p.y, 0.0f, p.y - area.top});
    return std::hypot(dx, dy);
}

std::string Point(Vec2 p) {
    return "(" + Num(p.x) + ", " + Num(p.y) + ")";
}

std::optional<std::string> CheckCup(const Area& cup, const std::vector<Segment>& ground,
                                    float radius) {
    const std::string ball = "the ball (" + Num(2 * radius) + " across)";
    if (cup.right - cup.left < 2 * radius - kTouch)
        return "cup unreachable: its trigger is " + Num(cup.right - cup.left) +
               " wide, narrower than " + ball;
    const float middle = (cup.left + cup.right) / 2;
    const auto samples = static_cast<std::size_t>(std::lround(2 * kStrip / kStep)) + 1;
    Profile top{middle - kStrip, std::vector<float>(samples, kNone)};
    Profile centre{middle - kStrip, std::vector<float>(samples, kNone)};
    for (std::size_t i = 0; i < samples; ++i) {
        for (const Segment& s : ground) {
            top.heights[i] = std::max(top.heights[i], HeightAt(s, top.X(i)));
            centre.heights[i] = std::max(centre.heights[i], RestingCentreAt(s, top.X(i), radius));
        }
    }
    const std::size_t from = samples / 2;
    if (centre.heights[from] == kNone) return "cup unreachable: there is no ground under it";
    const auto rest = RollDown(centre.heights, from);
    // Flat or falling ground: the ball rolls on past the cup, or stops anywhere.
    if (!rest) return "cup unreachable: there is no cup in the ground under it";

    // The gap in the ground under the resting ball, up to its lower rim.
    const auto bottom = RollDown(top.heights, (rest->first + rest->second) / 2);
    if (!bottom) return "cup unreachable: there is no cup in the ground under it";
    const std::vector<float>& h = top.heights;
    // A rim is where the wall stops rising: the sample past the last rising one still
    // counts, as the wall's top corner lies between the two.
    std::size_t left = bottom->first;
    while (left > 0 && h[left - 1] > h[left] + kLevel)
        --left;
    const float rimLeft = left > 0 ? std::max(h[left], h[left - 1]) : h[left];
    std::size_t right = bottom->second;
    while (right + 1 < h.size() && h[right + 1] > h[right] + kLevel)
        ++right;
    const float rimRight = right + 1 < h.size() ? std::max(h[right], h[right + 1]) : h[right];
    const float rim = std::min(rimLeft, rimRight);
    if (rim - h[bottom->first] <= kLevel)
        return "cup unreachable: there is no cup in the ground under it";
    const float mouth =
        GapWidth(ground, top.X((bottom->first + bottom->second) / 2), rim - kRimDrop);
    if (mouth < 2 * radius - kTouch)
        return "cup unreachable: its mouth is " + Num(mouth) + " wide, narrower than " + ball;

    for (std::size_t i = rest->first; i <= rest->second; ++i) {
        const Vec2 at{centre.X(i), centre.heights[i]};
        if (Distance(cup, at) >= radius - kTouch)
            return "cup unreachable: a ball at rest in it at " + Point(at) +
                   " does not touch its trigger";
    }
    return std::nullopt;
}

}  // namespace

std::vector<HoleProblem> CheckCupsReachable(const HoleShape& hole) {
    std::vector<HoleProblem> problems;
    for (const std::string& cup : hole.cupsWithoutTrigger)
        problems.push_back(
            {cup, "cup unreachable: it has no trigger area (a BoxCollider2D with isTrigger)"});
    if (!hole.ballRadius) {
        problems.push_back(
            {"", "cup unreachable: the hole has no ball (a Ball with a CircleCollider2D)"});
        return problems;
    }
    const std::vector<Segment> ground = Segments(hole);
    for (const Area& cup : hole.cupTriggers) {
        if (auto what = CheckCup(cup, ground, *hole.ballRadius))
            problems.push_back({cup.path, std::move(*what)});
    }
    return problems;
}

}  // namespace content_check
