// Per-call costs of the shore model and of the table's text, to show where
// the time of a full vantrel-table run goes, and how many allocations the
// table makes (every operator new of this program is counted).
#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <mpfr.h>

#include <benchmark/benchmark.h>

#include "model/Coastline.h"
#include "numerics/ElementaryFunctions.h"
#include "numerics/FastSineCosine.h"
#include "model/NumberText.h"
#include "table/TableFormat.h"
#include "tools/table/TableOutput.h"
#include "model/WaveResponse.h"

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
// the table computes it: into the same response each time.
void BM_ComputeWaveResponse(benchmark::State& state) {
    const TCoastline coast = BuiltInCoastline();
    TWaveResponse response;
    int wind = 0;
    for (auto _ : state) {
        ComputeWaveResponse(coast, {10, static_cast<double>(wind)}, response);
        benchmark::DoNotOptimize(response.MaxShoreWaveHeight);
        wind = wind == 360 ? 0 : wind + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeWaveResponse);

// Values as the table writes them: directions, differences and heights of
// every magnitude, negative ones and a tiny one in scientific notation.
constexpr std::array<double, 8> Samples = {0.540419500270584,  30.9637565320735,      -30.9637565320735,
                                           4.28746462856272,   -0.98058067569092,     172.0,
                                           2.9999999999999996, 3.0616169978683831e-16};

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
    table::TableFormatter formatter(table::Format::Jsonl, ".", coast.SegmentCount());
    std::string line(formatter.UpdateRoom(coast.SegmentCount()), '\0');
    std::int64_t size = 0;
    for (auto _ : state) {
        size = formatter.WriteUpdate(line.data(), 10, 0, coast, response) - line.data();
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_FormatJsonLine);

// The whole table of the built-in coast for wave heights 0..last and every
// wind, written to /dev/null. The allocations per run do not grow with the
// range: none is made per update or per number; the difference texts are
// kept (three more) only where wave heights repeat them. The sine and cosine
// caches persist between runs, as they do within one process; MPFR's own
// allocations go to malloc and are not counted here.
void BM_WriteTable(benchmark::State& state) {
    tabletool::TableOptions options;
    options.wave = {0, static_cast<int>(state.range(0))};
    options.wind = tabletool::WindLimits;
    const TCoastline coast = BuiltInCoastline();
    const long before = gAllocations.load();
    for (auto _ : state) {
        tabletool::BufferedOutput out(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        if (!tabletool::WriteTable(options, coast, out)) state.SkipWithError("writing to /dev/null failed");
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1) * 361);
}
BENCHMARK(BM_WriteTable)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);

// Arguments that do not repeat within a cycle of 2^20: radians spread over
// the range the wave response asks for, -pi to 3pi, as a coast of many
// segments gives them.
const std::vector<double>& FreshArguments() {
    static const std::vector<double> arguments = [] {
        std::mt19937_64 random(1);
        std::uniform_real_distribution<double> range(-3.141592653589793, 3 * 3.141592653589793);
        std::vector<double> a(std::size_t{1} << 20);
        for (double& x : a) x = range(random);
        return a;
    }();
    return arguments;
}

template <typename Evaluate>
void OverFreshArguments(benchmark::State& state, Evaluate evaluate) {
    const std::vector<double>& arguments = FreshArguments();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluate(arguments[i]));
        i = (i + 1) & (arguments.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

// The correctly rounded cosine: the fast path alone, MPFR alone (as the
// model evaluated every distinct argument before), and CosExt, the model's
// entry, which looks the argument up first and keeps the first 16,384.
void BM_CosineFast(benchmark::State& state) {
    OverFreshArguments(state, [](double x) { return FastCos(x); });
}
BENCHMARK(BM_CosineFast);

void BM_CosineMpfr(benchmark::State& state) {
    mpfr_t argument, result;
    mpfr_inits2(64, argument, result, static_cast<mpfr_ptr>(nullptr));
    OverFreshArguments(state, [&](double x) {
        mpfr_set_d(argument, x, MPFR_RNDN);
        mpfr_cos(result, argument, MPFR_RNDN);
        return mpfr_get_ld(result, MPFR_RNDN);
    });
    mpfr_clears(argument, result, static_cast<mpfr_ptr>(nullptr));
}
BENCHMARK(BM_CosineMpfr);

void BM_CosExt(benchmark::State& state) {
    OverFreshArguments(state, [](double x) { return CosExt(x); });
}
BENCHMARK(BM_CosExt);

void BM_SineFast(benchmark::State& state) {
    OverFreshArguments(state, [](double x) { return FastSin(x); });
}
BENCHMARK(BM_SineFast);

// The cosines of a table for a coast of 2,000 segments over the whole wind
// circle (722,000 differences of a seeded random coast, each a new argument
// after the first 16,384): looked up first (fresh:0), or evaluated afresh
// (fresh:1) as the wave response takes them on such a coast.
void BM_CosinesOfARandomCoast(benchmark::State& state) {
    const CosineLookUp lookUp = state.range(0) ? CosineLookUp::Fresh : CosineLookUp::Kept;
    std::mt19937_64 random(2);
    std::uniform_real_distribution<double> direction(-180.0, 180.0);
    std::vector<double> directions(2000);
    for (double& d : directions) d = direction(random);
    for (auto _ : state) {
        for (int wind = 0; wind <= 360; ++wind)
            for (const double d : directions) benchmark::DoNotOptimize(CosineOfDifference(wind - d, lookUp).Cosine);
    }
    state.SetItemsProcessed(state.iterations() * 361 * static_cast<std::int64_t>(directions.size()));
}
BENCHMARK(BM_CosinesOfARandomCoast)->ArgName("fresh")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
