#include "app/Registration.h"

#include "app/AdVideoOverlay.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/RegisterAnim.h"
#include "engine/audio/AudioFrameSystem.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundCache.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/gfx/FontTextMeasure.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/AdSettings.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataFolderService.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StorageFailures.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/TextCatalogue.h"
#include "engine/ui/UISystem.h"
#include "game/Registration.h"
#include "game/state/PreferenceKeys.h"
#include "game/state/WorldTable.h"

namespace app {

void RegisterEverything() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsComponents();
    engine::RegisterGfxComponents();
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    game::RegisterGame();
}

InstalledServices InstallServices(engine::World& world, bool headless,
                                  const std::filesystem::path& dataFolder,
                                  std::optional<engine::AdScript> adScript) {
    InstalledServices installed;
    installed.input = std::make_shared<engine::Input>();
    world.services().Set(installed.input);
    world.services().Set(
        std::make_shared<engine::DataFolderService>(engine::DataFolderService{dataFolder}));
    world.services().Set(std::make_shared<engine::Preferences>(
        dataFolder / engine::Preferences::kFileName, game::KnownPreferenceNames()));
    auto clock = std::make_shared<engine::LocalClock>();
    world.services().Set(clock);
    world.services().Set<engine::Analytics>(std::make_shared<engine::FileAnalytics>(
        dataFolder / engine::FileAnalytics::kFileName,
        [clock] { return engine::FormatIsoDateTime(clock->Now()); }));
    world.services().Set<engine::LocalNotifications>(std::make_shared<engine::FileNotifications>(
        dataFolder / engine::FileNotifications::kFileName, [clock] { return clock->Now(); }));
    engine::InstallUrlOpener(world, headless);
    // The only file the game lets a link open: its own privacy page, installed with the content.
    if (auto* opener = world.services().Get<engine::UrlOpener>())
        opener->AddLocalPage("privacy",
                             engine::DefaultContentRoot() / "content" / "pages" / "privacy.html");
    // Reported by a platform whose files reach their storage after the write (the browser).
    world.services().Set(std::make_shared<engine::StorageFailures>());
    // The simulated video is drawn over every scene of a window; a headless run scripts it.
    std::shared_ptr<AdVideoOverlay> overlay;
    if (!headless) {
        overlay = std::make_shared<AdVideoOverlay>(world);
        world.services().Set(overlay);
    }
    engine::InstallAdNetwork(world,
                             engine::DefaultContentRoot() / "content" / "settings" / "ads.json",
                             headless, adScript, overlay.get());
    // A window measures texts with the renderer that draws them; without one, the fonts do.
    if (headless)
        world.services().Set<engine::TextMeasure>(std::make_shared<engine::FontTextMeasure>());
    world.services().Set(engine::TextCatalogue::Load(
        engine::DefaultContentRoot() / "content" / "text", engine::TextCatalogue::GameLanguages()));
    world.services().Set(std::make_shared<engine::SceneFiles>(
        engine::DefaultContentRoot(), engine::ExtraSceneFoldersFromEnvironment()));
    std::shared_ptr<engine::AudioSystem> audio =
        headless ? engine::AudioSystem::CreateSilent() : engine::AudioSystem::CreateDefault();
    world.services().Set(audio);
    if (!headless && audio->BackendName() != "silent") {
        // A window that is heard makes each sound on a worker when it is first played, kept
        // in the cache folder for the next start; a silent or headless run names its clips
        // and never makes them. The window starts the worker once its first frame is up.
        auto bank = std::make_shared<engine::SoundBank>(
            engine::SoundBank::InAssets(engine::DefaultContentRoot()));
        if (auto cache = engine::SoundCache::DefaultRoot()) bank->UseCache(*cache);
        bank->MakeOnWorker(/*start=*/false);
        world.services().Set(bank);
    }
    engine::AudioFrameSystem::Install(world);  // sound bank, audio components, frame update
    // The surfaces' friction, bounce and rolling are the game's tuning, kept in its content.
    const auto surfaces = engine::DefaultContentRoot() / "content" / "settings" / "surfaces.json";
    std::string surfacesError;
    if (auto materials = engine::LoadPhysicsMaterials(surfaces, &surfacesError)) {
        engine::PhysicsSystem::Install(world).SetMaterials(std::move(*materials));
    } else {
        engine::PhysicsSystem::Install(world);
        engine::DebugLog("Surfaces not read: " + surfacesError +
                         "; colliders that name a material keep their own friction and bounce");
    }
    // The worlds the menu offers, their holes and their menu scenery, as the content lists them.
    std::string worldsError;
    if (auto worlds = game::LoadWorldTable(game::WorldTable::DefaultFile(), &worldsError)) {
        world.services().Set(std::make_shared<game::WorldTable>(std::move(*worlds)));
    } else {
        engine::DebugLog("Worlds not read: " + worldsError +
                         "; the world selection offers only the coming-soon slot");
    }
    // The back button (B, Backspace) closes what the content's close buttons close.
    engine::UISystem::Install(world).focus().SetBackNames({"BotonCerrar"});
    engine::AnimatorSystem::Install(world);
    return installed;
}

}  // namespace app
