/*
 * Implements a clip whose samples are either held directly or made later in a Deferred block that
 * all copies share. Samples() and MakeStep() both advance that block under its mutex, and the
 * ready flag, stored with release and read with acquire, publishes the finished samples to readers
 * that skip the lock. Request() asks a background maker at most once.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/audio/WavFile.h"

namespace engine {

namespace {

std::uint64_t NextUid() {
    // Counting from 1 leaves 0 to default-constructed clips. Relaxed order is enough, as only
    // uniqueness matters.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

int SaneRate(int sampleRate) {
    return (sampleRate >= 1 && sampleRate <= kMaxWavSampleRate) ? sampleRate
                                                                : AudioClip::kDefaultSampleRate;
}

}  // namespace

AudioClip::Pcm AudioClip::ToPcm(const std::vector<float>& samples) {
    Pcm pcm(samples.size());
    ToPcm(samples, pcm);
    return pcm;
}

void AudioClip::ToPcm(std::span<const float> samples, std::span<std::int16_t> out) {
    const std::size_t n = std::min(samples.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float s = samples[i];
        // NaN must be caught before the clamp, which would let it through. Then 0.5 gives 16384
        // and -1.0 gives -32768, while 1.0 gives 32768 and is cut to 32767.
        const float safe = !std::isfinite(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        out[i] =
            static_cast<std::int16_t>(std::clamp(std::lrint(safe * 32768.0f), -32768L, 32767L));
    }
}

struct AudioClip::Deferred {
    Stepper step;
    Requester request;
    std::mutex mutex;  // held while a piece is made
    std::atomic<bool> ready{false};
    std::atomic<bool> coming{false};
    Pcm samples;

    // With the mutex held.
    void Step(std::size_t frames) {
        std::optional<Pcm> made = step ? step() : std::optional<Pcm>(Pcm{});
        // More pieces remain, so ready stays false. Without a step function the samples come out
        // empty and are padded to silence below.
        if (!made) return;
        made->resize(frames, 0);
        samples = std::move(*made);
        step = nullptr;  // what it captured is no longer needed
        ready.store(true, std::memory_order_release);
    }
};

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : AudioClip(std::move(name), ToPcm(samples), sampleRate) {}

AudioClip::AudioClip(std::string name, Pcm samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(samples_.size()),
      sampleRate_(SaneRate(sampleRate)),
      uid_(NextUid()) {}

AudioClip::AudioClip(std::string name, std::size_t frames, int sampleRate, Maker make,
                     Requester request)
    : name_(std::move(name)),
      frames_(frames),
      sampleRate_(SaneRate(sampleRate)),
      uid_(NextUid()),
      deferred_(std::make_shared<Deferred>()) {
    if (make) deferred_->step = [make = std::move(make)] { return std::optional<Pcm>(make()); };
    deferred_->request = std::move(request);
}

AudioClip AudioClip::InSteps(std::string name, std::size_t frames, int sampleRate, Stepper step,
                             Requester request) {
    AudioClip clip(std::move(name), frames, sampleRate, Maker{}, std::move(request));
    clip.deferred_->step = std::move(step);
    return clip;
}

const AudioClip::Pcm& AudioClip::Samples() const {
    if (!deferred_) return samples_;
    Deferred& d = *deferred_;
    if (!d.ready.load(std::memory_order_acquire)) {
        // The flag is tested again under the lock, because another thread may have finished while
        // this one waited. Pieces already made are kept; the loop runs only the rest.
        std::lock_guard lock(d.mutex);
        while (!d.ready.load(std::memory_order_relaxed))
            d.Step(frames_);
    }
    return d.samples;
}

bool AudioClip::MakeStep() const {
    if (Ready()) return true;
    Deferred& d = *deferred_;
    std::lock_guard lock(d.mutex);
    if (!d.ready.load(std::memory_order_relaxed)) d.Step(frames_);
    return d.ready.load(std::memory_order_relaxed);
}

AudioClip::Pcm AudioClip::TakeSamples() && {
    // Copies may share the deferred samples, so they are copied out, not moved.
    if (deferred_) return Samples();
    frames_ = 0;
    return std::move(samples_);
}

bool AudioClip::Ready() const {
    return !deferred_ || deferred_->ready.load(std::memory_order_acquire);
}

bool AudioClip::Request() const {
    if (Ready()) return true;
    Deferred& d = *deferred_;
    if (!d.request) return false;
    // The exchange lets only the first caller through, even with several threads or copies asking.
    if (!d.coming.exchange(true, std::memory_order_acq_rel)) d.request(*this);
    return true;
}

double AudioClip::Duration() const {
    return static_cast<double>(frames_) / static_cast<double>(sampleRate_);
}

std::optional<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string* error) {
    return ReadWavFile(path, path.stem().string(), error);
}

}  // namespace engine
