#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class World;

// One UI element under a screen point.
struct UIHit {
    GameObject* object = nullptr;  // the object of the element
    Component* graphic = nullptr;  // the Image or Text that was hit
    int sortOrder = 0;             // of its canvas
    int depth = 0;                 // its place in drawing order: larger is further in front
};

// Every enabled Image and Text with raycastTarget on an active object under `screenPoint`
// (pixels, origin top-left), front-most first: the order they are drawn in, reversed.
// Elements below a CanvasGroup with blocksRaycasts false are left out; alpha does not matter
// (a transparent element still takes hits). A fresh list on every call.
std::vector<UIHit> RaycastAll(World& world, Vec2 screenPoint);

}  // namespace engine
