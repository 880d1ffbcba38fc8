// Per-call costs of the shore model and of the table's text, to show where
// the time of a full vantrel-table run goes, and how many allocations the
// table makes (every operator new of this program is counted).
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <fcntl.h>

#include <benchmark/benchmark.h>

#include "Coastline.h"
#include "NumberText.h"
#include "TableFormat.h"
#include "TableOutput.h"
#include "WaveResponse.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// GCC takes the malloc and free inside replaced operators for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace vantrel;

// One update of all 31 segments, the wind stepping through its range, as
// the table computes it.
void BM_ComputeWaveResponse(benchmark::State& state) {
    const TCoastline coast = BuiltInCoastline();
    int wind = 0;
    for (auto _ : state) {
        const TWaveResponse response = ComputeWaveResponse(coast, {10, static_cast<double>(wind)});
        benchmark::DoNotOptimize(response.MaxShoreWaveHeight);
        wind = wind == 360 ? 0 : wind + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeWaveResponse);

// Values as the table writes them: directions, differences and heights of
// every magnitude, negative ones and a tiny one in scientific notation.
constexpr std::array<double, 8> Samples = {0.540419500270584, 30.9637565320735, -30.9637565320735, 4.28746462856272,
                                           -0.98058067569092, 172.0, 2.9999999999999996, 3.0616169978683831e-16};

void BM_NumberText(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = NumberText(Samples[i]);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) % Samples.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText);

// The same into a reused string, as the table builds its lines.
void BM_AppendNumberText(benchmark::State& state) {
    std::string text;
    std::size_t i = 0;
    for (auto _ : state) {
        text.clear();
        AppendNumberText(text, Samples[i]);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) % Samples.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendNumberText);

// Formatting one update (one JSON line, 124 numbers) without computing it.
void BM_FormatJsonLine(benchmark::State& state) {
    const TCoastline coast = BuiltInCoastline();
    const TWaveResponse response = ComputeWaveResponse(coast, {10, 0});
    table::TableFormatter formatter(table::Format::Jsonl, ".");
    std::string line(formatter.Room(), '\0');
    std::int64_t size = 0;
    for (auto _ : state) {
        size = formatter.WriteUpdate(line.data(), 10, 0, coast, response) - line.data();
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_FormatJsonLine);

// The whole table for wave heights 0..last and every wind, written to
// /dev/null. The allocations per run stay the same whatever the range: none
// is made per update or per number (the sine and cosine caches persist
// between runs, as they do within one process; MPFR's own allocations go to
// malloc and are not counted here).
void BM_WriteTable(benchmark::State& state) {
    table::TableOptions options;
    options.wave = {0, static_cast<int>(state.range(0))};
    options.wind = table::WindLimits;
    const long before = gAllocations.load();
    for (auto _ : state) {
        table::BufferedOutput out(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        if (!table::WriteTable(options, out)) state.SkipWithError("writing to /dev/null failed");
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1) * 361);
}
BENCHMARK(BM_WriteTable)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
