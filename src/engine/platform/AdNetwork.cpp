#include "engine/platform/AdNetwork.h"

namespace engine {

const char* AdEventName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::FailedToLoad:
            return "failed to load";
        case AdEventKind::Opening:
            return "opening";
        case AdEventKind::FailedToShow:
            return "failed to show";
        case AdEventKind::Closed:
            return "closed";
        case AdEventKind::EarnedReward:
            return "earned reward";
    }
    return "?";
}

void AdEventQueue::Post(std::weak_ptr<RewardedAd> ad, AdEvent event) {
    std::lock_guard lock(mutex_);
    entries_.push_back({std::move(ad), std::move(event)});
}

void AdEventQueue::Dispatch() {
    std::vector<Entry> taken;
    {
        std::lock_guard lock(mutex_);
        taken.swap(entries_);
    }
    // Outside the lock: a handler may ask for the next video, which posts again.
    for (const Entry& entry : taken) {
        if (std::shared_ptr<RewardedAd> ad = entry.ad.lock()) ad->Deliver(entry.event);
    }
}

std::size_t AdEventQueue::pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void RewardedAd::Subscribe(AdEventKind kind, Handler handler) {
    handlers_[kind].push_back(std::move(handler));
}

void RewardedAd::Deliver(const AdEvent& event) {
    if (event.kind == AdEventKind::Loaded) loaded_ = true;
    // A video that has been shown is spent; the next one is a new ad.
    if (event.kind == AdEventKind::Opening) loaded_ = false;
    auto it = handlers_.find(event.kind);
    if (it == handlers_.end()) return;
    const std::vector<Handler> handlers = it->second;  // a handler may subscribe more
    for (const Handler& h : handlers)
        h(event);
}

}  // namespace engine
