// The orthogonal drivers split independent columns (and, in two dimensions, tile columns) over
// threads: every thread count must give the bytes of the serial run.

#include <gtest/gtest.h>

#include <vector>

#include "orthogonal/planar.h"
#include "orthogonal/pyramid.h"
#include "tests/support/fixtures.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"

namespace {

using testing_support::expect_same_for_every_thread_count;
using testing_support::FilterPair;
using testing_support::kUnwritten;
using testing_support::random_signal;

// The comparison covers the whole returned array of nine columns, while scratch stays out of it
// and may differ between thread counts.
TEST(OrthogonalThreads, MatrixColumnsGiveTheSerialBytes)
{
    // J must match n, here 2^16 = 65536 rows; nine columns cannot be shared equally by 2, 4 or 8
    // threads.
    const int n = 1 << 16, ncols = 9, J = 16;
    const FilterPair f("daub8");
    const std::vector<double> x = random_signal(n * ncols, 7);
    for (int L : {0, 5}) {
        expect_same_for_every_thread_count([&] {
            // Both buffers are made anew in each run, so an entry that a run skips holds
            // kUnwritten, not a value left by an earlier thread count.
            std::vector<double> wc(x.size(), kUnwritten), scratch(n, kUnwritten);
            orthogonal::dpwt(x.data(), n, ncols, L, J, f.g.data(), f.h.data(), f.m(), wc.data(),
                             scratch.data());
            return wc;
        });
        // idpwt reads the random signal itself, not dpwt's output, so this check does not depend
        // on the one above.
        expect_same_for_every_thread_count([&] {
            // Half a column of scratch is passed here, 32768 values, against the full n for dpwt.
            std::vector<double> y(x.size(), kUnwritten), scratch(n / 2, kUnwritten);
            orthogonal::idpwt(x.data(), n, ncols, L, J, f.g.data(), f.h.data(), f.m(), y.data(),
                              scratch.data());
            return y;
        });
    }
}

TEST(OrthogonalThreads, ImageTilesGiveTheSerialBytes)
{
    const int n = 1024, J = 10;
    const std::vector<double> x = random_signal(n * n, 11);
    for (const char* name : {"haar", "daub6", "daub20"}) {
        const FilterPair f(name);
        for (int L : {0, 4}) {
            expect_same_for_every_thread_count([&] {
                // The scratch size depends on the filter length as well as the sides, so it is
                // asked for again under each filter.
                std::vector<double> wc(x.size(), kUnwritten),
                    scratch(orthogonal::dpwt2_scratch(n, n, f.m()), kUnwritten);
                orthogonal::dpwt2(x.data(), n, n, L, J, f.g.data(), f.h.data(), f.m(), wc.data(),
                                  scratch.data());
                return wc;
            });
            expect_same_for_every_thread_count([&] {
                // idpwt2 has its own size function; dpwt2_scratch does not stand in for it.
                std::vector<double> y(x.size(), kUnwritten),
                    scratch(orthogonal::idpwt2_scratch(n, n, f.m()), kUnwritten);
                orthogonal::idpwt2(x.data(), n, n, L, J, f.g.data(), f.h.data(), f.m(), y.data(),
                                   scratch.data());
                return y;
            });
        }
    }
}

}  // namespace
