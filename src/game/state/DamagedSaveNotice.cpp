#include "game/state/DamagedSaveNotice.h"

#include "engine/content/ContentError.h"
#include "engine/content/SceneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace game {

void DamagedSaveNotice::Report(engine::GameObject& store,
                               const std::filesystem::path& keptAsideAs) {
    // Once a run: a store reads its save only once.
    if (store.GetComponent<DamagedSaveNotice>()) return;
    auto& notice = store.AddComponent<DamagedSaveNotice>();
    notice.keptAsideAs_ = keptAsideAs;
    // The copy lies beside the save, in the data folder the log names in full. The log and
    // the report keep this English line; the screen shows it in the player's language.
    notice.text_ =
        std::string(kText) + (keptAsideAs.empty()
                                  ? std::string("; no copy of it could be kept")
                                  : "; a copy was kept as " + keptAsideAs.filename().string());
    notice.Show();
}

const DamagedSaveNotice* DamagedSaveNotice::Of(const engine::World& world) {
    return world.FindObjectOfType<DamagedSaveNotice>();
}

bool DamagedSaveNotice::shown() const {
    return canvas_ && canvas_->activeSelf();
}

void DamagedSaveNotice::Show() {
    engine::DebugLog(text_);
    // Without scene files (a bare world in a test) the log line is all there is.
    auto* scenes = world().services().Get<engine::SceneFiles>();
    if (!scenes) return;
    try {
        canvas_ = &scenes->Instantiate(world(), std::string(kPrefab), &gameObject());
    } catch (const engine::ContentError& e) {
        engine::DebugLog(std::string("Damaged save notice not shown: ") + e.what());
        return;
    }
    if (engine::GameObject* texto = canvas_->FindChild("Ventana/Texto")) {
        if (auto* text = texto->GetComponent<engine::Text>()) {
            if (keptAsideAs_.empty()) {
                text->Show(engine::TextKey{"damaged_save_no_copy"});
            } else {
                text->Show(engine::TextKey{"damaged_save_copy"},
                           {{"file", keptAsideAs_.filename().string()}});
            }
        }
    }
    canvas_->SetActive(true);
}

void DamagedSaveNotice::Update() {
    if (!shown()) return;
    // Real time: the notice stays its few seconds while the game is paused.
    shownFor_ += time().unscaledDeltaTime;
    if (shownFor_ >= kShownSeconds) canvas_->SetActive(false);
}

}  // namespace game
