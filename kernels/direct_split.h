// Declared here: split_block_in_place, split_block_shifted (direct_split.cpp); splits_directly and
// split_block, defined here.
//
// What the table analyses that split large blocks in one pass share (packets/wpd.cpp,
// stationary/tiwt.cpp): a vectorised split of one block straight into its two children, read
// in place or shifted by one sample.
#pragma once

#include "kernels/lanes.h"  // kInterleave

namespace kernels {

// Whether the blocks of a level of a table, `blocks` of b values each, are split by split_block,
// whose vector loop then covers most outputs: short filters at every level of large blocks, up to 8
// taps at levels 0 .. 2. Longer filters and smaller blocks take the segment and lane stages,
// faster there. Written with b / 16 so that no tap count m >= 0 wraps.
constexpr bool splits_directly(int blocks, int b, int m)
{
    return b >= 16 && m <= b / 16 && (m <= 4 || (m <= 8 && blocks < kInterleave));
}

// Outputs first .. last-1 of the two children of block x of b values (b even), x read shifted
// right by `shift` (0 or 1) samples: with s = shift,
//   lo[i] = sum_j lpf[j] x[(2i + j - s) mod b],  hi[i] = sum_j hpf[j] x[(2i + 1 - j - s) mod b],
// each summed from 0.0 over j in increasing order, as downlo and downhi (and their lane forms
// with a shift) do, so every output is bit-identical to theirs whatever the range. Defined by
// split_block_in_place (shift 0) and split_block_shifted (shift 1) of direct_split.cpp.
void split_block_in_place(const double* x, int b, const double* hpf, const double* lpf, int m,
                          int first, int last, double* lo, double* hi);
void split_block_shifted(const double* x, int b, const double* hpf, const double* lpf, int m,
                         int first, int last, double* lo, double* hi);
template <int shift>
void split_block(const double* x, int b, const double* hpf, const double* lpf, int m, int first,
                 int last, double* lo, double* hi)
{
    static_assert(shift == 0 || shift == 1, "a block is read in place or shifted by one");
    if constexpr (shift == 0)
        split_block_in_place(x, b, hpf, lpf, m, first, last, lo, hi);
    else
        split_block_shifted(x, b, hpf, lpf, m, first, last, lo, hi);
}

}  // namespace kernels
