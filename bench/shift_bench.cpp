// Shifting a text against copying it: the shift should cost about what a copy
// of the same std::string costs.
#include "text_shift.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Source(std::size_t size)
{
    std::string text(size, '\0');
    // 131 is odd, so 256 bytes in a row hold each byte value once: 7, 138, then 269 - 256 = 13.
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(i * 131 + 7);
    return text;
}

void Copy(benchmark::State& state)
{
    const std::string source = Source(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Built and freed within each pass, so the time includes the string's allocation and
        // release, as it does for the result in Shift.
        std::string copy = source;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Shift(benchmark::State& state)
{
    const std::string source = Source(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string result = CalcularResultado(source, "3", true);
        // Letting the pointer escape and then clobbering memory keeps the compiler from dropping
        // the writes as unused.
        benchmark::DoNotOptimize(result.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(Copy)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(Shift)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
