#pragma once

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// A quiet sine of exactly `seconds` at 44100 Hz.
inline engine::AudioClip Tone(std::string name, double seconds, int rate = 44100) {
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = 0.5f *
               static_cast<float>(std::sin(6.283185307 * 440.0 * static_cast<double>(i) / rate));
    }
    return engine::AudioClip(std::move(name), std::move(s), rate);
}

// A fresh folder under the system temp folder, removed when the object goes.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("minigolf-audio-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace audiotest
