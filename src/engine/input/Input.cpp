#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
    pointer_.downThisFrame = false;
    pointer_.upThisFrame = false;
    escape_ = false;
}

void Input::PointerDown(Vec2 position) {
    pointer_.position = position;
    if (!pointer_.pressed) {
        pointer_.downThisFrame = true;
        pointer_.downPosition = position;
    }
    pointer_.pressed = true;
}

void Input::PointerMove(Vec2 position) {
    pointer_.position = position;
}

void Input::PointerUp(Vec2 position) {
    pointer_.position = position;
    if (pointer_.pressed) pointer_.upThisFrame = true;
    pointer_.pressed = false;
}

}  // namespace engine
