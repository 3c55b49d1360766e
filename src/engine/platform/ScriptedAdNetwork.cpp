/*
 * Answers ad calls from a fixed script. An ad made by CreateRewardedAd records each Load and Show
 * on its network, looks up the network's current script and posts the matching events to the
 * network's queue within the same call. The script names used for parsing and printing come from
 * one switch.
 */
#include "engine/platform/ScriptedAdNetwork.h"

namespace engine {

namespace {

// Keeps a plain reference to its network, which must outlive it. It must be owned by a shared_ptr,
// as CreateRewardedAd arranges, or weak_from_this would give an empty pointer.
class ScriptedAd : public RewardedAd, public std::enable_shared_from_this<ScriptedAd> {
  public:
    ScriptedAd(ScriptedAdNetwork& network, std::string unit)
        : RewardedAd(std::move(unit)), network_(network) {}

    void Load(const AdRequest& request) override {
        network_.requests.push_back(request);
        // The script is read at each call and not stored in the ad, so SetScript between Load and
        // Show changes what Show does.
        if (network_.script() == AdScript::LoadFails) {
            Post({AdEventKind::FailedToLoad, "No fill", "", 0.0});
        } else {
            Post({AdEventKind::Loaded, "", "", 0.0});
        }
    }
    void Show() override {
        ++network_.shows;
        switch (network_.script()) {
            case AdScript::ShowFails:
                Post({AdEventKind::FailedToShow, "The video could not be shown", "", 0.0});
                return;
            case AdScript::Reward:
                Post({AdEventKind::Opening, "", "", 0.0});
                // The reward is posted before Closed, so a listener that finishes up on Closed
                // already knows of it.
                Post({AdEventKind::EarnedReward, "", "coins", 50.0});
                Post({AdEventKind::Closed, "", "", 0.0});
                return;
            case AdScript::CloseEarly:
            // Show does not check that a load filled; under LoadFails it plays out as a video
            // closed early.
            case AdScript::LoadFails:
                Post({AdEventKind::Opening, "", "", 0.0});
                Post({AdEventKind::Closed, "", "", 0.0});
                return;
        }
    }

  private:
    // Queues a weak pointer, so a waiting event does not keep the ad alive.
    void Post(AdEvent event) { network_.events().Post(weak_from_this(), std::move(event)); }
    ScriptedAdNetwork& network_;
};

}  // namespace

bool ParseAdScript(const std::string& text, AdScript* script) {
    // Compares against AdScriptName so both directions share one spelling. A new script must be
    // added to this list as well; on failure *script is left untouched.
    for (AdScript s :
         {AdScript::Reward, AdScript::CloseEarly, AdScript::LoadFails, AdScript::ShowFails}) {
        if (text == AdScriptName(s)) {
            *script = s;
            return true;
        }
    }
    return false;
}

const char* AdScriptName(AdScript script) {
    switch (script) {
        case AdScript::Reward:
            return "reward";
        case AdScript::CloseEarly:
            return "close-early";
        case AdScript::LoadFails:
            return "load-fails";
        case AdScript::ShowFails:
            return "show-fails";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

std::shared_ptr<RewardedAd> ScriptedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_shared<ScriptedAd>(*this, adUnitId);
}

}  // namespace engine
