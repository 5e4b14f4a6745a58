// The DCT-II/III and DST-II/III through DCT-IVs of half the length (split_*, the plug-ins'
// route below 2^8), the Hartley-based ones (the plug-ins' route from 2^8) and the Hartley
// transform beside FFTW's REDFT10, REDFT01, RODFT10 and
// RODFT01 of the same lengths with their orthonormal scaling, N = 2^8 .. 2^22, all in place, and
// FFTW's REDFT10 and REDFT01 on MULTISCALE_THREADS threads. Our tables are built once, as an
// FFTW plan is made once. The plug-ins cosine_type2/3 and sine_type2/3 are timed too, called
// through our in-process host as a caller pays for them: arguments read, result and scratch
// made, tables taken from the cache. Each row reports ns_per_sample; bench/compare_hartley.py
// prints the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/support.h"
#include "host/inprocess_host.h"
#include "kernels/dct4.h"
#include "kernels/hartley.h"

#if defined(MULTISCALE_HAVE_FFTW)
#include <fftw3.h>
#endif
#if defined(MULTISCALE_HAVE_FFTW_THREADS)
#include "bench/fftw_threads.h"
#endif

namespace {

using bench_support::per_sample;
const auto signal = bench_support::uniform_signal;

// Arrays on 64-byte boundaries, as FFTW's allocator gives them.
struct Aligned {
    double* p;
    explicit Aligned(const std::vector<double>& v)
        : p(static_cast<double*>(std::aligned_alloc(64, (v.size() * 8 + 63) / 64 * 64)))
    {
        std::copy(v.begin(), v.end(), p);
    }
    ~Aligned() { std::free(p); }
    Aligned(const Aligned&) = delete;
    Aligned& operator=(const Aligned&) = delete;
};

template <void (*kernel)(double*, double*, int, double*)>
void BM_ours(benchmark::State& state)
{
    const int m = static_cast<int>(state.range(0)), n = 1 << m;
    Aligned x{signal(n)}, t{std::vector<double>(n)}, q{std::vector<double>(2 * n, 0.0)};
    for (auto _ : state) {
        kernel(x.p, t.p, m, q.p);
        benchmark::DoNotOptimize(x.p);
        benchmark::ClobberMemory();
    }
    per_sample(state, n);
}

void BM_hartley(benchmark::State& state)
{
    const int m = static_cast<int>(state.range(0)), n = 1 << m;
    Aligned x{signal(n)}, q{std::vector<double>(2 * n, 0.0)};
    for (auto _ : state) {
        kernels::hartley(x.p, m, q.p);
        benchmark::DoNotOptimize(x.p);
        benchmark::ClobberMemory();
    }
    per_sample(state, n);
}

void lengths(benchmark::internal::Benchmark* b)
{
    for (int m = 8; m <= 22; ++m) b->Arg(m);
}

BENCHMARK(BM_ours<kernels::dct>)->Name("dct")->Apply(lengths);
BENCHMARK(BM_ours<kernels::idct>)->Name("idct")->Apply(lengths);
BENCHMARK(BM_ours<kernels::dst>)->Name("dst")->Apply(lengths);
BENCHMARK(BM_ours<kernels::idst>)->Name("idst")->Apply(lengths);
BENCHMARK(BM_hartley)->Name("hartley")->Apply(lengths);

// The DCT-II/III and DST-II/III through the DCT-IV (kernels/dct4.h), tables made beforehand.
template <bool inverse, bool sine>
void BM_split(benchmark::State& state)
{
    const int m = static_cast<int>(state.range(0)), n = 1 << m;
    Aligned x{signal(n)}, work{std::vector<double>(3 * n)};
    std::vector<double> tables(kernels::cosine_split_table_size(n));
    kernels::cosine_split_tables(n, tables.data());
    for (auto _ : state) {
        (inverse ? kernels::cosine_type3 : kernels::cosine_type2)(x.p, x.p, work.p, tables.data(),
                                                                  n, sine);
        benchmark::DoNotOptimize(x.p);
        benchmark::ClobberMemory();
    }
    per_sample(state, n);
}

BENCHMARK(BM_split<false, false>)->Name("split_dct")->Apply(lengths);
BENCHMARK(BM_split<true, false>)->Name("split_idct")->Apply(lengths);
BENCHMARK(BM_split<false, true>)->Name("split_dst")->Apply(lengths);
BENCHMARK(BM_split<true, true>)->Name("split_idst")->Apply(lengths);

// One plug-in call per iteration on a column of n values.
void BM_plugin(benchmark::State& state, const char* name)
{
    const int m = static_cast<int>(state.range(0)), n = 1 << m;
    host::set_plugin_dir(MULTISCALE_PLUGIN_DIR);
    const host::Array x = host::Array::column(signal(n));
    for (auto _ : state) {
        host::Array y = host::call(name, {x});
        benchmark::DoNotOptimize(y.data());
    }
    per_sample(state, n);
}

BENCHMARK_CAPTURE(BM_plugin, dct, "cosine_type2")->Name("plugin_dct")->Apply(lengths);
BENCHMARK_CAPTURE(BM_plugin, idct, "cosine_type3")->Name("plugin_idct")->Apply(lengths);
BENCHMARK_CAPTURE(BM_plugin, dst, "sine_type2")->Name("plugin_dst")->Apply(lengths);
BENCHMARK_CAPTURE(BM_plugin, idst, "sine_type3")->Name("plugin_idst")->Apply(lengths);

#if defined(MULTISCALE_HAVE_FFTW)
template <fftw_r2r_kind kind>
void BM_fftw(benchmark::State& state)
{
    const int m = static_cast<int>(state.range(0)), n = 1 << m;
    double* x = fftw_alloc_real(n);
    const fftw_plan plan = fftw_plan_r2r_1d(n, x, x, kind, FFTW_MEASURE);
    const std::vector<double> s = signal(n);
    std::copy(s.begin(), s.end(), x);
    // The orthonormal scaling: FFTW's transforms are 2n times orthonormal ones but for the first
    // output (REDFT10, RODFT01's last input) or the first input (REDFT01), scaled by sqrt 2
    // more. One pass over the values, on the output side for all four.
    const double scale = std::sqrt(0.5 / n), first = scale * std::sqrt(0.5);
    const int special = kind == FFTW_REDFT10 ? 0 : kind == FFTW_RODFT10 ? n - 1 : -1;
    for (auto _ : state) {
        fftw_execute(plan);
        for (int k = 0; k < n; ++k) x[k] *= scale;
        if (special >= 0) x[special] *= first / scale;
        benchmark::DoNotOptimize(x);
        benchmark::ClobberMemory();
    }
    per_sample(state, n);
    fftw_destroy_plan(plan);
    fftw_free(x);
}

#if defined(MULTISCALE_HAVE_FFTW_THREADS)
// The same on as many threads as ours use (MULTISCALE_THREADS).
template <fftw_r2r_kind kind>
void BM_fftw_threads(benchmark::State& state)
{
    bench_support::on_fftw_threads(state, BM_fftw<kind>);
}
BENCHMARK(BM_fftw_threads<FFTW_REDFT10>)->Name("fftw_threads_redft10")->Apply(lengths);
BENCHMARK(BM_fftw_threads<FFTW_REDFT01>)->Name("fftw_threads_redft01")->Apply(lengths);
#endif

// FFTW's DHT with the orthonormal scaling 1/sqrt n, beside hartley.
void BM_fftw_dht(benchmark::State& state)
{
    const int m = static_cast<int>(state.range(0)), n = 1 << m;
    double* x = fftw_alloc_real(n);
    const fftw_plan plan = fftw_plan_r2r_1d(n, x, x, FFTW_DHT, FFTW_MEASURE);
    const std::vector<double> s = signal(n);
    std::copy(s.begin(), s.end(), x);
    const double scale = 1.0 / std::sqrt(static_cast<double>(n));
    for (auto _ : state) {
        fftw_execute(plan);
        for (int k = 0; k < n; ++k) x[k] *= scale;
        benchmark::DoNotOptimize(x);
        benchmark::ClobberMemory();
    }
    per_sample(state, n);
    fftw_destroy_plan(plan);
    fftw_free(x);
}
BENCHMARK(BM_fftw_dht)->Name("fftw_dht")->Apply(lengths);

BENCHMARK(BM_fftw<FFTW_REDFT10>)->Name("fftw_redft10")->Apply(lengths);
BENCHMARK(BM_fftw<FFTW_REDFT01>)->Name("fftw_redft01")->Apply(lengths);
BENCHMARK(BM_fftw<FFTW_RODFT10>)->Name("fftw_rodft10")->Apply(lengths);
BENCHMARK(BM_fftw<FFTW_RODFT01>)->Name("fftw_rodft01")->Apply(lengths);
#endif

}  // namespace

BENCHMARK_MAIN();
