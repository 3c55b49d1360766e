#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>

#include "engine/audio/WavFile.h"

namespace engine {

namespace {

std::uint64_t NextUid() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), uid_(NextUid()) {
    sampleRate_ =
        (sampleRate >= 1 && sampleRate <= kMaxWavSampleRate) ? sampleRate : kDefaultSampleRate;
    for (float& s : samples_) {
        if (!std::isfinite(s)) {
            s = 0.0f;
        } else if (s > 1.0f) {
            s = 1.0f;
        } else if (s < -1.0f) {
            s = -1.0f;
        }
    }
}

double AudioClip::Duration() const {
    return static_cast<double>(samples_.size()) / static_cast<double>(sampleRate_);
}

std::optional<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path, std::string* error) {
    return ReadWavFile(path, path.stem().string(), error);
}

}  // namespace engine
