// The DCT-IV kernel and the cosine packet drivers beside FFTW's REDFT11 of the same length, in one
// run. The plain form (the DCT-IV as written with the textbook FFT loops) is timed too, so the
// gain of the vector butterflies shows next to the distance to FFTW.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "cosine_packets/local_cosine.h"
#include "kernels/dct4.h"
#include "tests/kernels/slow_fourier.h"

#if defined(MULTISCALE_HAVE_FFTW)
#include <fftw3.h>
#endif

namespace {

std::vector<double> signal(std::size_t n)
{
    std::mt19937_64 random(n);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> x(n);
    for (double& v : x) v = uniform(random);
    return x;
}

// Seconds per (samples * iterations * 1e-9) samples: nanoseconds per sample.
void per_sample(benchmark::State& state, double samples)
{
    state.counters["ns_per_sample"] = benchmark::Counter(
        1e-9 * samples * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_cosine_type4(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = signal(n);
    std::vector<double> y(n), work(8 * static_cast<std::size_t>(n));
    for (auto _ : state) {
        kernels::cosine_type4(x.data(), y.data(), work.data(), n);
        benchmark::DoNotOptimize(y.data());
    }
    per_sample(state, n);
}

void BM_plain_cosine_type4(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = signal(n);
    std::vector<double> y(n), work(8 * static_cast<std::size_t>(n));
    for (auto _ : state) {
        slow::cosine_type4(x.data(), y.data(), work.data(), n);
        benchmark::DoNotOptimize(y.data());
    }
    per_sample(state, n);
}

#if defined(MULTISCALE_HAVE_FFTW)
void BM_fftw_redft11(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    double* in = fftw_alloc_real(n);
    double* out = fftw_alloc_real(n);
    fftw_plan plan = fftw_plan_r2r_1d(n, in, out, FFTW_REDFT11, FFTW_MEASURE);
    const std::vector<double> x = signal(n);
    std::copy(x.begin(), x.end(), in);
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
    per_sample(state, n);
}
#endif

// The cosine packet table to depth 4, and its synthesis: per table entry, n (D + 1) of them.
constexpr int kDepth = 4;

void BM_cospacket_decompose(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = signal(n);
    std::vector<double> table(static_cast<std::size_t>(n) * (kDepth + 1));
    std::vector<double> scratch(13 * static_cast<std::size_t>(n));
    double* w = scratch.data();
    for (auto _ : state) {
        cosine_packets::cospacket_decompose(x.data(), table.data(), w, w + 8 * n, w + 9 * n, w + 10 * n,
                                            w + 11 * n, kDepth, n);
        benchmark::DoNotOptimize(table.data());
    }
    per_sample(state, static_cast<double>(n) * (kDepth + 1));
}

void BM_cospacket_reconstruct(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> table = signal(static_cast<std::size_t>(n) * (kDepth + 1));
    std::vector<double> out(n), scratch(14 * static_cast<std::size_t>(n));
    double* r = scratch.data();
    for (auto _ : state) {
        cosine_packets::cpsynthesis(table.data(), n, kDepth, out.data(), r, r + n, r + 2 * n, r + 3 * n,
                                    r + 4 * n, r + 5 * n, r + 6 * n);
        benchmark::DoNotOptimize(out.data());
    }
    per_sample(state, static_cast<double>(n) * (kDepth + 1));
}

}  // namespace

#if defined(MULTISCALE_HAVE_FFTW)
BENCHMARK(BM_fftw_redft11)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
#endif
BENCHMARK(BM_cosine_type4)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_plain_cosine_type4)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_cospacket_decompose)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_cospacket_reconstruct)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);

BENCHMARK_MAIN();
