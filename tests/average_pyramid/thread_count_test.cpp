// The average pyramid and the linear refinements share their blocks and their details over
// threads: every thread count must give the bytes of the serial run.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "average_pyramid/linear_refine.h"
#include "average_pyramid/pyramid.h"
#include "kernels/average_refine.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"
#include "tests/support/triadic_cases.h"

namespace {

// Each value as its two 32-bit halves, so that outputs holding NaN compare by their bytes.
std::vector<double> bytes(const std::vector<double>& v)
{
    std::vector<double> halves;
    for (double x : v) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        halves.push_back(static_cast<double>(b >> 32));
        halves.push_back(static_cast<double>(b & 0xffffffffu));
    }
    return halves;
}

// expect_same_for_every_thread_count on the bytes of run's values.
template <class Run>
void expect_same_bytes(const Run& run)
{
    testing_support::expect_same_for_every_thread_count([&] { return bytes(run()); });
}

TEST(AveragePyramidThreads, DriversAndRefinementsGiveTheSerialBytes)
{
    const int J = 12, n = triadic_cases::power3(J);
    const std::vector<double> r = testing_support::random_signal(n, 21);
    std::vector<std::vector<double>> inputs(2);
    for (int i = 0; i < n; ++i) {
        inputs[0].push_back(r[i]);
        inputs[1].push_back(std::ldexp(r[i], 1020));  // sums past the range, formed scaled
    }
    for (const std::vector<double>& x : inputs) {
        std::vector<double> wc(2 * n), work(2 * n);
        expect_same_bytes([&] {
            std::fill(wc.begin(), wc.end(), 0.0);
            average_pyramid::fwtave(x.data(), 1, 2, wc.data(), n, J, work.data());
            return wc;
        });
        expect_same_bytes([&] {
            std::vector<double> back(n);
            average_pyramid::iwtave(wc.data(), 1, 2, back.data(), n, J, work.data());
            return back;
        });
        for (auto refine : {kernels::AveRefineSeq, average_pyramid::LMIRefineSeq})
            expect_same_bytes([&] {
                std::vector<double> f(3 * n);
                refine(x.data(), f.data(), n, 2);
                return f;
            });
    }
}

}  // namespace
