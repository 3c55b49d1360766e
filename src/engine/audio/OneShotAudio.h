#pragma once

#include <string>

namespace engine {

class AudioSource;
class World;

// Plays a clip of the world's sound bank once on a new root object of its own, which stays
// until the scene changes (it is not kept through scene loads). Returns the object's source;
// when the clip cannot be played the object exists all the same, silent.
AudioSource& PlayOneShotObject(World& world, const std::string& clipName, float volume = 1.0f,
                               float pitch = 1.0f, const std::string& objectName = "OneShotAudio");

}  // namespace engine
