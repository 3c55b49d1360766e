#include "engine/audio/SoundBank.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/audio/SoundCache.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthKit.h"
#include "engine/audio/SynthSteps.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

// What the makers of the bank's clips share with it; they may outlive the bank in copies
// of its clips, and run on the worker thread.
struct SoundBank::Shared {
    std::optional<SoundCache> cache;
    std::atomic<std::size_t> synthesised{0};
    std::atomic<bool> hasLines{false};
    std::mutex mutex;
    std::vector<std::string> lines;
    bool writeTroubleTold = false;

    void Tell(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
        hasLines.store(true, std::memory_order_release);
    }
    // Reports the first failed write and ignores later ones. The inner block gives up the mutex
    // before Tell locks it again, as a std::mutex cannot be locked twice by one thread.
    void TellWriteTrouble(const std::string& problem) {
        {
            std::lock_guard lock(mutex);
            if (writeTroubleTold) return;
            writeTroubleTold = true;
        }
        Tell("audio: sounds are not kept for the next start, " + problem);
    }

    // A sound the cache kept for it, when a start before did.
    std::optional<AudioClip::Pcm> Cached(const std::string& name, std::size_t frames) {
        if (!cache) return std::nullopt;
        std::string problem;
        auto samples = cache->Read(name, frames, synth::kRate, &problem);
        if (!samples && !problem.empty()) Tell("audio: making the sound again, " + problem);
        return samples;
    }
    AudioClip::Pcm Made(const std::string& name, AudioClip::Pcm samples) {
        synthesised.fetch_add(1, std::memory_order_relaxed);
        if (cache) {
            std::string problem;
            if (!cache->Write(name, samples, synth::kRate, &problem)) TellWriteTrouble(problem);
        }
        return samples;
    }
    // The making of one synthesised clip, a piece a call: the cache's file when a start before
    // kept it, else the synthesiser's pieces, the last of which keeps the sound in the cache.
    static AudioClip::Stepper MakingOf(std::shared_ptr<Shared> shared, std::string name,
                                       std::size_t frames) {
        struct Making {
            std::string name;
            std::size_t frames;
            std::optional<SynthSteps> steps;
        };
        auto making = std::make_shared<Making>(Making{std::move(name), frames, std::nullopt});
        return [shared = std::move(shared), making]() -> std::optional<AudioClip::Pcm> {
            Making& m = *making;
            if (!m.steps) {
                if (auto samples = shared->Cached(m.name, m.frames)) return samples;
                m.steps = Synth::Steps(m.name);
                if (!m.steps) return AudioClip::Pcm{};
            }
            if (!m.steps->Next()) return std::nullopt;
            AudioClip clip = std::move(*m.steps).Take();
            m.steps.reset();
            return shared->Made(m.name, std::move(clip).TakeSamples());
        };
    }
};

// Clips asked for and not made yet, oldest first. Requesters (in clips that may outlive the
// bank) only ever add to it; the bank's worker, or the frames of a build without threads,
// take from it until the bank stops.
struct SoundBank::Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<AudioClip> clips;  // copies sharing the samples being asked for
    bool closed = false;          // the bank has gone, and its worker with it
    bool stopping = false;        // the worker is to end after the clip it is on

    void Push(const AudioClip& clip) {
        {
            std::lock_guard lock(mutex);
            if (closed) return;
            clips.push_back(clip);
        }
        ready.notify_one();
    }
    void Close() {
        std::lock_guard lock(mutex);
        closed = true;
        clips.clear();  // their requesters point back here
    }
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        ready.notify_all();
    }
    // Waits for a clip; nullopt once the worker is stopped.
    std::optional<AudioClip> Pop() {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return stopping || !clips.empty(); });
        if (stopping) return std::nullopt;
        return Front(lock);
    }
    // A clip when one is waiting, without waiting.
    std::optional<AudioClip> TryPop() {
        std::unique_lock lock(mutex);
        if (clips.empty()) return std::nullopt;
        return Front(lock);
    }

  private:
    std::optional<AudioClip> Front(const std::unique_lock<std::mutex>&) {
        AudioClip clip = std::move(clips.front());
        clips.pop_front();
        return clip;
    }
};

SoundBank::SoundBank(std::filesystem::path folder)
    : folder_(std::move(folder)), shared_(std::make_shared<Shared>()) {}

SoundBank::~SoundBank() {
    if (worker_.joinable()) {
        queue_->Stop();
        worker_.join();
    }
    if (queue_) queue_->Close();
}

SoundBank::SoundBank(SoundBank&&) noexcept = default;
SoundBank& SoundBank::operator=(SoundBank&&) noexcept = default;

bool SoundBank::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // Dots and slashes are refused, so a name such as "../x" cannot lead out of the folder;
        // "hit_2" passes.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void SoundBank::UseCache(const std::filesystem::path& root, const FileSystemCalls* calls) {
    shared_->cache.emplace(root, Synth::kVersion, calls);
    shared_->cache->RemoveStaleTemporaries();
}

std::size_t SoundBank::SynthesisedCount() const {
    return shared_->synthesised.load(std::memory_order_relaxed);
}

void SoundBank::FlushLog() {
    // A cheap look at the flag spares the lock in frames with nothing to log.
    if (!shared_->hasLines.load(std::memory_order_acquire)) return;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(shared_->mutex);
        // Swapping keeps the lock short, so makers do not wait while lines are logged. The flag is
        // cleared under the same lock; otherwise a line added in between could lose its signal.
        lines.swap(shared_->lines);
        shared_->hasLines.store(false, std::memory_order_release);
    }
    for (const std::string& line : lines)
        DebugLog(line);
}

const AudioClip* SoundBank::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    if (!IsPlainName(name)) return nullptr;

    std::optional<AudioClip> clip;
    if (!folder_.empty()) {
        const auto path = folder_ / (std::string(name) + ".wav");
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            std::string error;
            clip = ReadWavFile(path, std::string(name), &error);
            if (!clip) DebugLog("audio: ignoring sound file, " + error);
        }
    }
    if (!clip) {
        const std::optional<std::size_t> frames = Synth::FrameCount(name);
        if (!frames) return nullptr;
        AudioClip::Requester request;
        if (queue_) request = [queue = queue_](const AudioClip& c) { queue->Push(c); };
        clip = AudioClip::InSteps(std::string(name), *frames, synth::kRate,
                                  Shared::MakingOf(shared_, std::string(name), *frames),
                                  std::move(request));
    }
    auto [it, inserted] =
        clips_.emplace(std::string(name), std::make_unique<AudioClip>(std::move(*clip)));
    return it->second.get();
}

void SoundBank::MakeOnWorker(bool start) {
    if (!queue_) queue_ = std::make_shared<Queue>();
    if (start) StartWorker();
}

void SoundBank::StartWorker() {
    if (!queue_ || worker_.joinable()) return;
    // The clips the queue hands out share their samples with the bank's, which joins this
    // thread before they go.
    worker_ = std::thread([queue = queue_] {
        while (std::optional<AudioClip> clip = queue->Pop()) {
            clip->Samples();
        }
    });
}

void SoundBank::MakeQueued(double budgetSeconds, const std::function<double()>& now) {
    if (!queue_ || worker_.joinable()) return;
    const double start = now();
    do {
        // A clip played meanwhile (Samples()) is already made: it costs no piece.
        while (!making_ || making_->Ready()) {
            making_ = queue_->TryPop();
            if (!making_) return;
        }
        if (making_->MakeStep()) making_.reset();
    } while (now() - start < budgetSeconds);
}

}  // namespace engine
