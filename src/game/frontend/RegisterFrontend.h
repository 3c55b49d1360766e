#pragma once

namespace game {

// Registers the buttons, panels and audio manager of the front end with the content registry.
void RegisterFrontend();

}  // namespace game
