// The baseline every graphics benchmark stands beside: a plain copy of one
// 1024 x 768 frame of 16-bit pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

void BM_FrameCopyBaseline(benchmark::State& state) {
    constexpr std::size_t pixels = 1024 * 768;
    std::vector<std::uint16_t> source(pixels, 0x1234), target(pixels);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), pixels * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * pixels * 2);
}
BENCHMARK(BM_FrameCopyBaseline);

}  // namespace
