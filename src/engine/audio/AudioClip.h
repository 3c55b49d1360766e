#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A mono sound held in memory as signed 16-bit samples, what a sound device is handed anyway:
// half the memory of floats for the same sound (the music is the largest thing a start
// holds). The samples never change after they are made, so backends may cache whatever they
// derive from a clip under its Uid().
//
// A clip may be deferred: its name, length and rate are known at once and its samples are
// made on first use of Samples() (or earlier, on another thread, by whoever calls it there).
// What only needs the length (the silent backend of a headless run) never makes them.
class AudioClip {
  public:
    static constexpr int kDefaultSampleRate = 44100;
    using Pcm = std::vector<std::int16_t>;
    // Makes the samples of a deferred clip; it may run on any one thread.
    using Maker = std::function<Pcm()>;
    // Makes them a piece at a time: each call does the next piece, nullopt until the last,
    // which gives the samples.
    using Stepper = std::function<std::optional<Pcm>()>;
    // Hands a deferred clip (a copy sharing its samples) to a background maker and returns
    // at once; the maker calls Samples() on it there.
    using Requester = std::function<void(const AudioClip&)>;

    AudioClip() = default;
    // Float samples in [-1, 1] are rounded to 16 bits (ToPcm). A sample rate outside
    // 1..384000 is replaced by the default.
    AudioClip(std::string name, const std::vector<float>& samples,
              int sampleRate = kDefaultSampleRate);
    AudioClip(std::string name, Pcm samples, int sampleRate = kDefaultSampleRate);
    // A deferred clip of `frames` frames: what `make` returns is cut or padded with silence
    // to that length, so the length never changes once announced.
    // With `request`, a caller that must not wait can have the samples made elsewhere.
    AudioClip(std::string name, std::size_t frames, int sampleRate, Maker make,
              Requester request = {});
    // A deferred clip made in pieces: Samples() runs them all, MakeStep() one.
    static AudioClip InSteps(std::string name, std::size_t frames, int sampleRate, Stepper step,
                             Requester request = {});

    // Reads a PCM 8/16-bit or float32 WAV file, mono or stereo (stereo is mixed to mono).
    // A missing, truncated or malformed file gives nullopt and, if `error` is set, the reason.
    static std::optional<AudioClip> LoadWav(const std::filesystem::path& path,
                                            std::string* error = nullptr);

    // Samples outside [-1, 1] are clamped and non-finite ones become 0, so a clip is always
    // safe to hand to a mixer; 1.0 becomes 32767.
    static Pcm ToPcm(const std::vector<float>& samples);
    // The same for a stretch of samples, into `out` of the same size.
    static void ToPcm(std::span<const float> samples, std::span<std::int16_t> out);
    static float ToFloat(std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; }

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    // Makes a deferred clip's samples on first use; a caller on another thread meanwhile
    // waits for the same samples rather than making them twice.
    const Pcm& Samples() const;
    // Does the next piece of a deferred clip's making on this thread, where there are no
    // threads to wait for it; true once the samples are ready. Samples() meanwhile goes on
    // from where the pieces are.
    bool MakeStep() const;
    // The samples, moved out of a clip that is going anyway.
    Pcm TakeSamples() &&;
    // Whether Samples() would return at once.
    bool Ready() const;
    // For a caller that must not wait (a device starting a voice): true when the samples are
    // ready or now coming from a background maker, asked once however often this is called;
    // false when only Samples() on this thread would make them.
    bool Request() const;
    std::size_t FrameCount() const { return frames_; }
    double Duration() const;
    bool Empty() const { return frames_ == 0; }
    // Identity of the sample data: copies share it, distinct clips never do.
    std::uint64_t Uid() const { return uid_; }

  private:
    struct Deferred;

    std::string name_;
    Pcm samples_;
    std::size_t frames_ = 0;
    int sampleRate_ = kDefaultSampleRate;
    std::uint64_t uid_ = 0;
    std::shared_ptr<Deferred> deferred_;  // shared by copies
};

}  // namespace engine
