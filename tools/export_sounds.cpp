// Writes every synthesised sound of the game as a WAV file, so it can be listened to and
// judged outside the game:  export_sounds OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"

// Takes each name the synthesiser lists, makes its clip and writes it as a 16-bit WAV named after
// it. It exits with 0 when all were written, 1 when the folder or a sound failed, and 2 on a wrong
// argument count.
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    int failures = 0;
    for (std::string_view name : engine::Synth::Names()) {
        const auto clip = engine::Synth::Make(name);
        const auto path = folder / (std::string(name) + ".wav");
        std::string error;
        // The clip is tested first, so a failed synthesis never reaches the writer and leaves the
        // error text empty, which selects the message below.
        if (!clip || !engine::WriteWavFile(path, *clip, engine::WavSampleFormat::Pcm16, &error)) {
            std::fprintf(stderr, "%s\n", error.empty() ? "synthesis failed" : error.c_str());
            ++failures;
            continue;
        }
        std::printf("%-10s %6.2f s  %s\n", clip->Name().c_str(), clip->Duration(), path.c_str());
    }
    return failures == 0 ? 0 : 1;
}
