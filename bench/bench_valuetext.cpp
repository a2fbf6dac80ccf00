// How long the four value texts take, for every band combination.
#include "colorcode/bands.h"
#include "colorcode/valuetext.h"

#include <benchmark/benchmark.h>

namespace {

void AllCombinations(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& first : colorcode::kDigitTable)
            for (const auto& second : colorcode::kDigitTable)
                for (const auto& multiplier : colorcode::kMultiplierTable) {
                    auto texts = colorcode::valueTexts(static_cast<std::int8_t>(first.value),
                                                       static_cast<std::int8_t>(second.value),
                                                       static_cast<std::int8_t>(multiplier.value), 5, ",");
                    benchmark::DoNotOptimize(texts);
                }
    }
    state.SetItemsProcessed(state.iterations() * 900);
    state.SetLabel("900 combinations, 4 texts each");
}
BENCHMARK(AllCombinations);

void OneGeneralText(benchmark::State& state)
{
    double value = 4.7e-6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        auto text = colorcode::generalText(value, ".");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(OneGeneralText);

} // namespace

BENCHMARK_MAIN();
