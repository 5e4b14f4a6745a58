// The symmetric transforms split the independent columns of a matrix over threads: every thread
// count must give the bytes of the serial run.

#include <gtest/gtest.h>

#include <vector>

#include "biorthogonal/symmetric.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"

namespace {

using testing_support::kUnwritten;

TEST(SymmetricThreads, MatrixColumnsGiveTheSerialBytes)
{
    const int n = 1 << 15, ncols = 7, J = 15;
    const std::vector<double> x = testing_support::random_signal(n * ncols, 3);
    // The 9/7 pair as the plug-ins take it: centred analysis h, its dual f, and the mirrored
    // filters the stages need.
    const std::vector<double> h = {0.026748757411,  -0.016864118443, -0.078223266529,
                                   0.266864118443,  0.602949018236,  0.266864118443,
                                   -0.078223266529, -0.016864118443, 0.026748757411};
    const std::vector<double> f = {-0.045635881557, -0.028771763114, 0.295635881557, 0.557543526229,
                                   0.295635881557,  -0.028771763114, -0.045635881557};
    std::vector<double> g(f.size()), v(h.size());
    biorthogonal::mirrorsymmfilt(f.data(), g.data(), static_cast<int>(f.size()));
    biorthogonal::mirrorsymmfilt(h.data(), v.data(), static_cast<int>(h.size()));
    const int m_h = static_cast<int>(h.size()), m_d = static_cast<int>(f.size());
    for (int L : {0, 6}) {
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> wc(x.size(), kUnwritten), scratch(n, kUnwritten);
            biorthogonal::dpwt(x.data(), n, ncols, L, J, g.data(), h.data(), m_h, m_d, wc.data(),
                               scratch.data());
            return wc;
        });
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> y(x.size(), kUnwritten), scratch(n, kUnwritten);
            biorthogonal::idpwt(x.data(), n, ncols, L, J, v.data(), f.data(), m_h, m_d, y.data(),
                                scratch.data());
            return y;
        });
    }
}

}  // namespace
