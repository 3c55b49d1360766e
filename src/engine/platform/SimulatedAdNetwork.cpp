/*
 * Turns ad loads and shows into timed jobs that end up as events on the network's queue. Callers
 * append jobs to a shared list under the mutex, and whatever is due is posted, earliest first. A
 * network with its own thread sleeps between jobs; without one, Poll does the raising on the
 * caller's thread. Jobs hold their ads weakly, so a waiting event does not keep an ad alive.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

class SimulatedAd : public RewardedAd, public std::enable_shared_from_this<SimulatedAd> {
  public:
    SimulatedAd(SimulatedAdNetwork& network, std::string unit)
        : RewardedAd(std::move(unit)), network_(network) {}

    void Load(const AdRequest&) override {
        // The lock covers both the draw and the append, so fill results follow the order of the
        // loads. Later takes this same non-recursive mutex, so calling it from here would
        // deadlock.
        std::lock_guard lock(network_.mutex_);
        AdEvent answer = network_.Fills() ? AdEvent{AdEventKind::Loaded, "", "", 0.0}
                                          : AdEvent{AdEventKind::FailedToLoad, "No fill", "", 0.0};
        network_.jobs_.push_back(
            {SimulatedAdNetwork::Clock::now() +
                 std::chrono::duration_cast<SimulatedAdNetwork::Clock::duration>(
                     std::chrono::duration<double>(network_.options_.loadDelay)),
             weak_from_this(), std::move(answer)});
        network_.wake_.notify_one();
    }

    void Show() override {
        AdVideoPresenter* presenter = network_.presenter();
        if (!presenter) {
            network_.Later(weak_from_this(),
                           {AdEventKind::FailedToShow, "Nowhere to show the video", "", 0.0}, 0.0);
            return;
        }
        // Queued before the presenter runs, so Opening precedes the reward and Closed even if the
        // presenter answers at once.
        network_.Later(weak_from_this(), {AdEventKind::Opening, "", "", 0.0}, 0.0);
        std::weak_ptr<RewardedAd> self = weak_from_this();
        SimulatedAdNetwork* network = &network_;
        presenter->Present(network_.options().videoSeconds, [network, self](bool watched) {
            // A watched video queues its reward ahead of Closed; one closed early queues Closed
            // alone.
            if (watched) network->Later(self, {AdEventKind::EarnedReward, "", "coins", 50.0}, 0.0);
            network->Later(self, {AdEventKind::Closed, "", "", 0.0}, 0.0);
        });
    }

  private:
    SimulatedAdNetwork& network_;
};

SimulatedAdNetwork::SimulatedAdNetwork(Options options, AdVideoPresenter* presenter)
    : options_(options), presenter_(presenter), random_(options.seed) {
    if (options_.ownThread) thread_ = std::thread([this] { Run(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        // Set under the mutex so that Run cannot check the flag, miss the wake and then sleep on.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void SimulatedAdNetwork::Poll() {
    if (thread_.joinable()) return;
    std::lock_guard lock(mutex_);
    RaiseDue(Clock::now());
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_shared<SimulatedAd>(*this, adUnitId);
}

void SimulatedAdNetwork::Later(std::weak_ptr<RewardedAd> ad, AdEvent event, double delay) {
    std::lock_guard lock(mutex_);
    jobs_.push_back({Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(delay)),
                     std::move(ad), std::move(event)});
    wake_.notify_one();
}

bool SimulatedAdNetwork::Fills() {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // Draws lie in [0, 1): a rate of 1.0 fills every load and 0.0 none; at 0.25 a draw of 0.1
    // fills.
    return chance(random_) < options_.fillRate;
}

void SimulatedAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        RaiseDue(Clock::now());
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto next = std::min_element(
            jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return a.due < b.due; });
        wake_.wait_until(lock, next->due);
    }
}

void SimulatedAdNetwork::RaiseDue(Clock::time_point now) {
    while (!jobs_.empty()) {
        // Jobs with equal due times keep their insertion order: min_element returns the first
        // smallest, and erase leaves the rest in order.
        auto next = std::min_element(jobs_.begin(), jobs_.end(),
                                     [](const Job& a, const Job& b) { return a.due < b.due; });
        if (next->due > now) return;
        Job job = std::move(*next);
        jobs_.erase(next);
        events_.Post(std::move(job.ad), std::move(job.event));
    }
}

}  // namespace engine
