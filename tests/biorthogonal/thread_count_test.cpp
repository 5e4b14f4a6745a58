// The symmetric transforms split the independent columns of a matrix, and the planar ones the
// columns and bands of rows of each pass, over threads: every thread count must give the bytes of
// the serial run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biorthogonal/planar.h"
#include "biorthogonal/symmetric.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"

namespace {

using testing_support::kUnwritten;

// The 9/7 pair as the plug-ins take it: centred analysis h, its dual f, and the mirrored filters
// the stages need.
struct Pair97 {
    std::vector<double> h = {0.026748757411,  -0.016864118443, -0.078223266529,
                             0.266864118443,  0.602949018236,  0.266864118443,
                             -0.078223266529, -0.016864118443, 0.026748757411};
    std::vector<double> f = {-0.045635881557, -0.028771763114, 0.295635881557, 0.557543526229,
                             0.295635881557,  -0.028771763114, -0.045635881557};
    std::vector<double> g = mirrored(f), v = mirrored(h);
    int m_h = static_cast<int>(h.size()), m_d = static_cast<int>(f.size());

    static std::vector<double> mirrored(const std::vector<double>& a)
    {
        std::vector<double> b(a.size());
        biorthogonal::mirrorsymmfilt(a.data(), b.data(), static_cast<int>(a.size()));
        return b;
    }
};

TEST(SymmetricThreads, MatrixColumnsGiveTheSerialBytes)
{
    const int n = 1 << 15, ncols = 7, J = 15;
    const std::vector<double> x = testing_support::random_signal(n * ncols, 3);
    const Pair97 p;
    const std::vector<double>&h = p.h, &f = p.f, &g = p.g, &v = p.v;
    const int m_h = p.m_h, m_d = p.m_d;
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

// Sides from one band of rows to many, each level's passes on as many workers as they earn.
TEST(SymmetricThreads, PlanarPassesGiveTheSerialBytes)
{
    const Pair97 p;
    for (int J : {3, 9, 10}) {
        const int n = 1 << J;
        SCOPED_TRACE("J=" + std::to_string(J));
        const std::vector<double> x = testing_support::random_signal(n * n, J);
        for (int L : {0, J - 3}) {
            testing_support::expect_same_for_every_thread_count([&] {
                std::vector<double> wc(x.size(), kUnwritten);
                std::vector<double> scratch(biorthogonal::dpwt2_scratch(n, n, p.m_h, p.m_d),
                                            kUnwritten);
                biorthogonal::dpwt2(x.data(), n, n, L, J, p.g.data(), p.h.data(), p.m_h, p.m_d,
                                    wc.data(), scratch.data());
                return wc;
            });
            testing_support::expect_same_for_every_thread_count([&] {
                std::vector<double> y(x.size(), kUnwritten);
                std::vector<double> scratch(biorthogonal::idpwt2_scratch(n, n, p.m_h, p.m_d),
                                            kUnwritten);
                biorthogonal::idpwt2(x.data(), n, n, L, J, p.v.data(), p.f.data(), p.m_h, p.m_d,
                                     y.data(), scratch.data());
                return y;
            });
        }
    }
}

}  // namespace
