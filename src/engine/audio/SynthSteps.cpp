/*
 * Runs queued closures one at a time, in list order, then has a final closure hand over the
 * finished clip.
 */
#include "engine/audio/SynthSteps.h"

#include <optional>
#include <utility>

namespace engine {

SynthSteps::SynthSteps(std::vector<Step> steps, Result result)
    : steps_(std::move(steps)), result_(std::move(result)) {}

SynthSteps SynthSteps::Whole(std::function<AudioClip()> make) {
    // Shared by the step, which fills it, and the result, which moves the clip out.
    auto made = std::make_shared<std::optional<AudioClip>>();
    std::vector<Step> steps;
    steps.emplace_back([made, make = std::move(make)] { made->emplace(make()); });
    return SynthSteps(std::move(steps), [made] { return std::move(**made); });
}

bool SynthSteps::Next() {
    if (!Done()) {
        Step step = std::move(steps_[next_]);
        // Advanced before the call, so a step that throws is not retried.
        ++next_;
        step();  // what it captured goes with it
    }
    return Done();
}

AudioClip SynthSteps::Take() && {
    while (!Next()) {
    }
    return result_();
}

}  // namespace engine
