#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// What a request for an ad carries besides the ad unit: extra key-value pairs such as the
// one that asks for non-personalised ads.
struct AdRequest {
    std::map<std::string, std::string> extras;
};

enum class AdEventKind { Loaded, FailedToLoad, Opening, FailedToShow, Closed, EarnedReward };
const char* AdEventName(AdEventKind kind);

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    std::string message;  // the error of a failed load or show
    std::string rewardType;
    double rewardAmount = 0.0;
};

class RewardedAd;

// The network raises an ad's events on whatever thread it likes; they wait here until the
// main loop takes them, once a frame, and only then reach the ad and its handlers.
class AdEventQueue {
  public:
    // Any thread.
    void Post(std::weak_ptr<RewardedAd> ad, AdEvent event);
    // The main loop: every event posted so far, in order, handed to its ad (an ad that has
    // been dropped in the meantime gets nothing). Events posted by a handler wait for the
    // next call.
    void Dispatch();
    std::size_t pending() const;

  private:
    struct Entry {
        std::weak_ptr<RewardedAd> ad;
        AdEvent event;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

// One rewarded video of the network. Its handlers and its loaded flag belong to the main
// loop: the queue sets the flag and calls the handlers there.
class RewardedAd {
  public:
    using Handler = std::function<void(const AdEvent&)>;
    virtual ~RewardedAd() = default;

    const std::string& adUnitId() const { return adUnitId_; }
    bool IsLoaded() const { return loaded_; }
    void Subscribe(AdEventKind kind, Handler handler);
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;

    // From the queue, on the main loop.
    void Deliver(const AdEvent& event);

  protected:
    explicit RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

  private:
    std::string adUnitId_;
    bool loaded_ = false;
    std::map<AdEventKind, std::vector<Handler>> handlers_;
};

// An ad network with rewarded videos, as the game sees it.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void Initialize() = 0;
    // The option that pauses the game while a full-screen ad covers it (a phone's).
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    // Consent metadata for the mediation partner's adapter.
    virtual void SetMediationConsent(const std::string& key, bool value) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual AdEventQueue& events() = 0;
    // The main loop's turn, once a frame before its events are dispatched: a network that
    // has no thread of its own raises what has come due.
    virtual void Poll() {}
};

}  // namespace engine
