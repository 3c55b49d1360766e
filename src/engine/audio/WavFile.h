#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

inline constexpr int kMaxWavSampleRate = 384000;
// Sounds of this game are short; anything bigger is not one of ours and is refused before
// it is read into memory.
inline constexpr std::uintmax_t kMaxWavFileBytes = 64u * 1024u * 1024u;

enum class WavSampleFormat { Pcm8, Pcm16, Float32 };

// Decodes a whole WAV file held in memory. Every length in the headers is checked against
// the bytes actually present; anything inconsistent is an error, never a partial read.
std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name,
                                   std::string* error = nullptr);
std::optional<AudioClip> ReadWavFile(const std::filesystem::path& path, std::string name,
                                     std::string* error = nullptr);

// A mono WAV file of the clip's samples.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip,
                                    WavSampleFormat format = WavSampleFormat::Pcm16);
bool WriteWavFile(const std::filesystem::path& path, const AudioClip& clip,
                  WavSampleFormat format = WavSampleFormat::Pcm16, std::string* error = nullptr);

}  // namespace engine
