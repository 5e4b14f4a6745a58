// FFTW on as many threads as ours use (MULTISCALE_THREADS), for the benchmarks that time FFTW's
// threads beside ours. Needs FFTW's threads library (MULTISCALE_HAVE_FFTW_THREADS).
#pragma once

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include "kernels/parallel.h"

namespace bench_support {

// bench(state) with FFTW's plans made for kernels::thread_count() threads, then one again.
template <class Bench>
void on_fftw_threads(benchmark::State& state, const Bench& bench)
{
    static const bool ready = fftw_init_threads() != 0;
    if (!ready) {
        state.SkipWithError("fftw_init_threads failed");
        return;
    }
    fftw_plan_with_nthreads(kernels::thread_count());
    bench(state);
    fftw_plan_with_nthreads(1);
}

}  // namespace bench_support
