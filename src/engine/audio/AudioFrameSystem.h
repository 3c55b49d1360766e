#pragma once

#include <filesystem>

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// Advances the world's AudioSystem once a frame by the real frame time, so sounds go on while
// the time scale is 0; only the global pause holds them.
class AudioFrameSystem : public WorldSystem {
  public:
    explicit AudioFrameSystem(World& world) : world_(world) {}
    void LateFrame() override;

    // Registers the audio components, gives the world a SoundBank over the content root's
    // assets (unless it has one) and adds the system (unless it has one). The AudioSystem
    // service is the caller's. Returns the system.
    static AudioFrameSystem& Install(World& world);
    static AudioFrameSystem& Install(World& world, const std::filesystem::path& contentRoot);

  private:
    World& world_;
};

}  // namespace engine
