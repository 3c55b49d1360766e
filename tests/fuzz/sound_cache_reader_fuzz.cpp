// A sound-cache file on any bytes: read as a clip of exactly the length asked for, or refused
// with a reason. A clip read is kept again and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/Synth.h"

namespace {

constexpr std::size_t kHeaderBytes = 28;
// Far above any clip (the music is under two million frames), so a header cannot make the
// target ask for more memory than a real clip takes.
constexpr std::uint64_t kMaxFrames = std::uint64_t(1) << 22;

template <typename T>
T At(const std::uint8_t* data, std::size_t size, std::size_t offset, T otherwise) {
    if (size < offset + sizeof(T)) return otherwise;
    T value;
    std::memcpy(&value, data + offset, sizeof(T));
    return value;
}

void ReadAs(const engine::SoundCache& cache, std::size_t frames, int rate) {
    std::string problem;
    const auto samples = cache.Read("clip", frames, rate, &problem);
    if (!samples) {
        if (problem.empty()) std::abort();  // a file is there: it says why it is not used
        return;
    }
    if (samples->size() != frames) std::abort();
    if (!cache.Write("again", *samples, rate, &problem)) std::abort();
    const auto again = cache.Read("again", frames, rate, &problem);
    if (!again || *again != *samples) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::SoundCache cache(fuzz_support::ScratchFolder(), engine::Synth::kVersion);
    static const bool made = std::filesystem::create_directories(cache.Folder());
    (void)made;
    {
        std::ofstream out(cache.FileOf("clip"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const int rate = static_cast<int>(At<std::uint32_t>(data, size, 8, 44100));
    // The length the file's own header names, and the length its size would hold.
    const std::uint64_t named = At<std::uint64_t>(data, size, 12, 0);
    if (named <= kMaxFrames) ReadAs(cache, static_cast<std::size_t>(named), rate);
    if (size >= kHeaderBytes) ReadAs(cache, (size - kHeaderBytes) / 2, rate);
    ReadAs(cache, 0, 44100);
    return 0;
}
