// Cosine packet (local cosine) tables: the analysis that folds every block of every level with
// its neighbours by one sine bell and takes its DCT-IV, and the synthesis that undoes it column by
// column. Plain routines on caller-provided arrays: nothing is allocated or checked.
#pragma once

namespace cosine_packets {

// Sides of the signal for edgefold and edgeunfold.
constexpr int start_side = 1;
constexpr int end_side = 2;

// The n x (D + 1) table of x (n doubles, column-major): column d holds the DCT-IVs of the 2^d
// folded blocks of length n / 2^d in time order. The bell has half-length (n / 2^D) / 2; with
// half-length 0 nothing is folded, and levels whose blocks are empty (2^d > n) are left as they
// are. Scratch: work 8n, bm, bp, edge and block n doubles each. D = -1 writes nothing.
void cospacket_decompose(const double* x, double* table, double* work, double* bm, double* bp,
                         double* edge, double* block, int D, int n);

// The virtual neighbour beyond one end of the signal, for k = 0 .. half_bell-1. start_side, src =
// first block: edge[block_length-1-k] = ((1 - bp[k]) src[k]) / bm[k]; otherwise, src = last block:
// edge[k] = ((-src[block_length-1-k]) (1 - bp[k])) / bm[k]. Where bm[k] is 0 (bp[k] rounded to 1)
// the sample needs no neighbour and edge gets 0.
void edgefold(int side, const double* src, double* edge, int block_length, int half_bell,
              const double* bp, const double* bm);

// dst = cur[0 .. block_length-1] folded across both ends of the block: for k < half_bell, j =
// block_length-1-k, dst[k] = bp[k] cur[k] + bm[k] left[j] and dst[j] = bp[k] cur[j] - bm[k]
// right[k], where left and right point at the starts of the neighbouring blocks. half_bell <=
// block_length/2; dst overlaps nothing.
void fold(const double* cur, const double* left, const double* right, const double* bp,
          const double* bm, int half_bell, int block_length, double* dst);

// out (n doubles) = the sum over d of the inverse of column d of the n x (D + 1) table, D <= log2
// n, with the bell of the analysis for the same n and D. Scratch: bm, bp, y, left, right, acc n
// doubles each and work 8n. D < 0 gives zeros.
void cpsynthesis(const double* table, int n, int D, double* out, double* bm, double* bp, double* y,
                 double* left, double* right, double* acc, double* work);

// w = y with both ends unfolded in place; the parts that belong to the neighbouring blocks go to
// the spills: for i < half_bell, j = block_length-1-i, left[j] = y[i] bm[i], right[i] = (-bm[i])
// y[j], w[i] = bp[i] y[i], w[j] = bp[i] y[j]. y, w: block_length doubles.
void unfold(const double* y, double* w, double* left, double* right, int block_length,
            int half_bell, const double* bp, const double* bm);

// start_side: v[i] = ((1 - bp[i]) v[i]) / bp[i] + v[i] for i < half_bell, which is v[i] / bp[i] up
// to rounding; otherwise the same on v[block_length-1-i].
void edgeunfold(int side, double* v, int block_length, int half_bell, const double* bp);

// start_side: dst[block_length-1-i] += src[block_length-1-i] (a spill across a block's start into
// the end of the block before); otherwise dst[i] += src[i] (across its end into the block after); i
// < half_bell.
void edgeadd(int side, const double* src, double* dst, int block_length, int half_bell);

// p[0 .. count-1] = 0.0.
void fillzeros(double* p, unsigned count);

}  // namespace cosine_packets
