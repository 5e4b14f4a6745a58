// dpwt and idpwt at full depth beside GSL's periodic Daubechies transform of the same n and m.
// Counters: ns per sample.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support.h"
#include "kernels/filters.h"
#include "orthogonal/pyramid.h"

#if defined(MULTISCALE_HAVE_GSL)
#include <gsl/gsl_errno.h>
#include <gsl/gsl_wavelet.h>
#endif

namespace {

using bench_support::per_sample;
// Times full-depth orthogonal analysis and synthesis, the single filter stages, and, when GSL is
// available, its own transforms on the same chirp. Each benchmark reads its sizes from
// state.range, prepares filters and buffers before the loop so that setup stays out of the timing,
// and hands the sample count to per_sample afterwards. The registrations at the end must list
// arguments in the order the bodies read them.
const auto signal = bench_support::chirp;

void BM_dpwt(benchmark::State& state)
{
    const int J = static_cast<int>(state.range(0));
    const int m = static_cast<int>(state.range(1));
    const int n = 1 << J;
    const std::vector<double> h = bench_support::orthonormal_filter(m);
    std::vector<double> g(m), x = signal(n), wc(n), scratch(n);
    // g must be filled from h before the loop, since dpwt reads both filters; x is left as it is,
    // so each iteration transforms the same input.
    kernels::mirrorfilt(h.data(), g.data(), m);
    for (auto _ : state) {
        orthogonal::dpwt(x.data(), n, 1, 0, J, g.data(), h.data(), m, wc.data(), scratch.data());
        benchmark::DoNotOptimize(wc.data());
    }
    per_sample(state, n);
}

void BM_idpwt(benchmark::State& state)
{
    const int J = static_cast<int>(state.range(0));
    const int m = static_cast<int>(state.range(1));
    const int n = 1 << J;
    const std::vector<double> h = bench_support::orthonormal_filter(m);
    // The chirp itself serves as the coefficient vector, so no forward transform has to run first;
    // x receives the synthesis and is overwritten on each pass.
    std::vector<double> g(m), wc = signal(n), x(n), scratch(n);
    kernels::mirrorfilt(h.data(), g.data(), m);
    for (auto _ : state) {
        orthogonal::idpwt(wc.data(), n, 1, 0, J, g.data(), h.data(), m, x.data(), scratch.data());
        benchmark::DoNotOptimize(x.data());
    }
    per_sample(state, n);
}

// One stage of each filter kernel on n inputs: 0 downlo, 1 downhi, 2 uplo, 3 uphi.
void BM_stage(benchmark::State& state)
{
    using Kernel = void (*)(const double*, int, const double*, int, double*);
    // The order here gives range(0) its meaning, so a reordering must be matched in the
    // registration and in the comment above.
    const Kernel kernels[] = {kernels::downlo, kernels::downhi, kernels::uplo, kernels::uphi};
    const int which = static_cast<int>(state.range(0));
    const int n = 1 << state.range(1);
    const int m = static_cast<int>(state.range(2));
    const std::vector<double> h = bench_support::orthonormal_filter(m), x = signal(n);
    // One buffer of 2n values serves all four kernels, whichever is selected.
    std::vector<double> out(2 * n);
    for (auto _ : state) {
        kernels[which](x.data(), n, h.data(), m, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    per_sample(state, n);
}

// One analysis stage (both channels) and one synthesis stage (both added) of n samples.
void BM_two_channel_stage(benchmark::State& state)
{
    const bool analysis = state.range(0) == 0;
    const int n = 1 << state.range(1);
    const int m = static_cast<int>(state.range(2));
    // Twice n values, because synthesis takes its second input channel at x + n; analysis is given
    // the start of the same array.
    const std::vector<double> h = bench_support::orthonormal_filter(m), x = signal(2 * n);
    std::vector<double> g(m), out(2 * n);
    kernels::mirrorfilt(h.data(), g.data(), m);
    for (auto _ : state) {
        // Analysis puts its two channels side by side in out: with n = 4096 the second begins at
        // index 2048.
        if (analysis)
            kernels::analysis_stage(x.data(), n, h.data(), g.data(), m, out.data(),
                                    out.data() + n / 2);
        else
            kernels::synthesis_stage(x.data(), x.data() + n, n, h.data(), g.data(), m, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    per_sample(state, n);
}

#if defined(MULTISCALE_HAVE_GSL)
void gsl_transform(benchmark::State& state, bool forward)
{
    const int J = static_cast<int>(state.range(0));
    const int m = static_cast<int>(state.range(1));
    const int n = 1 << J;
    // GSL's Daubechies family accepts even tap counts from 4 to 20, so the 4, 8 and 20 used in
    // sizes are all valid.
    gsl_wavelet* w = gsl_wavelet_alloc(gsl_wavelet_daubechies, m);
    gsl_wavelet_workspace* work = gsl_wavelet_workspace_alloc(n);
    const std::vector<double> x = signal(n);
    std::vector<double> data(n);
    for (auto _ : state) {
        // Both vectors hold n values, so the assignment reuses data's storage and adds no
        // allocation to the timed loop.
        data = x;  // GSL works in place; the copy is part of its cost as of ours
        if (forward)
            gsl_wavelet_transform_forward(w, data.data(), 1, n, work);
        else
            gsl_wavelet_transform_inverse(w, data.data(), 1, n, work);
        benchmark::DoNotOptimize(data.data());
    }
    gsl_wavelet_workspace_free(work);
    gsl_wavelet_free(w);
    per_sample(state, n);
}
void BM_gsl_forward(benchmark::State& state) { gsl_transform(state, true); }
void BM_gsl_inverse(benchmark::State& state) { gsl_transform(state, false); }
#endif

void sizes(benchmark::internal::Benchmark* b)
{
    // Pairs go in as {J, m}, giving 18 runs for each transform, from n = 1024 to n = 1048576.
    for (int m : {4, 8, 20})
        for (int J = 10; J <= 20; J += 2) b->Args({J, m});
}

}  // namespace

BENCHMARK(BM_stage)->ArgsProduct({{0, 1, 2, 3}, {12}, {4, 20}});
// Twelve runs: the first argument picks analysis (0) or synthesis (1), the second is log2 of n, so
// 12 and 16 mean 4096 and 65536 samples.
BENCHMARK(BM_two_channel_stage)->ArgsProduct({{0, 1}, {12, 16}, {4, 8, 20}});
BENCHMARK(BM_dpwt)->Apply(sizes);
BENCHMARK(BM_idpwt)->Apply(sizes);
#if defined(MULTISCALE_HAVE_GSL)
BENCHMARK(BM_gsl_forward)->Apply(sizes);
BENCHMARK(BM_gsl_inverse)->Apply(sizes);
#endif

BENCHMARK_MAIN();
