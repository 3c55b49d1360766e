#include "engine/audio/SoundBank.h"

#include <system_error>

#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

SoundBank::SoundBank(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool SoundBank::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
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
    if (!clip) clip = Synth::Make(name);
    if (!clip) return nullptr;
    auto [it, inserted] =
        clips_.emplace(std::string(name), std::make_unique<AudioClip>(std::move(*clip)));
    return it->second.get();
}

}  // namespace engine
