/*
 * Tests WAV reading and writing from both ends: clips are written in several sample formats and
 * read back within a tolerance, and file images built in memory are decoded to check mixing,
 * conversion and refusal. Build turns a WavSpec into such an image, using small helpers that lay
 * out the fields low byte first. A test then either changes the spec before building, so that the
 * dependent fields follow, or patches finished bytes and leaves the rest as built. Tests that need
 * files on disk put them in a TempDir.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "support/AudioTestUtil.h"

namespace engine {
namespace {

// A sample of the clip in [-1, 1].
float At(const AudioClip& clip, std::size_t i) {
    return AudioClip::ToFloat(clip.Samples()[i]);
}

using Bytes = std::vector<std::uint8_t>;

// Overwrites in place and neither grows nor checks the buffer, so the caller must pass an offset
// with both bytes inside it.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

void Append16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Append32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Copies exactly four characters, so a three-letter tag needs its trailing space, as in "fmt ".
void AppendTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Builds a WAV file by hand; fields left at their defaults describe a valid file.
struct WavSpec {
    // In the WAV format 1 means integer PCM; the tests switch to 3 for IEEE float and to 2 for a
    // compressed format.
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    Bytes data = Bytes(8, 0);
    Bytes extraChunk;  // a whole chunk placed before fmt, if set
    bool extensible = false;
};

// Writes the header, the extra chunk, fmt and data in that order, and fills in the RIFF length
// last, when the total is known. The default spec gives 12 + 24 + 8 + 8 = 52 bytes, with fmt at
// offset 12 and data at 36.
Bytes Build(const WavSpec& w) {
    Bytes b;
    AppendTag(b, "RIFF");
    Append32(b, 0);
    AppendTag(b, "WAVE");
    b.insert(b.end(), w.extraChunk.begin(), w.extraChunk.end());
    // Bytes in one frame: two channels of 16 bits give 2 * 16 / 8 = 4.
    const std::uint16_t align = static_cast<std::uint16_t>(w.channels * w.bits / 8);
    AppendTag(b, "fmt ");
    Append32(b, w.extensible ? 40 : 16);
    Append16(b, w.extensible ? 0xFFFE : w.format);
    Append16(b, w.channels);
    Append32(b, w.rate);
    Append32(b, w.rate * align);
    Append16(b, align);
    Append16(b, w.bits);
    if (w.extensible) {
        // Counts the bytes after this field: 2 of valid bits, 4 of channel mask and 16 of GUID.
        // With the field itself they make up the 24 bytes between a plain fmt body of 16 and an
        // extensible one of 40.
        Append16(b, 22);
        Append16(b, w.bits);
        Append32(b, 0);
        Append16(b, w.format);  // the GUID starts with the plain format tag
        const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), rest, rest + 14);
    }
    AppendTag(b, "data");
    Append32(b, static_cast<std::uint32_t>(w.data.size()));
    b.insert(b.end(), w.data.begin(), w.data.end());
    // RIFF chunks start at even offsets. The pad byte is left out of the data length but counted
    // in the RIFF length below: 3 data bytes are recorded as 3 and take up 4.
    if (w.data.size() & 1) b.push_back(0);
    // The tag and the length field itself do not count, so the default 52-byte file records 44.
    Put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    return b;
}

// The cast through int16_t keeps the two's complement bits of negative values: -8192 becomes
// 0xE000, stored as 00 E0.
Bytes Pcm16(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values)
        Append16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    return b;
}

// Scans byte by byte from just past the RIFF header and does not follow chunk lengths, so the same
// four letters inside an earlier chunk would match first. Returns 0 when the tag is absent, which
// no match can give.
std::size_t FindTag(const Bytes& b, const char* tag) {
    for (std::size_t i = 12; i + 4 <= b.size(); ++i) {
        if (std::memcmp(b.data() + i, tag, 4) == 0) return i;
    }
    return 0;
}

struct RoundTrip {
    WavSampleFormat format;
    float tolerance;
};

class WavRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WavRoundTripTest, WrittenFileReadsBackTheSameSamples) {
    // The fixed values cover silence, both ends of the range and 0.001, which is smaller than one
    // 8-bit step of 1/128.
    std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 0.001f};
    for (int i = 0; i < 500; ++i)
        samples.push_back(0.8f * std::sin(0.05f * static_cast<float>(i)));
    const AudioClip clip("tone", samples, 22050);
    audiotest::TempDir dir;
    const auto path = dir.Path() / "tone.wav";
    std::string error;
    ASSERT_TRUE(WriteWavFile(path, clip, GetParam().format, &error)) << error;

    const auto back = AudioClip::LoadWav(path, &error);
    ASSERT_TRUE(back.has_value()) << error;
    // LoadWav is given no name; the one expected is the file's name without its extension.
    EXPECT_EQ(back->Name(), "tone");
    EXPECT_EQ(back->SampleRate(), 22050);
    ASSERT_EQ(back->FrameCount(), clip.FrameCount());
    EXPECT_DOUBLE_EQ(back->Duration(), clip.Duration());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_NEAR(At(*back, i), samples[i], GetParam().tolerance) << "sample " << i;
    }
}

// Its result also ends the parameterised test names, so it must be made of letters, digits or
// underscores and differ for each format.
std::string FormatName(WavSampleFormat format) {
    switch (format) {
        case WavSampleFormat::Pcm8:
            return "Pcm8";
        case WavSampleFormat::Pcm16:
            return "Pcm16";
        case WavSampleFormat::Float32:
            return "Float32";
    }
    return "Unknown";
}

// GoogleTest finds this through the namespace of RoundTrip and uses it to describe the parameter,
// so the two must stay in the same namespace.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << FormatName(c.format) << " within " << c.tolerance;
}

INSTANTIATE_TEST_SUITE_P(Formats, WavRoundTripTest,
                         ::testing::Values(RoundTrip{WavSampleFormat::Pcm8, 1.0f / 120.0f},
                                           RoundTrip{WavSampleFormat::Pcm16, 1.0f / 30000.0f},
                                           // Clips hold 16 bits, 1.0 as 32767: one step.
                                           RoundTrip{WavSampleFormat::Float32, 1.0f / 32768.0f}),
                         [](const auto& info) { return FormatName(info.param.format); });

TEST(WavFileTest, StereoIsMixedToMono) {
    WavSpec w;
    w.channels = 2;
    // Three left and right pairs. The first averages to (16384 - 8192) / 2 = 4096, or 0.125 of
    // full scale. The other two sit at the limits, where a sum held in 16 bits would overflow
    // before it is halved.
    w.data = Pcm16({16384, -8192, 32767, 32767, -32768, -32768});
    const auto clip = DecodeWav(Build(w), "stereo");
    ASSERT_TRUE(clip.has_value());
    ASSERT_EQ(clip->FrameCount(), 3u);
    EXPECT_NEAR(At(*clip, 0), 0.125f, 1e-4f);
    EXPECT_NEAR(At(*clip, 1), 1.0f, 1e-4f);
    EXPECT_NEAR(At(*clip, 2), -1.0f, 1e-4f);
}

TEST(WavFileTest, ReadsEightBitFloatExtensibleAndSkipsOtherChunks) {
    WavSpec eight;
    eight.bits = 8;
    // Eight-bit samples are unsigned with silence at 128, so 255 stands for 127/128, about 0.992,
    // and 0 for -1.
    eight.data = {128, 255, 0};  // odd length: padded
    auto clip = DecodeWav(Build(eight), "eight");
    ASSERT_TRUE(clip.has_value());
    ASSERT_EQ(clip->FrameCount(), 3u);
    EXPECT_FLOAT_EQ(At(*clip, 0), 0.0f);
    EXPECT_NEAR(At(*clip, 1), 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(At(*clip, 2), -1.0f);

    WavSpec flt;
    flt.format = 3;
    flt.bits = 32;
    flt.extensible = true;
    // The length says 3 while the body takes up 4 bytes; a reader that overlooked the pad would
    // look for fmt one byte too early.
    flt.extraChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd chunk + pad
    const float values[] = {0.25f, -0.5f, std::numeric_limits<float>::quiet_NaN(), 3.0f};
    flt.data.resize(sizeof values);
    // Copies the floats as they lie in memory, which matches the file's byte order on a
    // little-endian machine.
    std::memcpy(flt.data.data(), values, sizeof values);
    clip = DecodeWav(Build(flt), "float");
    ASSERT_TRUE(clip.has_value());
    ASSERT_EQ(clip->FrameCount(), 4u);
    EXPECT_FLOAT_EQ(At(*clip, 0), 0.25f);
    EXPECT_FLOAT_EQ(At(*clip, 1), -0.5f);
    EXPECT_FLOAT_EQ(At(*clip, 2), 0.0f) << "non-finite samples are silenced";
    EXPECT_NEAR(At(*clip, 3), 1.0f, 1.0f / 32768.0f) << "out-of-range samples are clamped";
}

struct Damage {
    const char* what;
    std::function<void(Bytes&)> apply;
};

TEST(WavFileTest, DamagedHeadersAreRejected) {
    const Bytes good = Build(WavSpec{});
    // Without this check, the cases below could all be refused for a reason they share and still
    // pass.
    ASSERT_TRUE(DecodeWav(good, "good").has_value());
    // In the patches below, + 4 from a tag is the chunk's length and + 8 its body. Inside the fmt
    // body the byte rate is at 8 and the block align at 12.
    const std::size_t fmt = FindTag(good, "fmt ");
    const std::size_t data = FindTag(good, "data");
    const auto makeWav = [](auto change) {
        WavSpec w;
        change(w);
        return Build(w);
    };
    const Damage cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"shorter than a RIFF header", [](Bytes& b) { b.resize(11); }},
        {"not RIFF", [](Bytes& b) { b[0] = 'X'; }},
        {"not WAVE", [](Bytes& b) { b[8] = 'X'; }},
        {"RIFF length past the end",
         [](Bytes& b) { Put32(b, 4, static_cast<std::uint32_t>(b.size())); }},
        {"RIFF length huge", [](Bytes& b) { Put32(b, 4, 0xFFFFFFFFu); }},
        {"RIFF length too small", [](Bytes& b) { Put32(b, 4, 2); }},
        {"truncated file", [](Bytes& b) { b.erase(b.end() - 3, b.end()); }},
        {"data length past the end", [&](Bytes& b) { Put32(b, data + 4, 10); }},
        {"data length huge", [&](Bytes& b) { Put32(b, data + 4, 0xFFFFFFF0u); }},
        {"fmt length past the end", [&](Bytes& b) { Put32(b, fmt + 4, 0x7FFFFFFFu); }},
        {"fmt chunk too short", [&](Bytes& b) { Put32(b, fmt + 4, 14); }},
        {"no fmt chunk", [&](Bytes& b) { std::memcpy(b.data() + fmt, "junk", 4); }},
        {"no data chunk", [&](Bytes& b) { std::memcpy(b.data() + data, "junk", 4); }},
        {"no samples", [&](Bytes& b) { b = makeWav([](WavSpec& w) { w.data.clear(); }); }},
        {"partial frame", [&](Bytes& b) { b = makeWav([](WavSpec& w) { w.data.resize(7); }); }},
        {"no channels", [&](Bytes& b) { b = makeWav([](WavSpec& w) { w.channels = 0; }); }},
        {"three channels",
         [&](Bytes& b) {
             // A frame of three 16-bit channels is 6 bytes, so 12 bytes make two whole frames and
             // cannot be refused as a partial one.
             b = makeWav([](WavSpec& w) {
                 w.channels = 3;
                 w.data.resize(12);
             });
         }},
        {"sample rate zero", [&](Bytes& b) { b = makeWav([](WavSpec& w) { w.rate = 0; }); }},
        {"sample rate absurd",
         [&](Bytes& b) { b = makeWav([](WavSpec& w) { w.rate = 10'000'000; }); }},
        {"24-bit",
         [&](Bytes& b) {
             b = makeWav([](WavSpec& w) {
                 w.bits = 24;
                 w.data.resize(9);
             });
         }},
        {"compressed", [&](Bytes& b) { b = makeWav([](WavSpec& w) { w.format = 2; }); }},
        {"16-bit float", [&](Bytes& b) { b = makeWav([](WavSpec& w) { w.format = 3; }); }},
        {"block align wrong", [&](Bytes& b) { Put16(b, fmt + 8 + 12, 4); }},
        {"byte rate wrong", [&](Bytes& b) { Put32(b, fmt + 8 + 8, 1000); }},
        {"two fmt chunks",
         [&](Bytes& b) {
             b = makeWav([&](WavSpec& w) {
                 // 24 bytes are the 8-byte chunk header and the 16-byte plain body, so a complete
                 // second fmt chunk goes in ahead of the usual one.
                 w.extraChunk.assign(good.begin() + static_cast<long>(fmt),
                                     good.begin() + static_cast<long>(fmt) + 24);
             });
         }},
        {"extensible fmt too short",
         [&](Bytes& b) {
             b = makeWav([](WavSpec& w) { w.extensible = true; });
             // 18 bytes still cover the plain fields and the extension size, but not the GUID that
             // holds the real format.
             Put32(b, FindTag(b, "fmt ") + 4, 18);
         }},
    };
    for (const Damage& d : cases) {
        Bytes bytes = good;
        d.apply(bytes);
        std::string error;
        EXPECT_FALSE(DecodeWav(bytes, "bad", &error).has_value()) << d.what;
        EXPECT_FALSE(error.empty()) << d.what;
    }
}

TEST(WavFileTest, EveryTruncationIsRejectedAndRandomDamageNeverCrashes) {
    WavSpec w;
    w.data = Pcm16({1, 2, 3, 4, 5, 6, 7, 8});
    const Bytes good = Build(w);
    // The image is 44 + 16 = 60 bytes, so lengths 0 to 59 are tried. From 8 bytes on, the RIFF
    // length is still there and claims more than is left.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(DecodeWav(std::span(good.data(), n), "cut").has_value()) << n;
    }
    // The fixed seed and the unsigned arithmetic, which wraps at 32 bits, give the same damage on
    // every run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        Bytes b = good;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1664525u + 1013904223u;
            // Only the first 44 bytes are hit, which here are all headers; the samples after them
            // stay as they were.
            b[(seed >> 8) % 44] = static_cast<std::uint8_t>(seed >> 24);
        }
        const auto clip = DecodeWav(b, "noise");
        // Damage may leave a readable file, for instance when a byte is overwritten with its old
        // value, so being accepted is not a failure in itself.
        if (clip) {
            EXPECT_GT(clip->FrameCount(), 0u);
            EXPECT_EQ(clip->Samples().size(), clip->FrameCount());
        }
    }
}

TEST(WavFileTest, MissingAndOversizedFilesAreErrors) {
    audiotest::TempDir dir;
    std::string error;
    EXPECT_FALSE(AudioClip::LoadWav(dir.Path() / "absent.wav", &error).has_value());
    EXPECT_FALSE(error.empty());

    const auto big = dir.Path() / "big.wav";
    {
        // The stream lives in a block of its own so that it is closed, and the header on disk,
        // before the file is resized.
        std::ofstream out(big, std::ios::binary);
        const Bytes header = Build(WavSpec{});
        out.write(reinterpret_cast<const char*>(header.data()), static_cast<long>(header.size()));
    }
    std::filesystem::resize_file(big, kMaxWavFileBytes + 1);  // sparse: nothing is written
    error.clear();
    EXPECT_FALSE(AudioClip::LoadWav(big, &error).has_value());
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    EXPECT_FALSE(WriteWavFile(dir.Path() / "no" / "such" / "folder.wav", audiotest::Tone("t", 0.1),
                              WavSampleFormat::Pcm16, &error));
}

}  // namespace
}  // namespace engine
