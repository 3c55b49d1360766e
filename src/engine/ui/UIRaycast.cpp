/*
 * Finds the images and texts under a screen point by walking the UI nodes in drawing order,
 * testing each graphic against its node's frame and reversing the result.
 */
#include "engine/ui/UIRaycast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {

// The enabled state is checked first, and any component other than an image or text takes no hits.
bool TakesHits(const Component& c) {
    if (!c.enabled()) return false;
    if (const auto* img = dynamic_cast<const Image*>(&c)) return img->raycastTarget;
    if (const auto* txt = dynamic_cast<const Text*>(&c)) return txt->raycastTarget;
    return false;
}

}  // namespace

std::vector<UIHit> RaycastAll(World& world, Vec2 screenPoint) {
    std::vector<UIHit> hits;
    int depth = 0;
    ForEachUINode(world, [&](const UINode& node) {
        for (const auto& c : node.object->components()) {
            const bool graphic =
                dynamic_cast<const Image*>(c.get()) || dynamic_cast<const Text*>(c.get());
            if (!graphic) continue;
            // Counted before the filters, so a graphic's depth does not shift when another one is
            // disabled or stops taking hits.
            ++depth;
            if (!node.blocksRaycasts || !TakesHits(*c)) continue;
            if (!node.frame.Contains(screenPoint)) continue;
            hits.push_back({node.object, c.get(), node.canvas->sortOrder, depth});
        }
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace engine
