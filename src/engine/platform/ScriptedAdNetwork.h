#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AdNetwork.h"

namespace engine {

// How a scripted network answers, for tests and headless runs.
enum class AdScript {
    Reward,      // every load fills; a shown video is watched to its reward
    CloseEarly,  // every load fills; a shown video is closed before its reward
    LoadFails,   // no load ever fills
    ShowFails,   // every load fills; showing fails
};
// "reward", "close-early", "load-fails", "show-fails"; false for anything else.
bool ParseAdScript(const std::string& text, AdScript* script);
const char* AdScriptName(AdScript script);

// A network without a thread or a clock: each call posts its events at once, and the main
// loop hands them over at its next dispatch, the frame after. It keeps what the game asked.
class ScriptedAdNetwork : public AdNetwork {
  public:
    explicit ScriptedAdNetwork(AdScript script) : script_(script) {}

    void Initialize() override { ++initializations; }
    void SetAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void SetMediationConsent(const std::string& key, bool value) override {
        consent.emplace_back(key, value);
    }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    AdEventQueue& events() override { return events_; }

    AdScript script() const { return script_; }
    void SetScript(AdScript script) { script_ = script; }

    int initializations = 0;
    bool pauseOnBackground = false;
    std::vector<std::pair<std::string, bool>> consent;
    std::vector<AdRequest> requests;  // every load, in order
    int shows = 0;

  private:
    AdScript script_;
    AdEventQueue events_;
};

}  // namespace engine
