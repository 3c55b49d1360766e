#include "engine/audio/Synth.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/SynthKit.h"

namespace engine {

using synth::AddPartial;
using synth::AttackDecayRun;
using synth::Biquad;
using synth::Finish;
using synth::Frames;
using synth::kRate;
using synth::Partial;
using synth::Rng;
using synth::Signal;

namespace {

constexpr std::array<std::string_view, 13> kNames = {
    "click",     "shot", "bounce",    "splash",  "lava",  "applause1", "applause2",
    "applause3", "coin", "powerStep", "levelUp", "music", "wings"};

// The lengths are known without making the sounds: a bank hands out clips of the right
// length at once and makes the samples only when they are heard.
constexpr double kClickSeconds = 0.07;
constexpr double kShotSeconds = 0.26;
constexpr double kBounceSeconds = 0.17;
constexpr double kSplashSeconds = 1.1;
constexpr double kLavaSeconds = 1.5;
constexpr double kCoinSeconds = 0.5;
constexpr double kPowerStepSeconds = 0.11;
constexpr double kLevelUpSeconds = 1.25;
constexpr double kWingsSeconds = 0.75;

AudioClip ToClip(std::string_view name, Signal s) {
    return AudioClip(std::string(name), std::move(s), kRate);
}

// Filtered noise shaped by an attack/decay envelope, added from `start`.
void AddNoiseBurst(Signal& out, Rng& rng, double start, Biquad filter, double amp, double attack,
                   double tau) {
    const std::size_t first = Frames(start);
    const std::size_t last = std::min(out.size(), first + Frames(attack + tau * 9.2));
    AttackDecayRun env(attack, tau);
    for (std::size_t i = first; i < last; ++i) {
        const float x = filter.Process(rng.Bipolar());
        out[i] += static_cast<float>(amp * env.Next()) * x;
    }
}

// A struck bell-like note: a few harmonics, the higher ones dying sooner.
void AddBellNote(Signal& out, double start, double hz, double amp, double tau) {
    AddPartial(out, start, {hz, 0, 0, amp, 0.002, tau});
    AddPartial(out, start, {hz * 2.0, 0, 0, amp * 0.35, 0.002, tau * 0.5});
    AddPartial(out, start, {hz * 3.0, 0, 0, amp * 0.12, 0.002, tau * 0.3});
    AddPartial(out, start, {hz * 4.2, 0, 0, amp * 0.06, 0.001, tau * 0.15});
}

}  // namespace

std::span<const std::string_view> Synth::Names() {
    return kNames;
}

std::optional<std::size_t> Synth::FrameCount(std::string_view name) {
    double seconds = 0.0;
    if (name == "click")
        seconds = kClickSeconds;
    else if (name == "shot")
        seconds = kShotSeconds;
    else if (name == "bounce")
        seconds = kBounceSeconds;
    else if (name == "splash")
        seconds = kSplashSeconds;
    else if (name == "lava")
        seconds = kLavaSeconds;
    else if (name == "applause1")
        seconds = synth::ApplauseSeconds(1);
    else if (name == "applause2")
        seconds = synth::ApplauseSeconds(2);
    else if (name == "applause3")
        seconds = synth::ApplauseSeconds(3);
    else if (name == "coin")
        seconds = kCoinSeconds;
    else if (name == "powerStep")
        seconds = kPowerStepSeconds;
    else if (name == "levelUp")
        seconds = kLevelUpSeconds;
    else if (name == "music")
        seconds = synth::MusicSeconds();
    else if (name == "wings")
        seconds = kWingsSeconds;
    else
        return std::nullopt;
    return Frames(seconds);
}

std::optional<AudioClip> Synth::Make(std::string_view name) {
    if (name == "click") return Click();
    if (name == "shot") return Shot();
    if (name == "bounce") return Bounce();
    if (name == "splash") return Splash();
    if (name == "lava") return Lava();
    if (name == "applause1") return Applause(1);
    if (name == "applause2") return Applause(2);
    if (name == "applause3") return Applause(3);
    if (name == "coin") return Coin();
    if (name == "powerStep") return PowerStep();
    if (name == "levelUp") return LevelUp();
    if (name == "music") return Music();
    if (name == "wings") return Wings();
    return std::nullopt;
}

std::optional<SynthSteps> Synth::Steps(std::string_view name) {
    if (name == "music") return MusicSteps();
    if (name == "applause1") return ApplauseSteps(1);
    if (name == "applause2") return ApplauseSteps(2);
    if (name == "applause3") return ApplauseSteps(3);
    if (!FrameCount(name)) return std::nullopt;
    return SynthSteps::Whole([n = std::string(name)] { return std::move(*Make(n)); });
}

AudioClip Synth::Click() {
    // A small wooden tick: a bright pop that drops a little in pitch over a short body.
    Rng rng(0xC11C);
    Signal s(Frames(kClickSeconds), 0.0f);
    AddPartial(s, 0.0, {1650, 1350, 0.012, 1.0, 0.0008, 0.007});
    AddPartial(s, 0.0, {3100, 0, 0, 0.35, 0.0005, 0.0035});
    AddPartial(s, 0.0, {720, 0, 0, 0.3, 0.001, 0.011});
    AddNoiseBurst(s, rng, 0.0, Biquad::BandPass(4200, 1.2), 0.5, 0.0004, 0.0018);
    Finish(s, 0.6f, 0.0008, 0.015);
    return ToClip("click", std::move(s));
}

AudioClip Synth::Shot() {
    // Club face on a hard plastic ball: a sharp contact transient, a few quickly damped modes
    // of the ball and club head, and a short low "thock" of the body.
    Rng rng(0x5407);
    Signal s(Frames(kShotSeconds), 0.0f);
    AddNoiseBurst(s, rng, 0.0, Biquad::BandPass(2600, 0.9), 1.6, 0.0004, 0.0016);
    constexpr std::array<double, 4> modes = {980, 1730, 2650, 3720};
    constexpr std::array<double, 4> amps = {1.0, 0.55, 0.33, 0.18};
    constexpr std::array<double, 4> taus = {0.030, 0.019, 0.011, 0.007};
    for (std::size_t i = 0; i < modes.size(); ++i) {
        AddPartial(s, 0.0, {modes[i], modes[i] * 0.985, 0.03, amps[i], 0.0005, taus[i]});
    }
    AddPartial(s, 0.0, {250, 165, 0.04, 0.55, 0.001, 0.028});
    Finish(s, 0.85f, 0.0006, 0.03);
    return ToClip("shot", std::move(s));
}

AudioClip Synth::Bounce() {
    // A soft thud: a low body whose pitch sinks, a little turf rustle, and a muffled knock
    // in the mid range so it is still heard on small speakers.
    Rng rng(0xB0B0);
    Signal s(Frames(kBounceSeconds), 0.0f);
    AddPartial(s, 0.0, {155, 72, 0.06, 0.8, 0.003, 0.036});
    AddPartial(s, 0.0, {310, 150, 0.05, 0.4, 0.003, 0.02});
    AddPartial(s, 0.0, {430, 360, 0.02, 0.45, 0.002, 0.011});
    AddNoiseBurst(s, rng, 0.0, Biquad::LowPass(1300, 0.8), 0.6, 0.002, 0.014);
    Finish(s, 0.8f, 0.002, 0.03);
    return ToClip("bounce", std::move(s));
}

AudioClip Synth::Wings() {
    // A bird taking off: two quick chirps, then wingbeats of soft, airy noise that start
    // fast and loud and slow and fade as it climbs away.
    Rng rng(0x817D);
    Signal s(Frames(kWingsSeconds), 0.0f);
    AddPartial(s, 0.004, {3300, 4300, 0.045, 0.22, 0.003, 0.022});
    AddPartial(s, 0.085, {3600, 4600, 0.04, 0.16, 0.003, 0.018});
    double t = 0.02;
    for (int beat = 0; beat < 7 && t < kWingsSeconds - 0.12; ++beat) {
        const double amp = 1.0 - 0.11 * beat;
        AddNoiseBurst(s, rng, t, Biquad::BandPass(rng.Range(800, 1100), 0.8), amp, 0.012, 0.02);
        AddNoiseBurst(s, rng, t + 0.004, Biquad::LowPass(420, 0.7), amp * 0.8, 0.01, 0.018);
        t += 0.072 + 0.009 * beat;
    }
    Finish(s, 0.7f, 0.002, 0.06);
    return ToClip("wings", std::move(s));
}

AudioClip Synth::Splash() {
    Rng rng(0x5B1A54);
    Signal s(Frames(kSplashSeconds), 0.0f);
    // The plunge: a dull low hit and a burst of darkened noise.
    AddPartial(s, 0.0, {185, 90, 0.08, 0.45, 0.004, 0.05});
    AddNoiseBurst(s, rng, 0.0, Biquad::LowPass(2400, 0.7), 1.1, 0.003, 0.06);
    // The spray: hiss that darkens as the drops fall back.
    {
        Biquad low = Biquad::LowPass(6000, 0.6);
        Biquad high = Biquad::HighPass(900, 0.6);
        AttackDecayRun env(0.012, 0.22);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            if ((i & 63) == 0) low.Retune(Biquad::LowPass(1500 + 4500 * std::exp(-t / 0.25), 0.6));
            const float x = high.Process(low.Process(rng.Bipolar()));
            s[i] += static_cast<float>(0.35 * env.Next()) * x;
        }
    }
    // Bubbles and drops: short rising chirps, dense at first and thinning out.
    for (int b = 0; b < 30; ++b) {
        const double t = 0.02 + 0.7 * std::pow(rng.Uniform(), 1.6);
        const double hz = rng.Range(480, 1500);
        const double amp = rng.Range(0.12, 0.32) * (1.0 - 0.8 * t);
        AddPartial(s, t, {hz, hz * rng.Range(1.25, 1.6), 0.04, amp, 0.002, rng.Range(0.01, 0.03)});
    }
    Finish(s, 0.8f, 0.002, 0.12);
    return ToClip("splash", std::move(s));
}

AudioClip Synth::Lava() {
    Rng rng(0x1A7A);
    const double length = kLavaSeconds;
    Signal s(Frames(length), 0.0f);
    // Sizzle: bright hiss that fades.
    {
        Biquad high = Biquad::HighPass(2600, 0.7);
        Biquad low = Biquad::LowPass(9000, 0.7);
        AttackDecayRun env(0.03, 0.65);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float x = low.Process(high.Process(rng.Bipolar()));
            s[i] += static_cast<float>(0.32 * env.Next()) * x;
        }
    }
    // Crackles in the sizzle.
    for (int c = 0; c < 45; ++c) {
        const double t = 0.02 + 1.1 * std::pow(rng.Uniform(), 1.4);
        // Drawn one by one: the order of a call's arguments is the compiler's, not ours.
        const double amp = rng.Range(0.4, 1.0) * (1.0 - 0.6 * t / length);
        const double hz = rng.Range(2000, 4500);
        AddNoiseBurst(s, rng, t, Biquad::BandPass(hz, 1.5), amp, 0.0002, 0.0008);
    }
    // A low rumble under it all and three slow bubbles that rise and pop.
    {
        Biquad low = Biquad::LowPass(160, 0.8);
        AttackDecayRun env(0.05, 0.5);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float x = low.Process(rng.Bipolar());
            s[i] += static_cast<float>(1.2 * env.Next()) * x;
        }
    }
    constexpr std::array<double, 3> times = {0.05, 0.38, 0.74};
    constexpr std::array<double, 3> amps = {0.6, 0.45, 0.32};
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double hz = 70.0 + 12.0 * static_cast<double>(i);
        AddPartial(s, times[i], {hz, hz * 2.0, 0.09, amps[i], 0.012, 0.06});
        AddPartial(s, times[i], {hz * 2.0, hz * 4.0, 0.09, amps[i] * 0.35, 0.012, 0.045});
    }
    Finish(s, 0.8f, 0.004, 0.18);
    return ToClip("lava", std::move(s));
}

AudioClip Synth::Coin() {
    // Two bright notes a fourth apart; the second rings out.
    Signal s(Frames(kCoinSeconds), 0.0f);
    const double first = synth::MidiToHz(83);   // B5
    const double second = synth::MidiToHz(88);  // E6
    AddBellNote(s, 0.0, first, 0.7, 0.045);
    AddBellNote(s, 0.075, second, 1.0, 0.14);
    Finish(s, 0.7f, 0.001, 0.04);
    return ToClip("coin", std::move(s));
}

AudioClip Synth::PowerStep() {
    // A short blip that rises an octave: a soft square (few odd harmonics) with a sine core.
    const double length = kPowerStepSeconds;
    Signal s(Frames(length), 0.0f);
    synth::Phase phase;
    const double rise = std::pow(2.0, 1.0 / (0.08 * kRate));  // an octave in 0.08 s
    double hz = 520.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env =
            synth::SmoothRampFast(t, 0.004) * synth::SmoothRampFast(length - t, 0.035);
        const double p = phase.Advance(hz);
        const double tone = synth::SinCycles(p) + synth::SinCycles(3 * p) / 3.0 * 0.6 +
                            synth::SinCycles(5 * p) / 5.0 * 0.3;
        s[i] = static_cast<float>(env * tone);
        if (hz < 1040.0) hz = std::min(hz * rise, 1040.0);
    }
    Finish(s, 0.55f, 0.002, 0.01);
    return ToClip("powerStep", std::move(s));
}

AudioClip Synth::LevelUp() {
    // A cheerful rising arpeggio of C major that lands on a ringing top note with sparkle.
    Signal s(Frames(kLevelUpSeconds), 0.0f);
    constexpr std::array<double, 4> notes = {72, 76, 79, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        AddBellNote(s, 0.09 * static_cast<double>(i), synth::MidiToHz(notes[i]), last ? 1.0 : 0.8,
                    last ? 0.36 : 0.16);
    }
    AddBellNote(s, 0.27, synth::MidiToHz(88), 0.35, 0.3);   // E6 over the top note
    AddBellNote(s, 0.36, synth::MidiToHz(91), 0.22, 0.22);  // G6
    AddBellNote(s, 0.45, synth::MidiToHz(96), 0.15, 0.16);  // C7
    Finish(s, 0.7f, 0.001, 0.12);
    return ToClip("levelUp", std::move(s));
}

}  // namespace engine
