// What the benchmarks share: the orthonormal filters, test signals and the per-sample counter.
#pragma once

#include <benchmark/benchmark.h>

#include "filters/filter_bank.h"

#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace bench_support {

// The Daubechies filter with m taps of the filter bank: "haar" for m = 2, "daub<m>" otherwise.
inline std::vector<double> orthonormal_filter(int m)
{
    const std::string name = m == 2 ? "haar" : "daub" + std::to_string(m);
    const std::span<const double> taps = filters::orthonormal_filter(name);
    return {taps.begin(), taps.end()};
}

// A chirp with a little sawtooth: smooth, yet every scale carries detail.
inline std::vector<double> chirp(std::size_t n)
{
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = std::sin(0.001 * static_cast<double>(i) * static_cast<double>(i)) +
               0.1 * static_cast<double>(i % 7);
    return x;
}

// n values uniform in [-1, 1), seeded by n.
inline std::vector<double> uniform_signal(std::size_t n)
{
    std::mt19937_64 random(n);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> x(n);
    for (double& v : x) v = uniform(random);
    return x;
}

// Counter "ns_per_sample": seconds per (samples * iterations * 1e-9), that is nanoseconds per
// sample.
inline void per_sample(benchmark::State& state, double samples)
{
    state.counters["ns_per_sample"] =
        benchmark::Counter(1e-9 * samples * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace bench_support
