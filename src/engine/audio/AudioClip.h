#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A mono sound held in memory as float samples in [-1, 1]. The samples never change after
// construction, so backends may cache whatever they derive from a clip under its Uid().
class AudioClip {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip() = default;
    // Samples outside [-1, 1] are clamped and non-finite ones become 0, so a clip is always
    // safe to hand to a mixer. A sample rate outside 1..384000 is replaced by the default.
    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    // Reads a PCM 8/16-bit or float32 WAV file, mono or stereo (stereo is mixed to mono).
    // A missing, truncated or malformed file gives nullopt and, if `error` is set, the reason.
    static std::optional<AudioClip> LoadWav(const std::filesystem::path& path,
                                            std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    std::size_t FrameCount() const { return samples_.size(); }
    double Duration() const;
    bool Empty() const { return samples_.empty(); }
    // Identity of the sample data: copies share it, distinct clips never do.
    std::uint64_t Uid() const { return uid_; }

  private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_ = kDefaultSampleRate;
    std::uint64_t uid_ = 0;
};

}  // namespace engine
