// The symmetric biorthogonal drivers at full depth for n = 2^10 .. 2^20 with the 5/3 and 9/7
// pairs, and the planar drivers of n x n images, n = 512 .. 4096, with the 9/7 pair (beside
// PyWavelets' wavedec2/waverec2 with bior4.4: compare_planar_symmetric.py). Counters: ns per
// sample (per pixel).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support.h"
#include "biorthogonal/planar.h"
#include "biorthogonal/symmetric.h"

namespace {

using bench_support::per_sample;
const auto signal = bench_support::chirp;

// Both pairs are symmetric with odd lengths. The 5/3 filters sum to 1 and 2, the 9/7 filters to
// sqrt 2 each, so the product of the sums is 2 either way.
const std::vector<double> kH53 = {-0.125, 0.25, 0.75, 0.25, -0.125};
const std::vector<double> kF53 = {0.5, 1, 0.5};
const std::vector<double> kH97 = {0.03782845550726404,  -0.023849465019556843, -0.11062440441843718,
                                  0.37740285561283066,  0.8526986790088938,    0.37740285561283066,
                                  -0.11062440441843718, -0.023849465019556843, 0.03782845550726404};
const std::vector<double> kF97 = {
    -0.06453888262924322, -0.040689417609763405, 0.41809227322294773, 0.7884856164052128,
    0.41809227322294773,  -0.040689417609763405, -0.06453888262924322};

// range(0) = J, range(1) = analysis filter length (5 or 9).
void symmetric(benchmark::State& state, bool forward)
{
    const int J = static_cast<int>(state.range(0));
    const int n = 1 << J;
    // Any second argument other than 9 selects the 5/3 pair.
    const bool long_pair = state.range(1) == 9;
    const std::vector<double>& h = long_pair ? kH97 : kH53;
    const std::vector<double>& f = long_pair ? kF97 : kF53;
    const int m_h = static_cast<int>(h.size()), m_d = static_cast<int>(f.size());
    // The mirrored filter is as long as the one it is made from: with the 9/7 pair, 7 taps forward
    // and 9 inverse.
    std::vector<double> mirrored(forward ? m_d : m_h), x = signal(n), out(n), scratch(n);
    // Each direction pairs its own low-pass filter with the mirror of the other side's: analysis
    // uses h and mirrored f, synthesis f and mirrored h. Made before the loop, the mirror is not
    // timed.
    if (forward)
        biorthogonal::mirrorsymmfilt(f.data(), mirrored.data(), m_d);
    else
        biorthogonal::mirrorsymmfilt(h.data(), mirrored.data(), m_h);
    // The transform writes to out and leaves x as input, so each iteration repeats the same work.
    // The inverse reads the plain chirp as its coefficients, since only time is measured here.
    for (auto _ : state) {
        if (forward)
            biorthogonal::dpwt(x.data(), n, 1, 0, J, mirrored.data(), h.data(), m_h, m_d,
                               out.data(), scratch.data());
        else
            biorthogonal::idpwt(x.data(), n, 1, 0, J, mirrored.data(), f.data(), m_h, m_d,
                                out.data(), scratch.data());
        benchmark::DoNotOptimize(out.data());
    }
    per_sample(state, n);
}
void BM_symmetric_dpwt(benchmark::State& state) { symmetric(state, true); }
void BM_symmetric_idpwt(benchmark::State& state) { symmetric(state, false); }

// range(0) = J; the 9/7 pair, full depth.
void planar_symmetric(benchmark::State& state, bool forward)
{
    const int J = static_cast<int>(state.range(0));
    const int n = 1 << J;
    const int m_h = static_cast<int>(kH97.size()), m_d = static_cast<int>(kF97.size());
    // At J = 12 the image has 4096 * 4096 = 16777216 values, 128 MiB for each such array.
    std::vector<double> mirrored(forward ? m_d : m_h), out(static_cast<std::size_t>(n) * n);
    std::vector<double> x(out.size()), scratch(biorthogonal::dpwt2_scratch(n, n, m_h, m_d));
    // A chirp that restarts every 4099 samples plus a small sawtooth of period 7. As 4099 divides
    // no power of two, the pattern shifts from row to row; for n = 4096 each row starts 3 samples
    // earlier in the chirp.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.001 * static_cast<double>((i % 4099) * (i % 4099))) + 0.1 * (i % 7);
    if (forward)
        biorthogonal::mirrorsymmfilt(kF97.data(), mirrored.data(), m_d);
    else
        biorthogonal::mirrorsymmfilt(kH97.data(), mirrored.data(), m_h);
    // As in the 1-D case, the image is only read and the direction stays fixed for the whole run.
    for (auto _ : state) {
        if (forward)
            biorthogonal::dpwt2(x.data(), n, n, 0, J, mirrored.data(), kH97.data(), m_h, m_d,
                                out.data(), scratch.data());
        else
            biorthogonal::idpwt2(x.data(), n, n, 0, J, mirrored.data(), kF97.data(), m_h, m_d,
                                 out.data(), scratch.data());
        benchmark::DoNotOptimize(out.data());
    }
    // The count is all n * n pixels, so the figures compare directly across image sizes.
    per_sample(state, static_cast<double>(n) * n);
}
void BM_planar_symmetric_dpwt2(benchmark::State& state) { planar_symmetric(state, true); }
void BM_planar_symmetric_idpwt2(benchmark::State& state) { planar_symmetric(state, false); }

}  // namespace

// The range is in exponents with step 1, giving n = 512, 1024, 2048 and 4096.
BENCHMARK(BM_planar_symmetric_dpwt2)->DenseRange(9, 12);
BENCHMARK(BM_planar_symmetric_idpwt2)->DenseRange(9, 12);
// The product of the two lists gives 6 * 2 = 12 runs, J first and the analysis length second, the
// order in which symmetric reads them.
BENCHMARK(BM_symmetric_dpwt)->ArgsProduct({{10, 12, 14, 16, 18, 20}, {5, 9}});
BENCHMARK(BM_symmetric_idpwt)->ArgsProduct({{10, 12, 14, 16, 18, 20}, {5, 9}});

BENCHMARK_MAIN();
