// dpwt2 and idpwt2 at full depth beside GSL's periodic Daubechies 2-D transforms of the same
// n x n image and m taps (its standard form, rows then columns in full, and its non-standard
// form, which alternates as ours does). Counters: ns per sample (per pixel).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support.h"
#include "kernels/filters.h"
#include "orthogonal/planar.h"

#if defined(MULTISCALE_HAVE_GSL)
#include <gsl/gsl_wavelet.h>
#include <gsl/gsl_wavelet2d.h>
#endif

namespace {

using bench_support::per_sample;

std::vector<double> image(int n)
{
    std::vector<double> x(n * n);
    for (int i = 0; i < n * n; ++i)
        x[i] = std::sin(0.001 * (i % 4099) * (i % 4099)) + 0.1 * (i % 7);
    return x;
}

void planar(benchmark::State& state, bool forward)
{
    const int J = static_cast<int>(state.range(0));
    const int m = static_cast<int>(state.range(1));
    const int n = 1 << J;
    const std::vector<double> h = bench_support::orthonormal_filter(m);
    std::vector<double> g(m), x = image(n), out(n * n);
    std::vector<double> scratch(forward ? orthogonal::dpwt2_scratch(n, n, m)
                                        : orthogonal::idpwt2_scratch(n, n, m));
    kernels::mirrorfilt(h.data(), g.data(), m);
    for (auto _ : state) {
        if (forward)
            orthogonal::dpwt2(x.data(), n, n, 0, J, g.data(), h.data(), m, out.data(),
                              scratch.data());
        else
            orthogonal::idpwt2(x.data(), n, n, 0, J, g.data(), h.data(), m, out.data(),
                               scratch.data());
        benchmark::DoNotOptimize(out.data());
    }
    per_sample(state, n * n);
}
void BM_dpwt2(benchmark::State& state) { planar(state, true); }
void BM_idpwt2(benchmark::State& state) { planar(state, false); }

#if defined(MULTISCALE_HAVE_GSL)
// GSL transforms in place; an orthogonal transform keeps repeated passes bounded, so the image
// is not reset between iterations.
void gsl_planar(benchmark::State& state, bool forward, bool standard)
{
    const int J = static_cast<int>(state.range(0));
    const int m = static_cast<int>(state.range(1));
    const int n = 1 << J;
    gsl_wavelet* w = gsl_wavelet_alloc(gsl_wavelet_daubechies, m);
    gsl_wavelet_workspace* work = gsl_wavelet_workspace_alloc(n);
    std::vector<double> data = image(n);
    for (auto _ : state) {
        if (standard && forward)
            gsl_wavelet2d_transform_forward(w, data.data(), n, n, n, work);
        else if (standard)
            gsl_wavelet2d_transform_inverse(w, data.data(), n, n, n, work);
        else if (forward)
            gsl_wavelet2d_nstransform_forward(w, data.data(), n, n, n, work);
        else
            gsl_wavelet2d_nstransform_inverse(w, data.data(), n, n, n, work);
        benchmark::DoNotOptimize(data.data());
    }
    gsl_wavelet_workspace_free(work);
    gsl_wavelet_free(w);
    per_sample(state, n * n);
}
void BM_gsl2d_forward(benchmark::State& state) { gsl_planar(state, true, true); }
void BM_gsl2d_inverse(benchmark::State& state) { gsl_planar(state, false, true); }
void BM_gsl2d_ns_forward(benchmark::State& state) { gsl_planar(state, true, false); }
void BM_gsl2d_ns_inverse(benchmark::State& state) { gsl_planar(state, false, false); }
#endif

void sizes_up_to(benchmark::internal::Benchmark* b, int last)
{
    for (int m : {4, 8, 20})
        for (int J = 8; J <= last; ++J) b->Args({J, m});
    b->Unit(benchmark::kMillisecond);
}
// Ours up to 8192^2, where the image and its coefficients leave every cache; GSL up to 2048^2.
void sizes(benchmark::internal::Benchmark* b) { sizes_up_to(b, 13); }
void peer_sizes(benchmark::internal::Benchmark* b) { sizes_up_to(b, 11); }

}  // namespace

BENCHMARK(BM_dpwt2)->Apply(sizes);
BENCHMARK(BM_idpwt2)->Apply(sizes);
#if defined(MULTISCALE_HAVE_GSL)
BENCHMARK(BM_gsl2d_forward)->Apply(peer_sizes);
BENCHMARK(BM_gsl2d_inverse)->Apply(peer_sizes);
BENCHMARK(BM_gsl2d_ns_forward)->Apply(peer_sizes);
BENCHMARK(BM_gsl2d_ns_inverse)->Apply(peer_sizes);
#endif

BENCHMARK_MAIN();
