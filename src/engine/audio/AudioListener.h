#pragma once

namespace engine {

class World;

// The one listener of a world: a volume over every sound and the global pause, so that
// behaviours need not reach into the AudioSystem. Without an audio system in the world the
// setters do nothing and the listener reads as full volume, not paused.
class AudioListener {
  public:
    // Clamped to [0, 1].
    static void SetVolume(World& world, float volume);
    static float Volume(const World& world);
    // Every voice holds where it is; un-pausing resumes them from there. Sounds started
    // during the pause start held.
    static void SetPaused(World& world, bool paused);
    static bool Paused(const World& world);
};

}  // namespace engine
