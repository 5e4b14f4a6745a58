// Declared here: cospacket_decompose, fold_block (analysis.cpp); cpsynthesis, unfolded_level
// (synthesis.cpp). The gateways are cospacket_decompose.cpp and cospacket_reconstruct.cpp.
//
// Cosine packet (local cosine) tables: the analysis that folds every block of every level with
// its neighbours by one sine bell and takes its DCT-IV, and the synthesis that undoes it column by
// column. Plain routines on caller-provided arrays: nothing is checked. The blocks of a level are
// independent and large calls share them out over threads (kernels/parallel.h); those calls
// allocate the work arrays of the extra threads, every thread count gives the same bytes.
#pragma once

#include <cstddef>

namespace cosine_packets {

// The scratch of cospacket_decompose and cpsynthesis for n samples and depth D: the work array
// (8n doubles, the DCT-IV's), the synthesis' level and accumulator (n each), and each half of the
// bell (none for D < 0).
constexpr std::size_t cospacket_work(int n) { return 8 * static_cast<std::size_t>(n); }
constexpr std::size_t cpsynthesis_levels(int n) { return 2 * static_cast<std::size_t>(n); }
constexpr std::size_t bell_half(int n, int D)
{
    return D < 0 ? 0 : static_cast<std::size_t>(n >> D) / 2;
}

// The n x (D + 1) table of x (n doubles, column-major): column d holds the DCT-IVs of the 2^d
// folded blocks of length n / 2^d in time order. The bell has half-length (n / 2^D) / 2; with
// half-length 0 nothing is folded, and levels whose blocks are empty (2^d > n) are left as they
// are. Scratch: work cospacket_work(n), bm and bp bell_half(n, D) doubles each. D = -1 writes
// nothing.
void cospacket_decompose(const double* x, double* table, double* work, double* bm, double* bp,
                         int D, int n);

// Block b of the level of block_length-long blocks of x (n doubles), folded across both ends
// into dst (block_length doubles, overlapping nothing): for k < half_bell, j = block_length-1-k,
// dst[k] = bp[k] x[P+k] + bm[k] x[P-1-k] and dst[j] = bp[k] x[P+j] - bm[k] x[P+block_length+k],
// P the block's start. At the two ends of the signal the neighbour is virtual, so the end samples
// come back as they are up to rounding: ((1 - bp[k]) x[k]) / bm[k] before the start and
// ((-x[n-1-k]) (1 - bp[k])) / bm[k] beyond the end, 0 where bm[k] is 0 (bp[k] rounded to 1).
// half_bell <= block_length/2; the other samples are copied.
void fold_block(const double* x, int n, int b, int block_length, int half_bell, const double* bp,
                const double* bm, double* dst);

// out (n doubles) = the sum over d of the inverse of column d of the n x (D + 1) table, D <= log2
// n, with the bell of the analysis for the same n and D, each column's inversion added in the order
// d = D, D-1, .., 0. Scratch: work cospacket_work(n), level and acc n doubles each (together
// cpsynthesis_levels(n)), bm and bp bell_half(n, D) each. D < 0 gives zeros.
void cpsynthesis(const double* table, int n, int D, double* out, double* bm, double* bp,
                 double* level, double* acc, double* work);

// acc[k] (lo <= k < hi) = the value at k of one level unfolded, y (n doubles) holding the inverse
// DCT-IVs of its blocks of block_length: inside a block y as it is; across an interior fold point
// P, for i < half_bell, bp[i] y[P+i] - bm[i] y[P-1-i] at P + i and bp[i] y[P-1-i] + bm[i] y[P+i]
// at P - 1 - i; at the two ends of the signal, where nothing was folded, bp[i] y[i] divided by
// bp[i] again (((1 - bp) v) / bp + v), and the same at n - 1 - i. Each value is formed as the
// sum of its parts from zero, in the order an accumulator of the level would receive them.
void unfolded_level(const double* y, int n, int block_length, int half_bell, const double* bp,
                    const double* bm, int lo, int hi, double* acc);

}  // namespace cosine_packets
