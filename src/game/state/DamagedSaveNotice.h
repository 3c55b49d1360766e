#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class World;
}

namespace game {

// Tells the player, on the first screen, that the save could not be read and which copy of it
// was kept, instead of a new career starting without a word: a notice over every scene
// ("CanvasAvisoPartidaIlegible", front-most, letting taps through) shown once for a few
// seconds and logged. It lives on the store's object, as the failed-save notice does. Runs
// without a window name it in their report.
class DamagedSaveNotice : public engine::Behaviour {
  public:
    static constexpr std::string_view kText = "Your saved progress could not be read";
    static constexpr std::string_view kPrefab = "CanvasAvisoPartidaIlegible";
    static constexpr float kShownSeconds = 8.0f;

    // The store on `store`, its object, found its save damaged; `keptAsideAs` is where the
    // file went (empty when it could not be moved).
    static void Report(engine::GameObject& store, const std::filesystem::path& keptAsideAs);
    // The notice of the running store, or null when the save was read (or there was none).
    static const DamagedSaveNotice* Of(const engine::World& world);

    // "Your saved progress could not be read; a copy was kept as save.dat.damaged-1".
    const std::string& text() const { return text_; }
    const std::filesystem::path& keptAsideAs() const { return keptAsideAs_; }
    bool shown() const;

    void Update() override;

  private:
    void Show();

    std::string text_;
    std::filesystem::path keptAsideAs_;
    engine::GameObject* canvas_ = nullptr;
    float shownFor_ = 0.0f;
};

}  // namespace game
