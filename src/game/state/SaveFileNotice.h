#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/state/SaveFile.h"

namespace engine {
class World;
}

namespace game {

// Tells the player that progress could not be saved: a small notice over every scene
// ("CanvasAvisoGuardado", front-most, letting taps through), shown for a few seconds once
// for each cause (a full disk, a read-only folder, ...). It lives on the store's object and
// so survives scene loads with it. Runs without a window list the failures in their report.
class SaveFileNotice : public engine::Behaviour {
  public:
    static constexpr std::string_view kText = "Progress could not be saved";
    static constexpr std::string_view kPrefab = "CanvasAvisoGuardado";
    static constexpr float kShownSeconds = 4.0f;

    struct Failure {
        int cause = 0;
        std::string reason;   // the cause in words: "No space left on device"
        std::string message;  // the failed step and file
    };

    // Records a failed save of the store on `store`, its object; the notice is made there
    // at the first failure and shows again only for a cause not seen before.
    static void Report(engine::GameObject& store, const SaveFile::SaveFailure& failure);
    // The notice of the running store, or null when every save so far went well.
    static const SaveFileNotice* Of(const engine::World& world);

    // One entry per cause, in the order they happened.
    const std::vector<Failure>& failures() const { return failures_; }
    bool shown() const;

    void Update() override;

  private:
    void Show(const Failure& failure);

    std::vector<Failure> failures_;
    engine::GameObject* canvas_ = nullptr;
    float shownFor_ = 0.0f;
};

}  // namespace game
