#include "app/FramePacer.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

namespace app {

FramePacer::FramePacer(std::function<double()> now, std::function<void(double)> sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

bool FramePacer::WantsVSync(int target) const {
    // 59.94 Hz displays count as 60.
    return !vsyncGivenUp_ && target > 0 && displayHz_ > 0 && std::abs(displayHz_ - target) <= 1;
}

void FramePacer::EndFrame(int target, bool vsyncOn) {
    double now = now_();
    if (frames_ == 0) firstEnd_ = now;
    if (frames_ > 0) busy_ += now - lastEnd_;
    ++frames_;
    if (target != target_) {
        target_ = target;
        haveDeadline_ = false;
        checkFrames_ = 0;
    }
    if (target <= 0) {
        lastEnd_ = now;
        return;
    }
    const double period = 1.0 / target;
    if (vsyncOn && !vsyncGivenUp_) {
        if (checkFrames_ == 0) checkStart_ = now;
        if (++checkFrames_ > kVSyncCheckFrames) {
            const double mean = (now - checkStart_) / kVSyncCheckFrames;
            if (mean < period * kVSyncSlack) {
                vsyncGivenUp_ = true;
                engine::DebugLog("gfx: vsync does not hold " + std::to_string(target) +
                                 " frames a second here; frames are paced by sleeping");
            }
            checkFrames_ = 0;
        }
        if (!vsyncGivenUp_) {
            haveDeadline_ = false;
            lastEnd_ = now;
            return;
        }
    }
    // Deadlines step by whole periods, so a frame that ends late is made up by a shorter wait
    // after the next. One that ran more than a period past its deadline starts the count
    // afresh rather than hurrying the next ones to catch up.
    const double next = deadline_ + period;
    if (!haveDeadline_) {
        deadline_ = now + period;
        haveDeadline_ = true;
    } else if (now > next + period) {
        deadline_ = now;
    } else {
        deadline_ = next;
    }
    if (now < deadline_) sleepUntil_(deadline_);
    lastEnd_ = now_();
}

}  // namespace app
