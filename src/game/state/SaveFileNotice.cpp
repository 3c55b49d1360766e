/*
 * Shows a failed save once for each cause. Report finds or adds the component on the store's
 * object and drops a cause already listed; a new one goes to Show, which logs it, makes the canvas
 * at first use and starts the timer that Update runs down.
 */
#include "game/state/SaveFileNotice.h"

#include <system_error>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void SaveFileNotice::Report(engine::GameObject& store, const SaveFile::SaveFailure& failure) {
    auto* notice = store.GetComponent<SaveFileNotice>();
    if (!notice) notice = &store.AddComponent<SaveFileNotice>();
    for (const Failure& seen : notice->failures_) {
        // Compares the error code alone, so a later failure with the same cause but another
        // message is not listed.
        if (seen.cause == failure.cause) return;
    }
    notice->failures_.push_back(
        {failure.cause, std::generic_category().message(failure.cause), failure.message});
    notice->Show(notice->failures_.back());
}

const SaveFileNotice* SaveFileNotice::Of(const engine::World& world) {
    return world.FindObjectOfType<SaveFileNotice>();
}

bool SaveFileNotice::shown() const {
    return canvas_ && canvas_->activeSelf();
}

void SaveFileNotice::Show(const Failure& failure) {
    engine::DebugLog(std::string(kText) + " (" + failure.reason + ")");
    if (!canvas_) {
        // Without scene files (a bare world in a test) the log line is all there is.
        auto* scenes = world().services().Get<engine::SceneFiles>();
        if (!scenes) return;
        try {
            canvas_ = &scenes->Instantiate(world(), std::string(kPrefab), &gameObject());
        } catch (const engine::ContentError& e) {
            engine::DebugLog(std::string("Save notice not shown: ") + e.what());
            // `canvas_` stays null, so the next new cause tries again.
            return;
        }
    }
    canvas_->SetActive(true);
    // A second cause arriving after 3 of the 4 seconds gets its full 4, as the timer starts over.
    shownFor_ = 0.0f;
}

void SaveFileNotice::Update() {
    if (!shown()) return;
    // Real time: the notice stays its few seconds while the game is paused.
    shownFor_ += time().unscaledDeltaTime;
    if (shownFor_ >= kShownSeconds) canvas_->SetActive(false);
}

}  // namespace game
