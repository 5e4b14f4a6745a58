// The average pyramid and the linear refinements share their blocks and their details over
// threads: every thread count must give the bytes of the serial run.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "average_pyramid/linear_refine.h"
#include "average_pyramid/pyramid.h"
#include "kernels/average_refine.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"
#include "tests/support/triadic_cases.h"

namespace {

using testing_support::expect_same_bytes_for_every_thread_count;

TEST(AveragePyramidThreads, DriversAndRefinementsGiveTheSerialBytes)
{
    const int J = 12, n = triadic_cases::power3(J);
    const std::vector<double> r = testing_support::random_signal(n, 21);
    std::vector<std::vector<double>> inputs(3);
    for (int i = 0; i < n; ++i) {
        inputs[0].push_back(r[i]);
        inputs[1].push_back(std::ldexp(r[i], 1020));  // sums past the range, formed scaled
        // One triple whose sum leaves the range, in the last of the pieces a level is read in.
        inputs[2].push_back(i >= n - 6 && i < n - 3 ? 0x1.8p1023 : r[i]);
    }
    for (const std::vector<double>& x : inputs) {
        std::vector<double> wc(2 * n), work(2 * n);
        expect_same_bytes_for_every_thread_count([&] {
            std::fill(wc.begin(), wc.end(), 0.0);
            average_pyramid::fwtave(x.data(), 1, 2, wc.data(), n, J, work.data());
            return wc;
        });
        expect_same_bytes_for_every_thread_count([&] {
            std::vector<double> back(n);
            average_pyramid::iwtave(wc.data(), 1, 2, back.data(), n, J, work.data());
            return back;
        });
        for (auto refine : {kernels::AveRefineSeq, average_pyramid::LMIRefineSeq})
            expect_same_bytes_for_every_thread_count([&] {
                std::vector<double> f(3 * n);
                refine(x.data(), f.data(), n, 2);
                return f;
            });
    }
}

}  // namespace
