// The forward triadic pyramid over a sequence refinement: both pyramid families split a signal
// the same way and differ only in how a level's values are formed from the level above (block
// medians or block means) and in the refinement that predicts them back.
#pragma once

#include <cmath>

#include "kernels/refine_sequence.h"

namespace kernels {

// wc[0 .. 2n-1] in the triadic pyramid layout from x[0 .. n-1], n = 3^J, 1 <= L <= J: for
// j = J .. L+1 the details 3^((J-j)/2) (v_j - Refine(v_(j-1))) at 3^j .. 2*3^j - 1, then the
// coarse part 3^((J-L)/2) v_L at 0 .. 3^L - 1; other positions are not written. Level J is x;
// coarser(j, v_j, 3^j, v_(j-1)) writes the 3^(j-1) values of the level below. work: 5n/3 values,
// written before they are read. Large levels share their details over threads.
template <SequenceRefinement Refine, class Coarser>
void triadic_forward(const double* x, int L, int degree, double* wc, int n, int J, Coarser coarser,
                     double* work)
{
    double* pred = work;                                    // the prediction of level j, n values
    double* const below[2] = {work + n, work + n + n / 3};  // levels j-1, n/3 values each
    const double* cur = x;                                  // level j
    int size = n;                                           // 3^j
    for (int j = J, k = 0; j > L; --j, size /= 3, k ^= 1) {
        coarser(j, cur, size, below[k]);
        Refine(below[k], pred, size / 3, degree);
        const double scale = std::pow(3.0, 0.5 * (J - j));
        in_ranges(size, kElementWork, [&](int begin, int end) {
            for (int i = begin; i < end; ++i) wc[size + i] = scale * (cur[i] - pred[i]);
        });
        cur = below[k];
    }
    // cur holds the last level formed, or the signal itself when L = J.
    const double scale = std::pow(3.0, 0.5 * (J - L));
    for (int i = 0; i < size; ++i) wc[i] = scale * cur[i];
}

}  // namespace kernels
