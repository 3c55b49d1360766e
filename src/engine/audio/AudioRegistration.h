#pragma once

namespace engine {

// Registers AudioSource with the content registry; calling it again does no harm.
void RegisterAudioComponents();

}  // namespace engine
