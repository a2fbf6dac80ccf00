// What reading and encoding one value costs: the reader alone, the encoder
// alone, and the whole road from text to colours and back to the value line.
#include "colorcode/valueline.h"
#include "colorcode/valuereader.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void ReadValue(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        auto reading = colorcode::bandsForText(text, ",");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK_CAPTURE(ReadValue, short_4k7, std::string("4k7"));
BENCHMARK_CAPTURE(ReadValue, value_line, std::string("4,7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)"));
BENCHMARK_CAPTURE(ReadValue, unmarkable_4k75, std::string("4k75"));
BENCHMARK_CAPTURE(ReadValue, megabytes_of_digits, std::string(4 << 20, '7'));

void Encode(benchmark::State& state, long long digits, int exponent)
{
    const colorcode::ExactValue value = colorcode::ExactValue::ofInteger(digits, exponent);
    for (auto _ : state) {
        auto encoding = colorcode::encode(value);
        benchmark::DoNotOptimize(encoding);
    }
}
BENCHMARK_CAPTURE(Encode, markable_4k7, 47, 2);
BENCHMARK_CAPTURE(Encode, unmarkable_4k75, 475, 1);

void TextToColoursToValueLine(benchmark::State& state)
{
    const std::string text = "4k7 5%";
    for (auto _ : state) {
        const auto bands = colorcode::bandsForText(text, ",");
        auto line = colorcode::valueLine(*bands.value, ",");
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(TextToColoursToValueLine);

} // namespace

BENCHMARK_MAIN();
