#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class World;

// A UI element found by name, as a scripted tap or a test presses it.
struct UITarget {
    GameObject* object = nullptr;
    Vec2 centre;  // screen pixels, origin top-left
};

// Whether `object` is named by `path`: its own name is the last name, and the names before
// it are ancestors of it in that order, not necessarily direct parents ("Canvas/Boton" finds
// "Canvas/Panel/Boton").
bool MatchesObjectPath(const GameObject& object, std::string_view path);

// The element named by `path` that takes hits (as RaycastAll counts them: an enabled Image or
// Text with raycastTarget on an active object, no CanvasGroup above letting hits through)
// and, among several, the front-most one: drawn last, so RaycastAll lists it first at its
// centre. Laid out for the world's screen as it is now; nullopt when there is none.
std::optional<UITarget> FindUITarget(World& world, std::string_view path);

}  // namespace engine
