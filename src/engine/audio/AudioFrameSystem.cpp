#include "engine/audio/AudioFrameSystem.h"

#include <map>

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
    if (auto* bank = world_.services().Get<SoundBank>()) bank->FlushLog();
}

namespace {

// Clips never change once made, so every world of the process (tests and tools run many)
// shares one bank per sounds folder instead of synthesising them again. It has no cache
// folder and no worker: what a silent run never plays it never makes.
std::shared_ptr<SoundBank> SharedSoundBank(const std::filesystem::path& contentRoot) {
    static std::map<std::filesystem::path, std::shared_ptr<SoundBank>> banks;
    auto& bank = banks[contentRoot];
    if (!bank) bank = std::make_shared<SoundBank>(SoundBank::InAssets(contentRoot));
    return bank;
}

}  // namespace

AudioFrameSystem& AudioFrameSystem::Install(World& world) {
    return Install(world, DefaultContentRoot());
}

AudioFrameSystem& AudioFrameSystem::Install(World& world,
                                            const std::filesystem::path& contentRoot) {
    RegisterAudioComponents();
    if (!world.services().Get<SoundBank>()) {
        world.services().Set(SharedSoundBank(contentRoot));
    }
    if (auto* existing = world.GetSystem<AudioFrameSystem>()) return *existing;
    return world.AddSystem(std::make_unique<AudioFrameSystem>(world));
}

}  // namespace engine
