#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UILayout.h"

namespace engine {

class Canvas;
class GameObject;
class World;

// One active object of a UI tree as it is drawn this moment.
struct UINode {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas it is drawn in
    UIFrame frame;
    float alpha = 1.0f;          // product of the enabled CanvasGroup alphas at and above
    bool blocksRaycasts = true;  // false when a group at or above lets hits through
};

// The active, enabled canvases that are not inside another canvas, back to front: by sort
// order, then in hierarchy order.
std::vector<Canvas*> CanvasesInDrawOrder(World& world);

// Visits every active object of every canvas back to front: canvases in draw order, and in
// each the hierarchy depth first, a parent before its children and children in order.
void ForEachUINode(World& world, const std::function<void(const UINode&)>& visit);

}  // namespace engine
