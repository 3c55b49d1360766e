/*
 * Renders sounds sample by sample at kRate: a seeded random source, second-order filters,
 * envelopes, table-driven sine partials and a finishing stage. AddPartial mixes into a Signal, and
 * FinishRun then works through that buffer in place, pass by pass. The filters, envelope runs and
 * FinishRun carry state between calls, so each instance serves one stream of samples, in order.
 */
#include "engine/audio/SynthKit.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

double MidiToHz(double note) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::uint64_t Rng::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53, never 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

namespace {

struct Coeffs {
    double w0, cosw, alpha;
};

Coeffs Prepare(double hz, double q) {
    // The clamp keeps hz within 1 to 21609, below half of kRate, so sin(w0) stays positive; q must
    // not be zero.
    const double w0 = kTwoPi * std::clamp(hz, 1.0, kRate * 0.49) / kRate;
    return {w0, std::cos(w0), std::sin(w0) / (2.0 * q)};
}

}  // namespace

Biquad Biquad::LowPass(double hz, double q) {
    const auto c = Prepare(hz, q);
    // Dividing every coefficient by a0 here spares Process a division per sample.
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0_ = (1.0 - c.cosw) / 2.0 / a0;
    f.b1_ = (1.0 - c.cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * c.cosw / a0;
    f.a2_ = (1.0 - c.alpha) / a0;
    return f;
}

Biquad Biquad::HighPass(double hz, double q) {
    const auto c = Prepare(hz, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0_ = (1.0 + c.cosw) / 2.0 / a0;
    f.b1_ = -(1.0 + c.cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0 * c.cosw / a0;
    f.a2_ = (1.0 - c.alpha) / a0;
    return f;
}

Biquad Biquad::BandPass(double hz, double q) {
    const auto c = Prepare(hz, q);
    const double a0 = 1.0 + c.alpha;
    Biquad f;
    f.b0_ = c.alpha / a0;
    f.b1_ = 0.0;
    f.b2_ = -c.alpha / a0;
    f.a1_ = -2.0 * c.cosw / a0;
    f.a2_ = (1.0 - c.alpha) / a0;
    return f;
}

void Biquad::Retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values shift first; the history stays in double, and only the returned sample is
    // rounded to float.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

double AttackDecay(double t, double attack, double tau) {
    if (t <= 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double SmoothRamp(double t, double length) {
    if (t <= 0.0) return 0.0;
    if (t >= length) return 1.0;
    return 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * t / length);
}

const double* SineTable() {
    // Built on the first call and kept, so the returned pointer stays valid for later callers.
    static const std::vector<double> table = [] {
        std::vector<double> t(kSineSize + 1);
        for (int i = 0; i <= kSineSize; ++i)
            t[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kSineSize);
        return t;
    }();
    return table.data();
}

double SmoothRampFast(double t, double length) {
    if (t <= 0.0) return 0.0;
    if (t >= length) return 1.0;
    // 0.5 - 0.5 cos(pi x) = sin^2(pi x / 2)
    const double s = SinCycles(0.25 * t / length);
    return s * s;
}

// The peak may fall between samples: an attack of 0.002 s is 88.2 samples, so the decay begins at
// sample 89, already 0.8 of a sample down.
AttackDecayRun::AttackDecayRun(double attack, double tau)
    : attackEnd_(static_cast<std::size_t>(std::ceil(attack * kRate))),
      attack_(attack),
      value_(std::exp(-(static_cast<double>(attackEnd_) / kRate - attack) / tau)),
      factor_(std::exp(-1.0 / (tau * kRate))) {}

double AttackDecayRun::Next() {
    const std::size_t i = i_++;
    if (i == 0) return 0.0;
    if (i < attackEnd_) return static_cast<double>(i) / kRate / attack_;
    const double v = value_;
    value_ *= factor_;
    return v;
}

DecayRun::DecayRun(double tau) : factor_(std::exp(-1.0 / (tau * kRate))) {}

void AddPartial(Signal& out, double start, const Partial& p) {
    const std::size_t first = Frames(start);
    // Long enough for the partial to fall below -80 dB.
    const std::size_t length = Frames(p.attack + p.tau * 9.2);
    // Clipped to the buffer: a tail past the end is dropped, and a start past the end adds
    // nothing.
    const std::size_t last = std::min(out.size(), first + length);
    const bool glides = p.endHz > 0.0 && p.glide > 0.0 && p.endHz != p.hz;
    // An exponential glide is a constant ratio per sample until it arrives.
    const std::size_t glideEnd = glides ? Frames(p.glide) : 0;
    // From 440 to 880 Hz over 0.1 s the ratio is 2^(1/4410), doubling hz after 4410 steps.
    const double step = glides ? std::pow(p.endHz / p.hz, 1.0 / (p.glide * kRate)) : 1.0;
    double hz = p.hz;
    Phase phase;
    AttackDecayRun env(p.attack, p.tau);
    const double* table = SineTable();
    for (std::size_t i = first; i < last; ++i) {
        out[i] += static_cast<float>(p.amp * env.Next() * SinCycles(table, phase.Advance(hz)));
        if (i - first < glideEnd) hz *= step;
    }
}

void Finish(Signal& s, float peak, double fadeIn, double fadeOut) {
    FinishRun run(peak, fadeIn, fadeOut);
    // A stretch of the whole length makes each pass one call: four in all, or one when s is empty.
    while (!run.Next(s, s.size())) {
    }
}

std::size_t FinishRun::Calls(std::size_t frames, std::size_t stretch) {
    if (frames == 0) return 1;
    // Rounds up, and the fades add one call whatever the stretch: 100000 frames at 44100 a call
    // take 3 * 3 + 1 = 10. A stretch of zero is not allowed here.
    const std::size_t perPass = (frames + stretch - 1) / stretch;
    return 3 * perPass + 1;
}

bool FinishRun::Next(Signal& s, std::size_t stretch) {
    if (s.empty()) pass_ = Pass::kDone;
    const std::size_t end = std::min(s.size(), at_ + std::max<std::size_t>(stretch, 1));
    switch (pass_) {
        case Pass::kOffset:
            // DC blocker: a sound that ends on an offset would click when it stops.
            for (std::size_t i = at_; i < end; ++i) {
                const double y = s[i] - x1_ + 0.9995 * y1_;
                x1_ = s[i];
                y1_ = y;
                s[i] = static_cast<float>(y);
            }
            break;
        // Fades come before the peak search, so the gain is based on the levels that remain.
        case Pass::kFades: {
            const std::size_t n = s.size();
            const std::size_t in = std::min(n, Frames(fadeIn_));
            const std::size_t out = std::min(n, Frames(fadeOut_));
            for (std::size_t i = 0; i < in; ++i)
                s[i] *= static_cast<float>(SmoothRamp(static_cast<double>(i) / kRate, fadeIn_));
            // Runs backwards from the last sample, which is multiplied by 0.
            for (std::size_t i = 0; i < out; ++i)
                s[n - 1 - i] *=
                    static_cast<float>(SmoothRamp(static_cast<double>(i) / kRate, fadeOut_));
            pass_ = Pass::kPeak;
            return false;
        }
        case Pass::kPeak:
            for (std::size_t i = at_; i < end; ++i)
                found_ = std::max(found_, std::fabs(s[i]));
            // Silence gets gain 0, which avoids dividing by zero.
            if (end == s.size()) gain_ = found_ > 0.0f ? peak_ / found_ : 0.0f;
            break;
        case Pass::kGain:
            for (std::size_t i = at_; i < end; ++i)
                s[i] = std::clamp(s[i] * gain_, -1.0f, 1.0f);
            break;
        case Pass::kDone:
            return true;
    }
    at_ = end;
    if (at_ == s.size()) {
        at_ = 0;
        // Relies on Pass listing the passes in running order, with kDone last.
        pass_ = static_cast<Pass>(static_cast<int>(pass_) + 1);
    }
    return pass_ == Pass::kDone;
}

}  // namespace engine::synth
