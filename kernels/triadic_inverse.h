// The inverse triadic pyramid over a sequence refinement: both pyramid families rebuild a signal
// the same way and differ only in the refinement that predicts each level from the one below.
#pragma once

#include <cmath>

#include "kernels/refine_sequence.h"

namespace kernels {

// x[0 .. n-1], n = 3^J, from wc in the triadic pyramid layout (coarse part at 0 .. 3^L - 1,
// details of level j at 3^j .. 2*3^j - 1; nothing else is read), 1 <= L <= J: the coarse part
// divided by 3^((J-L)/2), then for j = L+1 .. J the refinement of level j-1 plus the details
// divided by 3^((J-j)/2). wc and x separate. work: n values, written before they are read. Large
// levels share their values over threads.
template <SequenceRefinement Refine>
void triadic_inverse(const double* wc, int L, int degree, double* x, int n, int J, double* work)
{
    double* pred = work;
    int size = 1;  // 3^L
    for (int k = 0; k < L; ++k) size *= 3;
    const double coarse = std::pow(3.0, 0.5 * (J - L));
    for (int i = 0; i < size; ++i) x[i] = wc[i] / coarse;
    for (int j = L + 1; j <= J; ++j) {
        // The refinement reads x[0 .. size-1] before the loop below overwrites it.
        Refine(x, pred, size, degree);
        size *= 3;
        const double scale = std::pow(3.0, 0.5 * (J - j));
        in_ranges(size, kElementWork, [&](int begin, int end) {
            for (int i = begin; i < end; ++i) x[i] = wc[size + i] / scale + pred[i];
        });
    }
}

}  // namespace kernels
