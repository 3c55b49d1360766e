#include "engine/audio/AudioFrameSystem.h"

#include <memory>

#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/World.h"

namespace engine {

void AudioFrameSystem::LateFrame() {
    if (auto* audio = world_.services().Get<AudioSystem>()) {
        audio->Update(world_.time().unscaledDeltaTime);
    }
}

AudioFrameSystem& AudioFrameSystem::Install(World& world) {
    return Install(world, DefaultContentRoot());
}

AudioFrameSystem& AudioFrameSystem::Install(World& world,
                                            const std::filesystem::path& contentRoot) {
    RegisterAudioComponents();
    if (!world.services().Get<SoundBank>()) {
        world.services().Set(std::make_shared<SoundBank>(SoundBank::InAssets(contentRoot)));
    }
    if (auto* existing = world.GetSystem<AudioFrameSystem>()) return *existing;
    return world.AddSystem(std::make_unique<AudioFrameSystem>(world));
}

}  // namespace engine
