// The DCT-IV kernel and the cosine packet drivers beside FFTW's REDFT11 of the same length, in one
// run. The plain form (the DCT-IV as written with the textbook FFT loops) is timed too, so the
// gain of the vector butterflies shows next to the distance to FFTW.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "bench/support.h"
#include "cosine_packets/local_cosine.h"
#include "host/inprocess_host.h"
#include "kernels/arrays.h"
#include "kernels/dct4.h"
#include "tests/kernels/slow_fourier.h"

#if defined(MULTISCALE_HAVE_FFTW)
#include <fftw3.h>
#endif
#if defined(MULTISCALE_HAVE_FFTW_THREADS)
#include "bench/fftw_threads.h"
#endif

namespace {

using bench_support::per_sample;
const auto signal = bench_support::uniform_signal;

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

// The same with its tables made once beforehand, as an FFTW plan is.
void BM_prepared_cosine_type4(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = signal(n);
    std::vector<double> y(n), work(4 * static_cast<std::size_t>(n));
    std::vector<double> tables(kernels::cosine_type4_table_size(n));
    kernels::cosine_type4_tables(n, tables.data());
    for (auto _ : state) {
        kernels::cosine_type4(x.data(), y.data(), work.data(), tables.data(), n);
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

// The cosine_type4 plug-in called through our in-process host, as a caller pays for it: argument
// read, result and work area made.
void BM_plugin_cosine_type4(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    host::set_plugin_dir(MULTISCALE_PLUGIN_DIR);
    const host::Array x = host::Array::column(signal(n));
    for (auto _ : state) {
        host::Array y = host::call("cosine_type4", {x});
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
    // REDFT11 gives 2 sum x cos(..): the orthonormal transform is that times sqrt(1 / (2n)).
    const double scale = std::sqrt(0.5 / n);
    for (auto _ : state) {
        fftw_execute(plan);
        for (int i = 0; i < n; ++i) out[i] *= scale;
        benchmark::DoNotOptimize(out);
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
    per_sample(state, n);
}
#endif

#if defined(MULTISCALE_HAVE_FFTW_THREADS)
// The same on as many threads as ours use (MULTISCALE_THREADS).
void BM_fftw_threads_redft11(benchmark::State& state)
{
    bench_support::on_fftw_threads(state, BM_fftw_redft11);
}
BENCHMARK(BM_fftw_threads_redft11)->RangeMultiplier(2)->Range(1 << 8, 1 << 22);
#endif

// The cosine packet table to depth 4, and its synthesis: per table entry, n (D + 1) of them.
constexpr int kDepth = 4;

void BM_cospacket_decompose(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = signal(n);
    std::vector<double> table(static_cast<std::size_t>(n) * (kDepth + 1));
    std::vector<double> scratch(9 * static_cast<std::size_t>(n));
    double* w = scratch.data();
    for (auto _ : state) {
        cosine_packets::cospacket_decompose(x.data(), table.data(), w, w + 8 * n, w + 8 * n + n / 2,
                                            kDepth, n);
        benchmark::DoNotOptimize(table.data());
    }
    per_sample(state, static_cast<double>(n) * (kDepth + 1));
}

void BM_cospacket_reconstruct(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> table = signal(static_cast<std::size_t>(n) * (kDepth + 1));
    std::vector<double> out(n), scratch(11 * static_cast<std::size_t>(n));
    double* r = scratch.data();
    for (auto _ : state) {
        cosine_packets::cpsynthesis(table.data(), n, kDepth, out.data(), r + 10 * n,
                                    r + 10 * n + n / 2, r + 8 * n, r + 9 * n, r);
        benchmark::DoNotOptimize(out.data());
    }
    per_sample(state, static_cast<double>(n) * (kDepth + 1));
}

#if defined(MULTISCALE_HAVE_FFTW)
// The peer of the cosine packet table: the same blocks folded (and in the synthesis unfolded)
// by the same routines with the same bell, each level's blocks transformed by one batched FFTW
// REDFT11 plan and scaled to the orthonormal DCT-IV.
struct PacketPeer {
    int n, h;
    std::vector<double> bp, bm;
    double* folded;
    double* out;
    std::vector<fftw_plan> plans;  // one per level

    explicit PacketPeer(int length) : n(length), h(length >> (kDepth + 1)), bp(h), bm(h)
    {
        for (int k = 0; k < h; ++k) {
            const double a = 0.25 * M_PI * (1.0 + (k + 0.5) / h);
            bp[k] = std::sin(a);
            bm[k] = std::cos(a);
        }
        folded = fftw_alloc_real(n);
        out = fftw_alloc_real(n);
        for (int d = 0; d <= kDepth; ++d) {
            const int L = n >> d, blocks = 1 << d;
            plans.push_back(
                fftw_plan_many_r2r(1, &L, blocks, folded, nullptr, 1, L, out, nullptr, 1, L,
                                   std::vector<fftw_r2r_kind>{FFTW_REDFT11}.data(), FFTW_MEASURE));
        }
    }
    ~PacketPeer()
    {
        for (fftw_plan p : plans) fftw_destroy_plan(p);
        fftw_free(folded);
        fftw_free(out);
    }
    PacketPeer(const PacketPeer&) = delete;
    PacketPeer& operator=(const PacketPeer&) = delete;

    // Level d of x into column (n values).
    void analyse(const double* x, int d, double* column) const
    {
        const int L = n >> d, blocks = 1 << d;
        for (int b = 0; b < blocks; ++b)
            cosine_packets::fold_block(x, n, b, L, h, bp.data(), bm.data(),
                                       folded + static_cast<std::size_t>(b) * L);
        fftw_execute(plans[static_cast<std::size_t>(d)]);
        const double scale = std::sqrt(2.0 / L);
        for (int i = 0; i < n; ++i) column[i] = scale * out[i];
    }

    // Column d of the table transformed back, unfolded and added into acc (n values).
    void synthesise(const double* column, int d, double* acc)
    {
        const int L = n >> d;
        std::copy(column, column + n, folded);
        fftw_execute(plans[static_cast<std::size_t>(d)]);
        const double scale = std::sqrt(2.0 / L);
        for (int i = 0; i < n; ++i) out[i] *= scale;
        cosine_packets::unfolded_level(out, n, L, h, bp.data(), bm.data(), 0, n, folded);
        kernels::copyadd(folded, acc, n);
    }
};

void BM_fftw_cospacket_decompose(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> x = signal(n);
    std::vector<double> table(static_cast<std::size_t>(n) * (kDepth + 1));
    PacketPeer peer(n);
    for (auto _ : state) {
        for (int d = 0; d <= kDepth; ++d)
            peer.analyse(x.data(), d, table.data() + static_cast<std::size_t>(d) * n);
        benchmark::DoNotOptimize(table.data());
    }
    per_sample(state, static_cast<double>(n) * (kDepth + 1));
}

void BM_fftw_cospacket_reconstruct(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> table = signal(static_cast<std::size_t>(n) * (kDepth + 1));
    std::vector<double> acc(n);
    PacketPeer peer(n);
    for (auto _ : state) {
        std::fill(acc.begin(), acc.end(), 0.0);
        for (int d = 0; d <= kDepth; ++d)
            peer.synthesise(table.data() + static_cast<std::size_t>(d) * n, d, acc.data());
        benchmark::DoNotOptimize(acc.data());
    }
    per_sample(state, static_cast<double>(n) * (kDepth + 1));
}
#endif

}  // namespace

#if defined(MULTISCALE_HAVE_FFTW)
BENCHMARK(BM_fftw_cospacket_decompose)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_fftw_cospacket_reconstruct)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_fftw_redft11)->RangeMultiplier(2)->Range(1 << 8, 1 << 22);
#endif
BENCHMARK(BM_cosine_type4)->RangeMultiplier(2)->Range(1 << 8, 1 << 22);
BENCHMARK(BM_prepared_cosine_type4)->RangeMultiplier(2)->Range(1 << 8, 1 << 22);
BENCHMARK(BM_plugin_cosine_type4)->RangeMultiplier(2)->Range(1 << 8, 1 << 22);
BENCHMARK(BM_plain_cosine_type4)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_cospacket_decompose)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);
BENCHMARK(BM_cospacket_reconstruct)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);

BENCHMARK_MAIN();
