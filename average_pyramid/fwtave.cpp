#include "average_pyramid/pyramid.h"

#include <cmath>

#include "kernels/average_refine.h"
#include "kernels/refine_sequence.h"
#include "kernels/triadic_forward.h"

namespace average_pyramid {

void fwtave(const double* x, int L, int degree, double* wc, int n, int J, double* work)
{
    // Level j-1 holds the means of the triples of level j.
    kernels::triadic_forward<kernels::AveRefineSeq>(
        x, L, degree, wc, n, J,
        [](int, const double* cur, int size, double* avg) {
            kernels::in_ranges(size / 3, 3 * kernels::kElementWork, [&](int begin, int end) {
                for (int b = begin; b < end; ++b)
                    avg[b] = ((cur[3 * b] + cur[3 * b + 1]) + cur[3 * b + 2]) / 3;
            });
            // Sums past the range from finite values: the same sums on a quarter of the values,
            // the same roundings on a wider exponent range. Below 2^1022 no sum leaves it.
            if (kernels::all_below(cur, size, 0x1p1022)) return;
            for (int b = 0; b < size / 3; ++b) {
                const double* t = cur + 3 * b;
                if (!std::isfinite(avg[b]) && std::isfinite(t[0]) && std::isfinite(t[1]) &&
                    std::isfinite(t[2]))
                    avg[b] = ((t[0] / 4 + t[1] / 4) + t[2] / 4) / 3 * 4;
            }
        },
        work);
}

}  // namespace average_pyramid
