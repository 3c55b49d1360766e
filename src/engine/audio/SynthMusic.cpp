#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthKit.h"

namespace engine {

using synth::Frames;
using synth::kRate;
using synth::kTwoPi;
using synth::MidiToHz;
using synth::Signal;
using synth::SmoothRampFast;

namespace {

// 100 beats a minute, 16 bars of 4/4: 38.4 s, a whole number of samples per beat.
constexpr double kBeat = 0.6;
constexpr int kBars = 16;
constexpr int kBeats = kBars * 4;

struct Chord {
    int bass;
    std::array<int, 3> pad;
};

constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kDm{50, {57, 62, 65}};
constexpr Chord kEm{52, {55, 59, 64}};

constexpr std::array<Chord, kBars> kProgression = {kC, kAm, kF,  kG,  kC,  kAm, kDm, kG,
                                                   kF, kG,  kEm, kAm, kDm, kG,  kC,  kG};

struct Note {
    double beat;
    double beats;
    int midi;
};

constexpr Note kMelody[] = {
    // First half: a simple rising tune.
    {0, 1, 76},
    {1, 1, 79},
    {2, 1.5, 81},
    {3.5, 0.5, 79},
    {4, 1, 76},
    {5, 1, 72},
    {6, 1, 74},
    {8, 1, 72},
    {9, 1, 74},
    {10, 1, 76},
    {11, 1, 79},
    {12, 2.5, 74},
    {14.5, 0.5, 71},
    {15, 1, 74},
    {16, 1, 76},
    {17, 1, 79},
    {18, 1.5, 84},
    {19.5, 0.5, 81},
    {20, 1, 79},
    {21, 1, 76},
    {22, 1, 81},
    {24, 1, 77},
    {25, 1, 76},
    {26, 1, 74},
    {27, 1, 72},
    {28, 2, 74},
    {30, 1, 71},
    {31, 1, 74},
    // Second half: it climbs higher, then comes home and breathes before the loop.
    {32, 1.5, 81},
    {33.5, 0.5, 79},
    {34, 1, 77},
    {35, 1, 81},
    {36, 1.5, 79},
    {37.5, 0.5, 77},
    {38, 1, 74},
    {40, 1, 76},
    {41, 1, 79},
    {42, 1, 83},
    {43, 1, 79},
    {44, 3, 81},
    {47, 1, 76},
    {48, 1, 77},
    {49, 1, 81},
    {50, 1.5, 86},
    {51.5, 0.5, 84},
    {52, 1, 83},
    {53, 1, 81},
    {54, 2, 79},
    {56, 1, 76},
    {57, 1, 79},
    {58, 1, 84},
    {59, 1, 79},
    {60, 2, 74},
    // Pick-up notes in the gaps of the tune.
    {7, 0.5, 76},
    {7.5, 0.5, 77},
    {23, 0.5, 79},
    {23.5, 0.5, 77},
    {39, 0.5, 76},
    {39.5, 0.5, 77},
};

// Sine by rotation, much cheaper than calling sin for every sample of a long loop.
class Oscillator {
  public:
    explicit Oscillator(double hz)
        : c_(std::cos(kTwoPi * hz / kRate)), s_(std::sin(kTwoPi * hz / kRate)) {}
    double Next() {
        const double out = y_;
        const double x = x_ * c_ - y_ * s_;
        y_ = x_ * s_ + y_ * c_;
        x_ = x;
        return out;
    }

  private:
    double c_, s_;
    double x_ = 1.0, y_ = 0.0;
};

// The loop is rendered as a ring, so anything that would ring past the end comes back in at
// the start and the seam is as smooth as any other moment.
class Ring {
  public:
    Ring(Signal& loop, std::size_t at) : loop_(loop), at_(at % loop.size()) {}
    void Add(double v) {
        loop_[at_] += static_cast<float>(v);
        if (++at_ == loop_.size()) at_ = 0;
    }

  private:
    Signal& loop_;
    std::size_t at_;
};

// Held chord tone: slow swell, gentle release; two slightly detuned voices for warmth.
void AddPadNote(Signal& loop, double start, double off, int midi, double amp) {
    constexpr double attack = 0.35, release = 0.7;
    const double hz = MidiToHz(midi);
    Oscillator a(hz * 0.998), b(hz * 1.002), oct(hz * 2.0), fifth(hz * 3.0);
    const std::size_t first = Frames(start);
    Ring ring(loop, first);
    const std::size_t count = Frames(off - start + release);
    const double held = off - start;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = SmoothRampFast(t, attack);
        if (t > held) env *= 1.0 - SmoothRampFast(t - held, release);
        const double v = 0.5 * (a.Next() + b.Next()) + 0.25 * oct.Next() + 0.08 * fifth.Next();
        ring.Add(amp * env * v);
    }
}

void AddBassNote(Signal& loop, double start, double length, int midi, double amp) {
    constexpr double release = 0.08;
    const double hz = MidiToHz(midi);
    Oscillator f1(hz), f2(hz * 2.0), f3(hz * 3.0);
    const std::size_t first = Frames(start);
    Ring ring(loop, first);
    const std::size_t count = Frames(length + release);
    synth::DecayRun decay(0.5);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = SmoothRampFast(t, 0.008) * decay.Next();
        if (t > length) env *= 1.0 - SmoothRampFast(t - length, release);
        ring.Add(amp * env * (f1.Next() + 0.5 * f2.Next() + 0.2 * f3.Next()));
    }
}

// A soft electric-piano tone: a sine gently frequency-modulated by itself, brighter at the
// strike than in the tail.
void AddMelodyNote(Signal& loop, double start, double length, int midi, double amp) {
    constexpr double release = 0.15;
    const double hz = MidiToHz(midi);
    const std::size_t first = Frames(start);
    Ring ring(loop, first);
    const std::size_t count = Frames(length + release);
    synth::DecayRun decay(0.9), brightness(0.2);
    synth::Phase phase;
    const double* table = synth::SineTable();
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = SmoothRampFast(t, 0.006) * decay.Next();
        if (t > length) env *= 1.0 - SmoothRampFast(t - length, release);
        const double index = 0.25 + 1.1 * brightness.Next();
        const double p = phase.Advance(hz);
        // The modulation is in radians; the table reads cycles.
        const double modulated = p + index * synth::SinCycles(table, p) / kTwoPi;
        ring.Add(amp * env * synth::SinCycles(table, modulated));
    }
}

void AddPluck(Signal& loop, double start, int midi, double amp) {
    const double hz = MidiToHz(midi);
    Oscillator f1(hz), f2(hz * 2.0);
    const std::size_t first = Frames(start);
    Ring ring(loop, first);
    const std::size_t count = Frames(1.0);
    synth::DecayRun decay(0.22);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = SmoothRampFast(t, 0.003) * decay.Next();
        ring.Add(amp * env * (f1.Next() + 0.2 * f2.Next()));
    }
}

void AddShaker(Signal& loop, synth::Rng& rng, double start, double amp) {
    synth::Biquad high = synth::Biquad::HighPass(7000, 0.7);
    const std::size_t first = Frames(start);
    Ring ring(loop, first);
    const std::size_t count = Frames(0.12);
    synth::DecayRun decay(0.02);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = SmoothRampFast(t, 0.002) * decay.Next();
        ring.Add(amp * env * high.Process(rng.Bipolar()));
    }
}

}  // namespace

double synth::MusicSeconds() {
    return kBeat * kBeats;
}

AudioClip Synth::Music() {
    return MusicSteps().Take();
}

SynthSteps Synth::MusicSteps() {
    // Each note is a piece of its own: the longest, a pad note, is a small part of the loop.
    struct Loop {
        Signal samples = Signal(Frames(kBeat * kBeats), 0.0f);
        synth::Rng rng{0x3051C};
        AudioClip::Pcm pcm;
    };
    auto loop = std::make_shared<Loop>();
    std::vector<SynthSteps::Step> steps;
    const double end = kBeat * kBeats;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<std::size_t>(bar)];
        const double start = bar * 4 * kBeat;
        const bool lastBar = bar == kBars - 1;
        // The last chord lets go early: the loop breathes for a moment and starts again
        // from silence.
        const double off = lastBar ? end - 0.8 : start + 4 * kBeat;
        for (int midi : chord.pad)
            steps.emplace_back([=] { AddPadNote(loop->samples, start, off, midi, 0.075); });
        const auto bass = [&](double at, double length, int midi, double amp) {
            steps.emplace_back([=] { AddBassNote(loop->samples, at, length, midi, amp); });
        };
        if (lastBar) {
            bass(start, 2 * kBeat, chord.bass, 0.2);
        } else {
            bass(start, 1.5 * kBeat, chord.bass, 0.2);
            bass(start + 2 * kBeat, kBeat, chord.bass, 0.17);
            bass(start + 3 * kBeat, kBeat, chord.bass + 7, 0.15);
        }
        // In the second half a quiet pluck walks up and down the chord.
        if (bar >= 8 && !lastBar) {
            constexpr std::array<int, 8> pattern = {0, 1, 2, 1, 0, 1, 2, 1};
            for (std::size_t k = 0; k < pattern.size(); ++k) {
                const int midi = chord.pad[static_cast<std::size_t>(pattern[k])] + 12;
                const double at = start + 0.5 * kBeat * static_cast<double>(k);
                steps.emplace_back([=] { AddPluck(loop->samples, at, midi, 0.06); });
            }
        }
    }
    for (const Note& n : kMelody) {
        steps.emplace_back(
            [=] { AddMelodyNote(loop->samples, n.beat * kBeat, n.beats * kBeat, n.midi, 0.2); });
    }
    // Shakers are short: a bar of them at a time.
    constexpr int kEighths = (kBeats - 2) * 2;
    for (int first = 0; first < kEighths; first += 8) {
        steps.emplace_back([=] {
            for (int eighth = first; eighth < std::min(first + 8, kEighths); ++eighth)
                AddShaker(loop->samples, loop->rng, eighth * 0.5 * kBeat,
                          (eighth % 2) ? 0.06 : 0.03);
        });
    }
    // The passes over the whole loop go a bar of it at a time, the last into 16 bits.
    const std::size_t n = loop->samples.size();
    const std::size_t bar = Frames(4 * kBeat);
    auto finish = std::make_shared<synth::FinishRun>(0.6f, 0.005, 0.005);
    for (std::size_t k = 0; k < synth::FinishRun::Calls(n, bar); ++k)
        steps.emplace_back([=] { finish->Next(loop->samples, bar); });
    for (std::size_t first = 0; first < n; first += bar) {
        steps.emplace_back([=] {
            if (loop->pcm.empty()) loop->pcm.resize(n);
            const std::size_t count = std::min(bar, n - first);
            AudioClip::ToPcm(std::span<const float>(loop->samples).subspan(first, count),
                             std::span<std::int16_t>(loop->pcm).subspan(first, count));
        });
    }
    return SynthSteps(std::move(steps), [loop] {
        loop->samples = {};
        return AudioClip("music", std::move(loop->pcm), kRate);
    });
}

}  // namespace engine
