#pragma once

#include <cstdint>
#include <vector>

namespace engine::synth {

inline constexpr int kRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

using Signal = std::vector<float>;

inline std::size_t Frames(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5);
}
double MidiToHz(double note);

// A seeded generator with a fixed algorithm, so a sound comes out the same on every
// machine and every run (the standard distributions are not portable).
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Uniform();                    // [0, 1)
    double Range(double lo, double hi);  // [lo, hi)
    float Bipolar() { return static_cast<float>(Range(-1.0, 1.0)); }

  private:
    std::uint64_t state_;
};

// Second-order filter from the usual cookbook formulas.
class Biquad {
  public:
    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    // Unity gain at the centre.
    static Biquad BandPass(double hz, double q);
    float Process(float x);
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }
    // Takes another filter's response but keeps this one's state, for sweeps without clicks.
    void Retune(const Biquad& other);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Exponential decay after a short linear attack: 0 at t=0, 1 at `attack`, then e^(-t/tau).
double AttackDecay(double t, double attack, double tau);
// Smooth 0 -> 1 ramp over `length` seconds (raised cosine).
double SmoothRamp(double t, double length);

// One cycle of a sine in kSineSize steps, and one more entry for the interpolation.
inline constexpr int kSineSize = 4096;
const double* SineTable();
// sin(2 pi x) for x in cycles, from the table with linear interpolation (within 3e-7 of the
// library's sine): the per-sample sine of every oscillator, at a fraction of its cost.
inline double SinCycles(const double* table, double cycles) {
    double x = cycles - static_cast<double>(static_cast<long>(cycles));
    if (x < 0.0) x += 1.0;
    x *= kSineSize;
    const auto i = static_cast<std::size_t>(x);
    const double frac = x - static_cast<double>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}
inline double SinCycles(double cycles) {
    return SinCycles(SineTable(), cycles);
}
// A phase in cycles that wraps at 1, so the table is read with no range reduction.
struct Phase {
    double cycles = 0.0;
    double Advance(double hz) {
        const double now = cycles;
        cycles += hz / kRate;
        cycles -= static_cast<double>(static_cast<long>(cycles));
        return now;
    }
};

// AttackDecay sample by sample from 0, by recurrence: one multiply per sample instead of exp.
class AttackDecayRun {
  public:
    AttackDecayRun(double attack, double tau);
    double Next();

  private:
    std::size_t i_ = 0;
    std::size_t attackEnd_;  // first sample past the attack
    double attack_;
    double value_;
    double factor_;
};

// e^(-t/tau) sample by sample from t = 0.
class DecayRun {
  public:
    explicit DecayRun(double tau);
    double Next() {
        const double v = value_;
        value_ *= factor_;
        return v;
    }

  private:
    double value_ = 1.0;
    double factor_;
};

// SmoothRamp from the sine table.
double SmoothRampFast(double t, double length);

// A partial that decays: added to `out` from `start` seconds on, starting at phase 0 so it
// begins at zero. Frequency may glide exponentially from `hz` to `endHz` over `glide` s.
struct Partial {
    double hz = 440.0;
    double endHz = 0.0;  // 0: no glide
    double glide = 0.0;
    double amp = 1.0;
    double attack = 0.002;
    double tau = 0.05;
};
void AddPartial(Signal& out, double start, const Partial& p);

// The common last step of every sound: remove any DC offset, fade in over `fadeIn` and out
// over `fadeOut` seconds, scale the peak to `peak`, and clamp to [-1, 1].
void Finish(Signal& s, float peak, double fadeIn, double fadeOut);

// Finish a stretch at a time, for a long sound made over frames: the same samples as
// Finish. Each pass over the sound (offset, peak, gain) goes `stretch` samples a call.
class FinishRun {
  public:
    FinishRun(float peak, double fadeIn, double fadeOut)
        : peak_(peak), fadeIn_(fadeIn), fadeOut_(fadeOut) {}
    // How many calls of Next finish a sound of `frames` samples.
    static std::size_t Calls(std::size_t frames, std::size_t stretch);
    // True once `s` is finished.
    bool Next(Signal& s, std::size_t stretch);

  private:
    enum class Pass { kOffset, kFades, kPeak, kGain, kDone };
    float peak_;
    double fadeIn_, fadeOut_;
    Pass pass_ = Pass::kOffset;
    std::size_t at_ = 0;
    double x1_ = 0.0, y1_ = 0.0;  // the DC blocker's state between stretches
    float found_ = 0.0f;          // the peak so far
    float gain_ = 0.0f;
};

// The lengths of the longer sounds, defined beside them.
double ApplauseSeconds(int size);
double MusicSeconds();

}  // namespace engine::synth
