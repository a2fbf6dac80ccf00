// What reading and encoding one value costs: the reader alone, the encoder
// alone, and the whole road from text to colours and back to the value line.
#include "colorcode/valueline.h"
#include "colorcode/valuereader.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void ReadShortValue(benchmark::State& state)
{
    const std::string text = "4k7";
    for (auto _ : state) {
        auto reading = colorcode::readValue(text, ",");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(ReadShortValue);

void ReadValueLine(benchmark::State& state)
{
    const std::string text = "4,7 KΩ ±5 % (Amarillo, Violeta, Rojo, Dorado)";
    for (auto _ : state) {
        auto reading = colorcode::readValue(text, ",");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(ReadValueLine);

void EncodeValue(benchmark::State& state)
{
    const colorcode::ExactValue value = colorcode::ExactValue::ofInteger(47, 2);
    for (auto _ : state) {
        auto encoding = colorcode::encode(value);
        benchmark::DoNotOptimize(encoding);
    }
}
BENCHMARK(EncodeValue);

void EncodeUnmarkable(benchmark::State& state)
{
    const colorcode::ExactValue value = colorcode::ExactValue::ofInteger(475, 1);
    for (auto _ : state) {
        auto encoding = colorcode::encode(value);
        benchmark::DoNotOptimize(encoding);
    }
}
BENCHMARK(EncodeUnmarkable);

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

void RefuseLongText(benchmark::State& state)
{
    const std::string text(4 << 20, '7'); // megabytes of digits
    for (auto _ : state) {
        auto reading = colorcode::bandsForText(text, ",");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(RefuseLongText);

} // namespace

BENCHMARK_MAIN();
