#include "engine/ui/UITarget.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/UITree.h"

namespace engine {

bool MatchesObjectPath(const GameObject& object, std::string_view path) {
    std::vector<std::string_view> names;
    for (std::size_t begin = 0;;) {
        const std::size_t slash = path.find('/', begin);
        names.push_back(path.substr(begin, slash - begin));
        if (slash == std::string_view::npos) break;
        begin = slash + 1;
    }
    if (names.back() != object.name()) return false;
    // The nearest ancestor takes the name just before it: matching from the back keeps the
    // order and lets any ancestor in between go by.
    std::size_t left = names.size() - 1;
    for (const GameObject* above = object.parent(); above && left > 0; above = above->parent()) {
        if (names[left - 1] == above->name()) --left;
    }
    return left == 0;
}

std::optional<UITarget> FindUITarget(World& world, std::string_view path) {
    std::vector<UITarget> named;
    ForEachUINode(world, [&](const UINode& node) {
        if (MatchesObjectPath(*node.object, path))
            named.push_back({node.object, node.frame.ScreenCenter()});
    });
    // What takes hits, and what is in front, is whatever the hit query says at the centre.
    std::optional<UITarget> best;
    int bestDepth = -1;
    for (const UITarget& candidate : named) {
        for (const UIHit& hit : RaycastAll(world, candidate.centre)) {
            if (hit.object == candidate.object && hit.depth > bestDepth) {
                best = candidate;
                bestDepth = hit.depth;
            }
        }
    }
    return best;
}

}  // namespace engine
