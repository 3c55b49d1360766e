// Cost of one save (build the stream, replace the file atomically with its syncs) and one
// load (read the file, parse the stream), as the game pays them on the main thread.
// Each operation is timed on its own so the median and the 99th percentile can be shown.
//
//   save_file_bench [--benchmark_filter=...]
//   MINIGOLF_BENCH_DIR=/some/folder save_file_bench   (default: the system temporary folder)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileFormat.h"

namespace {

class BenchFolder {
  public:
    BenchFolder() {
        const char* base = std::getenv("MINIGOLF_BENCH_DIR");
        std::filesystem::path parent =
            base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "minigolf-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

game::GameData Career() {
    return game::GameData(23, 412.5f, 980.0f, 64, 100, 4, 4, 1, true, true, true, true, true, 15230,
                          5, 2, 37, true, false, "12/31/2026 11:59:59 PM");
}

// Median and 99th percentile of the samples, in microseconds, as counters of the run.
void ReportPercentiles(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) {
        std::size_t i = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1));
        return samples[i];
    };
    state.counters["median_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = samples.back();
}

template <typename Operation>
void TimeEach(benchmark::State& state, Operation operation) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        operation();
        auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ReportPercentiles(state, samples);
}

void BM_Save(benchmark::State& state) {
    BenchFolder folder;
    if (folder.Path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    game::SaveFile file(folder.Path());
    game::GameData a = Career();
    game::GameData b = Career();
    b._monedas += 50;
    bool flip = false;
    bool ok = true;
    TimeEach(state, [&] {
        flip = !flip;
        ok = file.Save(flip ? a : b) && ok;
    });
    if (!ok) state.SkipWithError("a save failed");
}
BENCHMARK(BM_Save)->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Load(benchmark::State& state) {
    BenchFolder folder;
    game::SaveFile file(folder.Path());
    if (folder.Path().empty() || !file.Save(Career())) {
        state.SkipWithError("could not write the save file");
        return;
    }
    bool ok = true;
    TimeEach(state, [&] {
        game::SaveFile::LoadResult result = file.Load();
        ok = result.status == game::SaveFile::Status::Loaded && ok;
        benchmark::DoNotOptimize(result);
    });
    if (!ok) state.SkipWithError("a load failed");
}
BENCHMARK(BM_Load)->Iterations(20000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The parse alone, without the file system.
void BM_ParseStream(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = game::WriteGameDataStream(Career());
    TimeEach(state, [&] {
        game::GameDataReadResult result = game::ReadGameDataStream(bytes);
        benchmark::DoNotOptimize(result);
    });
}
BENCHMARK(BM_ParseStream)->Iterations(20000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
