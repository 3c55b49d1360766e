/*
 * Converts between WAV bytes and AudioClip, in memory and on disk. DecodeWav walks the chunks of a
 * RIFF file, notes the format and the place of the samples, judges them together only after the
 * walk, and mixes the result down to mono floats. ReadWavFile loads a file and hands its bytes to
 * DecodeWav; WriteWavFile stores what EncodeWav builds. The helpers take little-endian values
 * apart byte by byte, so the machine's own byte order does not matter. Failures come back as an
 * empty optional or false, with a reason if the caller gave a string for it.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Does no range check: the caller must know that at + 1 lies inside the span.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Compares exactly four bytes, so a tag needs four characters; that is why "fmt " keeps its
// trailing space.
bool Tag(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    return std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

// Returning nullopt lets a caller leave with return Fail(...) whatever its optional holds. A null
// error pointer just drops the reason.
std::nullopt_t Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Relies on DecodeWav having accepted the format: whatever is not 8 or 16 bits is read as a 32-bit
// float. Eight-bit samples are unsigned with silence at 128, so 0 gives -1.0, 128 gives 0.0 and
// 255 gives 0.9921875.
float DecodeSample(std::span<const std::uint8_t> b, std::size_t at, const Format& f) {
    if (f.bits == 8) return (static_cast<float>(b[at]) - 128.0f) / 128.0f;
    if (f.bits == 16) return static_cast<float>(static_cast<std::int16_t>(U16(b, at))) / 32768.0f;
    std::uint32_t raw = U32(b, at);
    float v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// The inverse of DecodeSample: full scale is 2^(bits-1), with +1.0 just clipped to the top.
long Quantize(float s, long fullScale) {
    return std::clamp(std::lrint(s * static_cast<float>(fullScale)), -fullScale, fullScale - 1);
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::optional<AudioClip> DecodeWav(std::span<const std::uint8_t> b, std::string name,
                                   std::string* error) {
    if (b.size() < 12) return Fail(error, "too short for a RIFF header");
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return Fail(error, "not a RIFF WAVE file");
    // Held in 64 bits so that adding the 8 header bytes cannot wrap, even for a length of
    // 0xFFFFFFFF.
    const std::uint64_t riffSize = U32(b, 4);
    // The length counts the WAVE tag, so 4 is the least possible. This also keeps end at 12 or
    // more, where the chunk walk starts.
    if (riffSize < 4) return Fail(error, "RIFF length too small");
    if (riffSize + 8 > b.size()) return Fail(error, "RIFF length exceeds the file");
    const std::size_t end = static_cast<std::size_t>(riffSize + 8);

    std::optional<Format> fmt;
    std::size_t dataAt = 0;
    std::size_t dataSize = 0;
    bool haveData = false;
    std::size_t pos = 12;
    // pos never passes end here, so the unsigned subtraction cannot wrap. Fewer than 8 leftover
    // bytes cannot hold a chunk header and are ignored.
    while (end - pos >= 8) {
        const std::size_t size = U32(b, pos + 4);
        const std::size_t body = pos + 8;
        if (size > end - body) return Fail(error, "chunk length exceeds the file");
        if (Tag(b, pos, "fmt ")) {
            if (fmt) return Fail(error, "more than one fmt chunk");
            if (size < 16) return Fail(error, "fmt chunk too short");
            Format f;
            f.tag = U16(b, body);
            f.channels = U16(b, body + 2);
            f.sampleRate = U32(b, body + 4);
            f.byteRate = U32(b, body + 8);
            f.blockAlign = U16(b, body + 12);
            f.bits = U16(b, body + 14);
            if (f.tag == kFormatExtensible) {
                // cbSize, valid bits, channel mask, then the sub-format GUID whose first two
                // bytes are the plain format tag.
                if (size < 40 || U16(b, body + 16) < 22) {
                    return Fail(error, "extensible fmt chunk too short");
                }
                // From here on the sub-format decides, so an extensible file holding plain PCM or
                // float goes through the same checks as a simple one.
                f.tag = U16(b, body + 24);
            }
            fmt = f;
        } else if (Tag(b, pos, "data")) {
            if (haveData) return Fail(error, "more than one data chunk");
            // Only the place is noted, since the fmt chunk may still follow the data.
            haveData = true;
            dataAt = body;
            dataSize = size;
        }
        // Chunks are padded to even lengths; a missing pad byte at the very end is tolerated.
        pos = body + size + (size & 1);
        // When the last chunk is odd and has no pad byte, pos lands one past end, and end - pos
        // would wrap to a huge number.
        if (pos > end) pos = end;
    }

    if (!fmt) return Fail(error, "no fmt chunk");
    if (!haveData) return Fail(error, "no data chunk");
    const Format& f = *fmt;
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    const bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) return Fail(error, "unsupported sample format");
    if (f.channels != 1 && f.channels != 2) return Fail(error, "unsupported channel count");
    if (f.sampleRate < 1 || f.sampleRate > static_cast<std::uint32_t>(kMaxWavSampleRate)) {
        return Fail(error, "sample rate out of range");
    }
    // For 16-bit stereo this must be 2 * 2 = 4. Passing it also proves that blockAlign is not
    // zero, which the modulo and the division below need.
    if (f.blockAlign != f.channels * (f.bits / 8)) return Fail(error, "block align mismatch");
    if (f.byteRate != f.sampleRate * f.blockAlign) return Fail(error, "byte rate mismatch");
    if (dataSize == 0) return Fail(error, "no samples");
    if (dataSize % f.blockAlign != 0) return Fail(error, "data length is not whole frames");

    const std::size_t frames = dataSize / f.blockAlign;
    const std::size_t bytesPerSample = f.bits / 8;
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t at = dataAt + i * f.blockAlign;
        float v = DecodeSample(b, at, f);
        // Stereo is averaged, not summed: 1.0 and 0.5 give 0.75, so the mix stays between its two
        // inputs.
        if (f.channels == 2) v = 0.5f * (v + DecodeSample(b, at + bytesPerSample, f));
        samples[i] = v;
    }
    return AudioClip(std::move(name), std::move(samples), static_cast<int>(f.sampleRate));
}

std::optional<AudioClip> ReadWavFile(const std::filesystem::path& path, std::string name,
                                     std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Fail(error, "cannot read " + path.string());
    if (size > kMaxWavFileBytes) return Fail(error, "file too large: " + path.string());
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + path.string());
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The size was taken before the file was opened, so a file that shrank in between is refused
    // here instead of being decoded with zeros at its tail.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return Fail(error, "short read of " + path.string());
    }
    std::string reason;
    auto clip = DecodeWav(bytes, std::move(name), &reason);
    if (!clip) return Fail(error, path.string() + ": " + reason);
    return clip;
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip, WavSampleFormat format) {
    const std::uint16_t bytesPerSample = format == WavSampleFormat::Pcm8    ? 1
                                         : format == WavSampleFormat::Pcm16 ? 2
                                                                            : 4;
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    const auto dataSize = static_cast<std::uint32_t>(clip.FrameCount() * bytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize + 1);
    PutTag(out, "RIFF");
    // The RIFF length leaves out its own 8-byte header, hence 44 - 8 = 36. Three 8-bit samples
    // give 36 + 3 + 1 = 40 and a file of 48 bytes, while the data length below stays 3.
    Put32(out, 36 + dataSize + (dataSize & 1));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, format == WavSampleFormat::Float32 ? kFormatFloat : kFormatPcm);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * bytesPerSample);
    Put16(out, bytesPerSample);
    Put16(out, static_cast<std::uint16_t>(bytesPerSample * 8));
    PutTag(out, "data");
    Put32(out, dataSize);
    for (std::int16_t pcm : clip.Samples()) {
        const float s = AudioClip::ToFloat(pcm);
        switch (format) {
            case WavSampleFormat::Pcm8:
                // Quantize gives -128 to 127, and adding 128 moves that to the unsigned range: 0.5
                // becomes 64 and is stored as 192, while 1.0 is clipped to 127 and stored as 255.
                out.push_back(static_cast<std::uint8_t>(Quantize(s, 128) + 128));
                break;
            case WavSampleFormat::Pcm16:
                // The clip already holds 16-bit samples, so they go out unchanged, without
                // rounding through float.
                Put16(out, static_cast<std::uint16_t>(pcm));
                break;
            case WavSampleFormat::Float32: {
                std::uint32_t raw;
                std::memcpy(&raw, &s, sizeof raw);
                Put32(out, raw);
                break;
            }
        }
    }
    if (dataSize & 1) out.push_back(0);
    return out;
}

bool WriteWavFile(const std::filesystem::path& path, const AudioClip& clip, WavSampleFormat format,
                  std::string* error) {
    const auto bytes = EncodeWav(clip, format);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot create " + path.string();
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late failure such as a full disk shows in the
    // stream state only after this call.
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace engine
