// The drivers that split independent work over threads, timed with the thread count the
// environment gives (MULTISCALE_THREADS, default the cores this process may use); run once with
// MULTISCALE_THREADS=1 and once without to read the speed-up. All with 4 taps.

#include <vector>

#include "bench/support.h"
#include "kernels/filters.h"
#include "kernels/parallel.h"
#include "orthogonal/planar.h"
#include "orthogonal/pyramid.h"
#include "packets/packet_table.h"
#include "stationary/translation_invariant.h"

namespace {

struct Taps {
    std::vector<double> h = bench_support::orthonormal_filter(4);
    std::vector<double> g = std::vector<double>(h.size());
    Taps() { kernels::mirrorfilt(h.data(), g.data(), 4); }
};

void annotate(benchmark::State& state, double samples)
{
    bench_support::per_sample(state, samples);
    state.counters["threads"] = kernels::thread_count();
}

// Analysis of a 2^16 x 64 matrix, every column to level 0.
void ortho_matrix(benchmark::State& state)
{
    const int n = 1 << 16, ncols = 64;
    const Taps f;
    const std::vector<double> x =
        bench_support::uniform_signal(static_cast<std::size_t>(n) * ncols);
    std::vector<double> wc(x.size()), scratch(n);
    for (auto _ : state) {
        orthogonal::dpwt(x.data(), n, ncols, 0, 16, f.g.data(), f.h.data(), 4, wc.data(),
                         scratch.data());
        benchmark::DoNotOptimize(wc.data());
    }
    annotate(state, static_cast<double>(x.size()));
}

// Analysis of a 4096 x 4096 image to level 0.
void planar_image(benchmark::State& state)
{
    const int n = 4096;
    const Taps f;
    const std::vector<double> x = bench_support::uniform_signal(static_cast<std::size_t>(n) * n);
    std::vector<double> wc(x.size()), scratch(3 * n);
    for (auto _ : state) {
        orthogonal::dpwt2(x.data(), n, n, 0, 12, f.g.data(), f.h.data(), 4, wc.data(),
                          scratch.data());
        benchmark::DoNotOptimize(wc.data());
    }
    annotate(state, static_cast<double>(x.size()));
}

// The packet table of n samples to depth D.
void time_packet_table(benchmark::State& state, int n, int D)
{
    const Taps f;
    const std::vector<double> x = bench_support::uniform_signal(n);
    std::vector<double> table(static_cast<std::size_t>(n) * (D + 1)), scratch(3 * n);
    for (auto _ : state) {
        packets::wpd(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
        benchmark::DoNotOptimize(table.data());
    }
    annotate(state, static_cast<double>(n) * D);
}

// The packet table of 2^20 samples to depth 8.
void packet_table(benchmark::State& state) { time_packet_table(state, 1 << 20, 8); }

// The packet table of 2^18 samples to full depth, whose deepest levels are thousands of blocks of
// a few values each.
void packet_table_full(benchmark::State& state) { time_packet_table(state, 1 << 18, 18); }

// The synthesis of the table of 2^20 samples to depth 8.
void packet_synthesis(benchmark::State& state)
{
    const int n = 1 << 20, D = 8;
    const Taps f;
    const std::vector<double> x = bench_support::uniform_signal(n);
    std::vector<double> table(static_cast<std::size_t>(n) * (D + 1)), scratch(3 * n), out(n);
    packets::wpd(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
    for (auto _ : state) {
        packets::wpsynthesis(out.data(), n, D, f.g.data(), f.h.data(), 4, table.data(),
                             scratch.data());
        benchmark::DoNotOptimize(out.data());
    }
    annotate(state, static_cast<double>(n) * D);
}

// The translation-invariant table of 2^20 samples, 8 stages.
void stationary_table(benchmark::State& state)
{
    const int n = 1 << 20, D = 8;
    const Taps f;
    const std::vector<double> x = bench_support::uniform_signal(n);
    std::vector<double> table(static_cast<std::size_t>(n) * (D + 1)), scratch(6 * n);
    for (auto _ : state) {
        stationary::tiwt(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
        benchmark::DoNotOptimize(table.data());
    }
    annotate(state, static_cast<double>(n) * D);
}

// The synthesis of that table.
void stationary_synthesis(benchmark::State& state)
{
    const int n = 1 << 20, D = 8;
    const Taps f;
    const std::vector<double> x = bench_support::uniform_signal(n);
    std::vector<double> table(static_cast<std::size_t>(n) * (D + 1)), scratch(6 * n), out(n);
    stationary::tiwt(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
    for (auto _ : state) {
        stationary::tiwtsynthesis(out.data(), n, D, f.g.data(), f.h.data(), 4, table.data(),
                                  scratch.data());
        benchmark::DoNotOptimize(out.data());
    }
    annotate(state, static_cast<double>(n) * D);
}

}  // namespace

BENCHMARK(ortho_matrix)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(planar_image)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(packet_table)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(packet_synthesis)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(stationary_table)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(stationary_synthesis)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(packet_table_full)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
