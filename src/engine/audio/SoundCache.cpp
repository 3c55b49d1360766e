#include "engine/audio/SoundCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileSystemCalls.h"
#include "engine/platform/FolderTemporaries.h"

namespace engine {

namespace {

// A file: magic, version, sample rate, frame count, checksum of the samples, then the
// samples as signed 16-bit integers in the machine's own order (the cache never leaves the
// machine). Files of the older float format sit in a folder of another name and are not read.
using Sample = std::int16_t;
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

// Reads exactly `size` bytes; false with errno set on an error, or 0 at a short file.
bool ReadAll(int fd, std::uint8_t* to, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, to, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got == 0) errno = 0;
            return false;
        }
        to += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

template <typename T>
T Take(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

}  // namespace

SoundCache::SoundCache(std::filesystem::path root, int version, const FileSystemCalls* calls)
    : folder_(std::move(root) / ("sounds-v" + std::to_string(version) + "-pcm16")),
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

std::size_t SoundCache::RemoveStaleTemporaries() const {
    return RemoveStaleTemporariesIn(folder_);
}

std::optional<std::vector<Sample>> SoundCache::Read(std::string_view name, std::size_t frames,
                                                    int sampleRate, std::string* problem) const {
    const std::filesystem::path path = FileOf(name);
    const std::size_t expected = kHeaderBytes + frames * sizeof(Sample);
    auto damaged = [&](const std::string& why) -> std::optional<std::vector<Sample>> {
        if (problem) *problem = path.string() + " is damaged (" + why + ")";
        return std::nullopt;
    };
    auto cannotRead = [&](int err) -> std::optional<std::vector<Sample>> {
        if (problem) *problem = "cannot read " + path.string() + ": " + std::strerror(err);
        return std::nullopt;
    };
    // The samples go straight from the file into the clip's own vector: the music is the
    // largest thing a start holds, and a second copy of it would double that.
    // Non-blocking, so a FIFO in a file's place is never waited on: it is not a regular file,
    // and the clip made again replaces it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        return cannotRead(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return cannotRead(errno);
    if (!S_ISREG(st.st_mode)) return damaged("not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) != expected) return damaged("wrong size");

    std::uint8_t header[kHeaderBytes];
    std::vector<Sample> samples(frames);
    auto* data = reinterpret_cast<std::uint8_t*>(samples.data());
    if (!ReadAll(fd, header, kHeaderBytes) || !ReadAll(fd, data, frames * sizeof(Sample))) {
        return errno != 0 ? cannotRead(errno) : damaged("wrong size");
    }
    if (std::memcmp(header, kMagic, 4) != 0) return damaged("not a sound file");
    if (Take<std::uint32_t>(header + 4) != static_cast<std::uint32_t>(version_) ||
        Take<std::uint32_t>(header + 8) != static_cast<std::uint32_t>(sampleRate) ||
        Take<std::uint64_t>(header + 12) != frames) {
        return damaged("another version, rate or length");
    }
    if (Take<std::uint64_t>(header + 20) != Checksum(data, frames * sizeof(Sample))) {
        return damaged("checksum");
    }
    return samples;
}

bool SoundCache::Write(std::string_view name, const std::vector<Sample>& samples, int sampleRate,
                       std::string* problem) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        if (problem) *problem = "cannot make " + folder_.string() + ": " + ec.message();
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderBytes + samples.size() * sizeof(Sample));
    bytes.insert(bytes.end(), kMagic, kMagic + 4);
    Put(bytes, static_cast<std::uint32_t>(version_));
    Put(bytes, static_cast<std::uint32_t>(sampleRate));
    Put(bytes, static_cast<std::uint64_t>(samples.size()));
    const auto* data = reinterpret_cast<const std::uint8_t*>(samples.data());
    Put(bytes, Checksum(data, samples.size() * sizeof(Sample)));
    bytes.insert(bytes.end(), data, data + samples.size() * sizeof(Sample));
    std::string error;
    const FileSystemCalls& calls = calls_ ? *calls_ : FileSystemCalls::Posix();
    if (!WriteFileAtomically(FileOf(name), bytes, calls, &error)) {
        if (problem) *problem = error;
        return false;
    }
    return true;
}

}  // namespace engine
