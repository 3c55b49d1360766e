#pragma once

#include <map>

#include "engine/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Gamepads through SDL's game controller layer and its own controller database: the d-pad
// and A, B turn into the game's buttons, Start into the pause key, the left stick and the
// right trigger into the analog aim. Gamepads may come and go while the game runs; one that
// goes lets go of everything it held.
class SdlGamepads {
  public:
    // Starts SDL's game controller layer (no window needed); without it, no gamepad is heard.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Past these the stick aims and the trigger sets the power.
    static constexpr float kStickDeadZone = 0.35f;
    static constexpr float kTriggerDeadZone = 0.1f;

    bool available() const { return started_; }
    int connected() const { return static_cast<int>(pads_.size()); }
    // Returns true when the event was a gamepad's.
    bool Handle(Input& input, const SDL_Event& event);

  private:
    void Open(int deviceIndex);
    void UpdateAnalog(Input& input, _SDL_GameController* pad) const;

    bool started_ = false;
    std::map<int, _SDL_GameController*> pads_;  // by SDL's instance id
};

}  // namespace engine
