#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clips of the game by name. A WAV file FOLDER/NAME.wav, when present and readable,
// takes precedence; otherwise the synthesised sound of that name is made on first use.
// Clips are cached, so a pointer stays valid for the bank's lifetime.
class SoundBank {
  public:
    // An empty folder means synthesised sounds only.
    explicit SoundBank(std::filesystem::path folder = {});
    // The bank of the game: files under ROOT/assets/sounds override the synthesised sounds.
    static SoundBank InAssets(const std::filesystem::path& root) {
        return SoundBank(root / "assets" / "sounds");
    }

    // Null for a name that is neither a file in the folder nor a synthesised sound, and for
    // names that are not plain (letters, digits, '_' and '-'), which never reach the disk.
    const AudioClip* Get(std::string_view name);
    bool Has(std::string_view name) const { return clips_.contains(name); }
    const std::filesystem::path& Folder() const { return folder_; }

    static bool IsPlainName(std::string_view name);

  private:
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
