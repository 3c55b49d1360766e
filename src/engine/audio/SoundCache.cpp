#include "engine/audio/SoundCache.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSystemCalls.h"

namespace engine {

namespace {

// A file: magic, version, sample rate, frame count, checksum of the samples, then the
// samples as 32-bit floats in the machine's own order (the cache never leaves the machine).
constexpr char kMagic[4] = {'M', 'G', 'S', 'C'};
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 + 8 + 8;

std::uint64_t Checksum(const std::uint8_t* bytes, std::size_t size) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 0x100000001b3ull;
    }
    return h;
}

template <typename T>
void Put(std::vector<std::uint8_t>& out, T value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

template <typename T>
T Take(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

}  // namespace

SoundCache::SoundCache(std::filesystem::path root, int version, const FileSystemCalls* calls)
    : folder_(std::move(root) / ("sounds-v" + std::to_string(version))),
      version_(version),
      calls_(calls) {}

std::optional<std::filesystem::path> SoundCache::DefaultRoot() {
    // Only absolute values count, as for the data folder: a relative one would move the
    // cache with the working folder.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return (p / "minigolf").lexically_normal();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::filesystem::path p(home);
        if (p.is_absolute()) return (p / ".cache" / "minigolf").lexically_normal();
    }
    return std::nullopt;
}

std::filesystem::path SoundCache::FileOf(std::string_view name) const {
    return folder_ / (std::string(name) + ".clip");
}

std::optional<std::vector<float>> SoundCache::Read(std::string_view name, std::size_t frames,
                                                   int sampleRate, std::string* problem) const {
    const std::filesystem::path path = FileOf(name);
    const std::size_t expected = kHeaderBytes + frames * sizeof(float);
    auto damaged = [&](const std::string& why) -> std::optional<std::vector<float>> {
        if (problem) *problem = path.string() + " is damaged (" + why + ")";
        return std::nullopt;
    };
    FileReadError error;
    auto bytes = ReadWholeFile(path, expected, &error);
    if (!bytes) {
        if (error.kind == FileReadError::Kind::TooLarge) return damaged("wrong size");
        if (error.kind != FileReadError::Kind::Missing && problem) {
            *problem = "cannot read " + path.string() + ": " + error.message;
        }
        return std::nullopt;
    }
    if (bytes->size() != expected) return damaged("wrong size");
    const std::uint8_t* p = bytes->data();
    if (std::memcmp(p, kMagic, 4) != 0) return damaged("not a sound file");
    if (Take<std::uint32_t>(p + 4) != static_cast<std::uint32_t>(version_) ||
        Take<std::uint32_t>(p + 8) != static_cast<std::uint32_t>(sampleRate) ||
        Take<std::uint64_t>(p + 12) != frames) {
        return damaged("another version, rate or length");
    }
    const std::uint8_t* data = p + kHeaderBytes;
    if (Take<std::uint64_t>(p + 20) != Checksum(data, frames * sizeof(float))) {
        return damaged("checksum");
    }
    std::vector<float> samples(frames);
    std::memcpy(samples.data(), data, frames * sizeof(float));
    return samples;
}

bool SoundCache::Write(std::string_view name, const std::vector<float>& samples, int sampleRate,
                       std::string* problem) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        if (problem) *problem = "cannot make " + folder_.string() + ": " + ec.message();
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderBytes + samples.size() * sizeof(float));
    bytes.insert(bytes.end(), kMagic, kMagic + 4);
    Put(bytes, static_cast<std::uint32_t>(version_));
    Put(bytes, static_cast<std::uint32_t>(sampleRate));
    Put(bytes, static_cast<std::uint64_t>(samples.size()));
    const auto* data = reinterpret_cast<const std::uint8_t*>(samples.data());
    Put(bytes, Checksum(data, samples.size() * sizeof(float)));
    bytes.insert(bytes.end(), data, data + samples.size() * sizeof(float));
    std::string error;
    const FileSystemCalls& calls = calls_ ? *calls_ : FileSystemCalls::Posix();
    if (!WriteFileAtomically(FileOf(name), bytes, calls, &error)) {
        if (problem) *problem = error;
        return false;
    }
    return true;
}

}  // namespace engine
