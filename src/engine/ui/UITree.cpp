/*
 * Turns the world's canvases into one back-to-front walk over their active objects. ForEachUINode
 * takes the sorted canvas list, gives each canvas object a frame for the current screen and lets
 * Visit descend from there. Frame, alpha and raycast blocking pass from parent to child by value,
 * so siblings don't affect one another.
 */
#include "engine/ui/UITree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
    // A disabled canvas does not end the search: the walk goes on below it, so an enabled canvas
    // inside it is collected as a root of its own.
    if (!object.activeInHierarchy() || object.destroyed()) return;
    if (Canvas* c = object.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // canvases inside it are part of it
    }
    for (GameObject* child : object.children())
        CollectCanvases(*child, out);
}

void Visit(UINode& node, const std::function<void(const UINode&)>& visit) {
    GameObject& object = *node.object;
    // The group is applied before the visit, so it counts for its own object as well as for what
    // is below. Two nested groups at alpha 0.5 give 0.25, and blocksRaycasts, once false, stays
    // false down the branch.
    if (const CanvasGroup* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) {
        node.alpha *= Clamp01(g->alpha);
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    }
    visit(node);
    for (GameObject* child : object.children()) {
        if (!child->activeInHierarchy() || child->destroyed()) continue;
        UINode inner;
        inner.object = child;
        inner.canvas = node.canvas;
        inner.frame = ChildFrame(node.frame, *child);
        inner.alpha = node.alpha;
        inner.blocksRaycasts = node.blocksRaycasts;
        Visit(inner, visit);
    }
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : world.Roots())
        CollectCanvases(*root, canvases);
    // The sort has to be stable: canvases with equal sortOrder keep the hierarchy order in which
    // they were collected.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

void ForEachUINode(World& world, const std::function<void(const UINode&)>& visit) {
    const Screen screen = world.screen();
    for (Canvas* canvas : CanvasesInDrawOrder(world)) {
        UINode node;
        node.object = &canvas->gameObject();
        node.canvas = canvas;
        node.frame = CanvasFrame(*canvas, screen);
        Visit(node, visit);
    }
}

}  // namespace engine
