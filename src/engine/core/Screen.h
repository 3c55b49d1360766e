#pragma once

namespace engine {

// The drawable size of the window (or of the virtual screen of a headless run), in pixels.
struct Screen {
    int width = 540;
    int height = 960;
    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

}  // namespace engine
