// Per-call costs of the shore model and of the table's text, to show where
// the time of a full vantrel-table run goes.
#include <array>
#include <string>

#include <benchmark/benchmark.h>

#include "Coastline.h"
#include "NumberText.h"
#include "TableFormat.h"
#include "WaveResponse.h"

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

}  // namespace

BENCHMARK_MAIN();
