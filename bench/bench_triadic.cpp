// The triadic drivers at n = 3^5 .. 3^13: the median and average pyramids both ways, the three
// refinements, and a full std::sort of the signal as a yardstick for the median pyramid's merge
// passes. Counter ns_per_sample: per signal sample for the pyramids and the sort, per fine value
// for the refinements.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "average_pyramid/linear_refine.h"
#include "average_pyramid/pyramid.h"
#include "bench/support.h"
#include "kernels/average_refine.h"
#include "kernels/median_refine.h"
#include "median_pyramid/pyramid.h"

namespace {

using bench_support::per_sample;
const auto signal = bench_support::uniform_signal;

int power3(int k)
{
    int p = 1;
    while (k-- > 0) p *= 3;
    return p;
}

using Forward = void (*)(const double*, int, int, double*, int, int, double*);
using Inverse = void (*)(const double*, int, int, double*, int, int, double*);

// Signals of n values, different ones side by side, at least 2^16 values in all: calls that
// take each in turn see new data each time, as a user's calls do. Timed on one signal alone,
// std::sort of a few thousand values runs up to five times faster, its branches learnt by the
// processor from the iterations before.
std::vector<double> signals(int n) { return signal(std::max(1, (1 << 16) / n) * n); }

// Forward to L = 1 with degree 2; the scratch is kept between calls, as the gateways' is.
template <Forward forward>
void BM_forward(benchmark::State& state)
{
    const int J = static_cast<int>(state.range(0)), n = power3(J);
    const std::vector<double> x = signals(n);
    std::vector<double> work(4 * n), wc(2 * n);
    std::size_t at = 0;
    for (auto _ : state) {
        forward(x.data() + at, 1, 2, wc.data(), n, J, work.data());
        benchmark::DoNotOptimize(wc.data());
        at = at + 2 * n > x.size() ? 0 : at + n;
    }
    per_sample(state, n);
}

template <Forward forward, Inverse inverse>
void BM_inverse(benchmark::State& state)
{
    const int J = static_cast<int>(state.range(0)), n = power3(J);
    std::vector<double> x = signal(n), wc(2 * n), out(n), work(4 * n);
    forward(x.data(), 1, 2, wc.data(), n, J, work.data());
    for (auto _ : state) {
        inverse(wc.data(), 1, 2, out.data(), n, J, work.data());
        benchmark::DoNotOptimize(out.data());
    }
    per_sample(state, n);
}

using Refinement = void (*)(const double*, double*, int, int);

template <Refinement refine>
void BM_refine(benchmark::State& state)
{
    const int n = power3(static_cast<int>(state.range(0)) - 1);
    const std::vector<double> s = signal(n);
    std::vector<double> f(3 * n);
    for (auto _ : state) {
        refine(s.data(), f.data(), n, 2);
        benchmark::DoNotOptimize(f.data());
    }
    per_sample(state, 3 * n);
}

void BM_std_sort(benchmark::State& state)
{
    const int n = power3(static_cast<int>(state.range(0)));
    const std::vector<double> x = signals(n);
    std::vector<double> work(n);
    std::size_t at = 0;
    for (auto _ : state) {
        std::copy(x.begin() + at, x.begin() + at + n, work.begin());
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
        at = at + 2 * n > x.size() ? 0 : at + n;
    }
    per_sample(state, n);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->DenseRange(5, 13, 1)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_forward<median_pyramid::fwtmed>)->Name("fwtmed")->Apply(Sizes);
BENCHMARK(BM_forward<average_pyramid::fwtave>)->Name("fwtave")->Apply(Sizes);
BENCHMARK(BM_std_sort)->Name("std_sort")->Apply(Sizes);
BENCHMARK(BM_inverse<median_pyramid::fwtmed, median_pyramid::iwtmed>)->Name("iwtmed")->Apply(Sizes);
BENCHMARK(BM_inverse<average_pyramid::fwtave, average_pyramid::iwtave>)
    ->Name("iwtave")
    ->Apply(Sizes);
BENCHMARK(BM_refine<kernels::nonlinear_triadic_predict>)
    ->Name("nonlinear_triadic_predict")
    ->Apply(Sizes);
BENCHMARK(BM_refine<kernels::AveRefineSeq>)->Name("AveRefineSeq")->Apply(Sizes);
BENCHMARK(BM_refine<average_pyramid::LMIRefineSeq>)->Name("LMIRefineSeq")->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
