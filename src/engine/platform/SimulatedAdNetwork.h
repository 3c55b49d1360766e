#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/platform/AdNetwork.h"

namespace engine {

// Shows a video full-screen for its length with a close button, on the main loop, and says
// at the end whether it was watched to the end (true) or closed early (false).
class AdVideoPresenter {
  public:
    virtual ~AdVideoPresenter() = default;
    virtual void Present(double seconds, std::function<void(bool watched)> done) = 0;
};

// The desktop stand-in for a real ad network: a load fills after `loadDelay` seconds with
// probability `fillRate`, a shown video plays for `videoSeconds` through the presenter, and
// every event is raised from the network's own thread, as a real network raises them (where
// there are no threads, from the main loop's Poll instead).
class SimulatedAdNetwork : public AdNetwork {
  public:
    struct Options {
        double loadDelay = 1.5;
        double fillRate = 1.0;
        double videoSeconds = 5.0;
        // Which loads fill, as a real network's would, differs from run to run by default; a
        // window run passes its --seed, so the n-th load fills or not as it did last time.
        std::uint64_t seed = std::random_device{}();
        bool ownThread = kHasThreads;
    };
    SimulatedAdNetwork(Options options, AdVideoPresenter* presenter);
    // Stops the thread; events not yet raised are dropped.
    ~SimulatedAdNetwork() override;

    void Initialize() override {}
    void SetAppPauseOnBackground(bool) override {}
    void SetMediationConsent(const std::string&, bool) override {}
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    AdEventQueue& events() override { return events_; }
    void Poll() override;

    // Raises `event` for `ad` from the network's thread once `delay` seconds have passed.
    void Later(std::weak_ptr<RewardedAd> ad, AdEvent event, double delay);
    AdVideoPresenter* presenter() const { return presenter_; }
    const Options& options() const { return options_; }

  private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::weak_ptr<RewardedAd> ad;
        AdEvent event;
    };
    void Run();
    // Raises the events of the jobs due by `now`, earliest first; the mutex is held.
    void RaiseDue(Clock::time_point now);
    // Whether a load fills, by the fill rate; drawn as the load is asked for (under the
    // mutex), so the draws follow the order of the loads whatever the thread does.
    bool Fills();

    Options options_;
    AdVideoPresenter* presenter_;
    AdEventQueue events_;
    std::mt19937_64 random_;  // under the mutex
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;

    friend class SimulatedAd;
};

}  // namespace engine
