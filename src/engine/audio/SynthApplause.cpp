#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthKit.h"

namespace engine {

using synth::Biquad;
using synth::Frames;
using synth::kRate;
using synth::Rng;
using synth::Signal;

namespace {

struct Crowd {
    int clappers;
    double length;
    std::uint64_t seed;
};

constexpr std::array<Crowd, 3> kCrowds = {{{8, 1.6, 0xA1}, {16, 2.3, 0xA2}, {36, 3.0, 0xA3}}};

// One hand clap: a burst of noise coloured by the clapper's hands.
void AddClap(Signal& out, Rng& rng, std::size_t first, Biquad filter, double amp, double tau) {
    const std::size_t last = std::min(out.size(), first + Frames(0.0006 + tau * 7.0));
    synth::AttackDecayRun env(0.0006, tau);
    for (std::size_t i = first; i < last; ++i) {
        const float x = filter.Process(rng.Bipolar());
        out[i] += static_cast<float>(amp * env.Next()) * x;
    }
}

const Crowd& CrowdOf(int size) {
    return kCrowds[static_cast<std::size_t>(std::clamp(size, 1, 3) - 1)];
}

}  // namespace

double synth::ApplauseSeconds(int size) {
    return CrowdOf(size).length;
}

AudioClip Synth::Applause(int size) {
    return ApplauseSteps(size).Take();
}

SynthSteps Synth::ApplauseSteps(int size) {
    const Crowd& crowd = CrowdOf(size);
    struct Room {
        Rng rng;
        Signal dry;
        Signal wet;
    };
    auto room =
        std::make_shared<Room>(Room{Rng(crowd.seed), Signal(Frames(crowd.length), 0.0f), {}});
    std::vector<SynthSteps::Step> steps;
    // A clapper at a time: each draws from the one generator in turn, as in one piece.
    for (int c = 0; c < crowd.clappers; ++c) {
        steps.emplace_back([room, length = crowd.length] {
            Rng& rng = room->rng;
            // Each person claps at their own pace with their own hands, joins in a little
            // late and stops somewhere in the second half, so the crowd swells and thins
            // naturally.
            const double period = 1.0 / rng.Range(3.4, 5.2);
            // Drawn one by one: the order of a call's arguments is the compiler's, not ours.
            const double q = rng.Range(0.9, 1.8);
            const double centre = rng.Range(850, 2600);
            const Biquad hands = Biquad::BandPass(centre, q);
            const double loudness = rng.Range(0.5, 1.0);
            const double tau = rng.Range(0.006, 0.011);
            double t = rng.Range(0.0, 0.18);
            const double stop = length * rng.Range(0.5, 0.97);
            while (t < stop) {
                AddClap(room->dry, rng, Frames(t), hands, loudness * rng.Range(0.6, 1.0), tau);
                t += period * rng.Range(0.9, 1.1);
            }
        });
    }
    steps.emplace_back([room, length = crowd.length] {
        // A few early reflections give the sense of a room full of people.
        constexpr std::array<double, 3> delays = {0.011, 0.023, 0.037};
        constexpr std::array<float, 3> gains = {0.3f, 0.2f, 0.12f};
        const Signal& dry = room->dry;
        Signal& s = room->wet;
        s = dry;
        for (std::size_t d = 0; d < delays.size(); ++d) {
            const std::size_t offset = Frames(delays[d]);
            for (std::size_t i = offset; i < s.size(); ++i)
                s[i] += gains[d] * dry[i - offset];
        }
        synth::Finish(s, 0.85f, 0.02, length * 0.3);
        room->dry = {};
    });
    return SynthSteps(std::move(steps), [room, size] {
        return AudioClip("applause" + std::to_string(std::clamp(size, 1, 3)), std::move(room->wet),
                         kRate);
    });
}

}  // namespace engine
