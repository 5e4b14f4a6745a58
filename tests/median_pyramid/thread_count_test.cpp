// The median pyramid shares its merge passes, its refinement blocks and its details over
// threads: every thread count must give the bytes of the serial run.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kernels/median_refine.h"
#include "median_pyramid/pyramid.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"
#include "tests/support/triadic_cases.h"

namespace {

using testing_support::expect_same_bytes_for_every_thread_count;

TEST(MedianPyramidThreads, DriversAndRefinementGiveTheSerialBytes)
{
    const int J = 12, n = triadic_cases::power3(J);
    const std::vector<double> r = testing_support::random_signal(n, 12);
    std::vector<std::vector<double>> inputs(4);
    for (int i = 0; i < n; ++i) {
        inputs[0].push_back(r[i]);
        inputs[1].push_back(std::round(4 * r[i]));        // ties and flat triples
        inputs[2].push_back(i % 1001 == 0 ? NAN : r[i]);  // the merge steps of TriMergeSort
        inputs[3].push_back(i == n - 5 ? NAN : r[i]);     // one NaN, in the last piece read
    }
    for (const std::vector<double>& x : inputs) {
        std::vector<double> wc(2 * n), work(4 * n);
        expect_same_bytes_for_every_thread_count([&] {
            std::fill(wc.begin(), wc.end(), 0.0);
            median_pyramid::fwtmed(x.data(), 1, 2, wc.data(), n, J, work.data());
            return wc;
        });
        expect_same_bytes_for_every_thread_count([&] {
            std::vector<double> back(n);
            median_pyramid::iwtmed(wc.data(), 1, 2, back.data(), n, J, work.data());
            return back;
        });
        expect_same_bytes_for_every_thread_count([&] {
            std::vector<double> f(3 * n);
            kernels::nonlinear_triadic_predict(x.data(), f.data(), n, 2);
            return f;
        });
    }
}

}  // namespace
