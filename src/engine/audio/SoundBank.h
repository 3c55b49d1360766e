#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

class FileSystemCalls;

// The clips of the game by name. A WAV file FOLDER/NAME.wav, when present and readable,
// takes precedence; otherwise the synthesised sound of that name. Clips are cached, so a
// pointer stays valid for the bank's lifetime.
//
// Sounds cost nothing until they are heard: a synthesised clip is handed out at once with
// its length, and its samples are made when something first needs them (a sound device;
// never the silent backend of a headless run), on the bank's worker after MakeOnWorker. With
// a cache folder they are read from there when a start before has kept them, and kept there
// when made. A cache that cannot be read or written never stops a sound: it is made in
// memory and the trouble is logged once.
class SoundBank {
  public:
    // An empty folder means synthesised sounds only.
    explicit SoundBank(std::filesystem::path folder = {});
    ~SoundBank();
    SoundBank(SoundBank&&) noexcept;
    SoundBank& operator=(SoundBank&&) noexcept;
    // The bank of the game: files under ROOT/assets/sounds override the synthesised sounds.
    static SoundBank InAssets(const std::filesystem::path& root) {
        return SoundBank(root / "assets" / "sounds");
    }

    // Synthesised samples are read from and kept in a folder of the synthesiser's version
    // inside `root`. `calls` (for tests) replaces the POSIX calls of the writes. Call before
    // any clip is handed out.
    void UseCache(const std::filesystem::path& root, const FileSystemCalls* calls = nullptr);
    // Synthesised clips handed out from now on are made on a worker thread when a device
    // first asks for them (AudioClip::Request), one at a time in the order asked, so a
    // device waits for a sound rather than stalling the frame, and a clip never played is
    // never made or held. The worker stops (after the clip it is on) when the bank goes.
    // With `start` false the worker only begins at StartWorker: what is asked for before
    // then waits for it.
    void MakeOnWorker(bool start = true);
    void StartWorker();
    // Where there are no threads (the browser), the frames make what was asked for instead:
    // clips one after another, oldest first, a piece at a time (a long clip is many), until
    // `budgetSeconds` of `now` have passed, at least one piece a call; a clip left half made
    // goes on at the next call. Nothing while a worker runs.
    void MakeQueued(double budgetSeconds, const std::function<double()>& now);

    // Null for a name that is neither a file in the folder nor a synthesised sound, and for
    // names that are not plain (letters, digits, '_' and '-'), which never reach the disk.
    const AudioClip* Get(std::string_view name);
    bool Has(std::string_view name) const { return clips_.contains(name); }
    const std::filesystem::path& Folder() const { return folder_; }
    // How many clips this bank has synthesised rather than read; what a run has paid for.
    std::size_t SynthesisedCount() const;
    // Writes what the makers had to say (a damaged cache file, a cache that cannot be
    // written) to the debug log; on the thread that owns the log, once a frame.
    void FlushLog();

    static bool IsPlainName(std::string_view name);

  private:
    struct Shared;
    struct Queue;

    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Queue> queue_;  // set by MakeOnWorker
    std::thread worker_;
    std::optional<AudioClip> making_;  // the clip MakeQueued is part way through
};

}  // namespace engine
