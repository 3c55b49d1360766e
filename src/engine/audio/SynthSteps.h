#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The making of one synthesised sound as a list of small pieces of work (a note, a few
// clappers, the finish), so a caller without threads can spread it over frames. The pieces
// run in the order a whole making runs them, so the samples are the same to the bit
// however they are spread.
class SynthSteps {
  public:
    using Step = std::function<void()>;
    using Result = std::function<AudioClip()>;

    // `result` is called once, after the last step.
    SynthSteps(std::vector<Step> steps, Result result);
    // A sound made in one piece.
    static SynthSteps Whole(std::function<AudioClip()> make);

    std::size_t Count() const { return steps_.size(); }
    bool Done() const { return next_ == steps_.size(); }
    // Does the next piece; true once every piece is done.
    bool Next();
    // Does what is left and hands out the sound.
    AudioClip Take() &&;

  private:
    std::vector<Step> steps_;
    Result result_;
    std::size_t next_ = 0;
};

}  // namespace engine
