/*
 * Keeps delayed calls in one unsorted list and makes those whose due time game time has reached.
 * Cancelling only marks an entry; Run passes over marked entries and erases them after its last
 * call, so a call may cancel entries without shifting the others.
 */
#include "engine/core/Schedule.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Lets a due time count as reached when rounding in the sums leaves it a hair above game time.
constexpr double kDueEpsilon = 1e-9;
}

void Schedule::Invoke(Component* owner, std::string name, std::function<void()> call,
                      double delay) {
    entries_.push_back({owner, std::move(name), std::move(call), time_.gameTime + delay, 0.0});
}

void Schedule::InvokeRepeating(Component* owner, std::string name, std::function<void()> call,
                               double delay, double rate) {
    // A rate of 0 or less would fire forever within one frame.
    double safeRate = rate > 0.0 ? rate : std::numeric_limits<double>::infinity();
    entries_.push_back({owner, std::move(name), std::move(call), time_.gameTime + delay, safeRate});
}

void Schedule::Cancel(const Component* owner) {
    for (auto& e : entries_) {
        if (e.owner == owner) e.cancelled = true;
    }
}

void Schedule::Cancel(const Component* owner, const std::string& name) {
    for (auto& e : entries_) {
        if (e.owner == owner && e.name == name) e.cancelled = true;
    }
}

bool Schedule::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.cancelled && e.owner == owner && e.name == name;
    });
}

void Schedule::Run() {
    const double now = time_.gameTime + kDueEpsilon;
    for (;;) {
        // The earliest due call first; calls may add or cancel entries.
        std::size_t best = entries_.size();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (e.cancelled || e.due > now) continue;
            // The strict comparison lets the entry added first win a tie.
            if (best == entries_.size() || e.due < entries_[best].due) best = i;
        }
        if (best == entries_.size()) break;
        // A copy, since the call may add entries and so move the vector's storage while it runs.
        std::function<void()> call = entries_[best].call;
        if (entries_[best].rate > 0.0) {
            // Counts from the old due time, so late frames cause no drift: due 1.0 at rate 0.5, a
            // Run at 2.1 calls for 1.0, 1.5 and 2.0.
            entries_[best].due += entries_[best].rate;
        } else {
            entries_[best].cancelled = true;
        }
        call();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
