// The best basis of a packet table (wavelet packets or cosine packets: both have n = 2^J rows and
// D + 1 columns, column d holding 2^d blocks of n / 2^d rows, block b of column d splitting into
// blocks 2b and 2b + 1 of column d + 1 on the same rows). The blocks form a binary tree; node
// 2^d - 1 + b stands for block b of column d, so the children of node i are 2i + 1 and 2i + 2 and
// a tree of depth D has 2^(D+1) - 1 nodes. Nothing is allocated or checked.
//
// A two-dimensional table (packets/planar_table.h: n rows, n (D + 1) columns, plane d holding
// 4^d subbands of n / 2^d rows and columns, subband (i, j) splitting into subbands (2i + a,
// 2j + b), a, b in {0, 1}, of plane d + 1 on the same rows and columns) is a quadtree: node
// (4^d - 1) / 3 + q stands for subband (i, j) of plane d, q interleaving the bits of i and j
// (bit k of i at bit 2k + 1 of q, bit k of j at bit 2k), so the children of node k are 4k + 1 ..
// 4k + 4, in the order top left, top right, bottom left, bottom right, and a quadtree of depth D
// has (4^(D+1) - 1) / 3 nodes. The planar_* routines below are its counterparts of the 1-D ones.
#pragma once

#include <cstddef>

namespace basis_search {

// Additive costs of a block's coefficients c; every one sums a term per coefficient. The first
// three read c / 2^e, 2^e the power of two just above the table's largest magnitude, so that a
// table and any positive multiple of it choose the same basis (no square overflows or
// underflows); the threshold compares the table's own values.
enum Cost {
    shannon_entropy = 0,  // -sum p log p with p = c^2 / E, E the energy of column 0; 0 log 0 = 0
    log_energy = 1,       // sum log c^2 over the nonzero c
    lp_norm = 2,          // sum |c|^p, parameter p
    above_threshold = 3   // number of |c| > t, parameter t
};

// The cost a name selects ("entropy", "log_energy", "lp", "threshold"), or -1 for any other
// text; name is NUL-terminated.
int cost_by_name(const char* name);
// Whether the cost reads a parameter: lp (its exponent p) and threshold (its t).
bool takes_parameter(int cost);
// Whether v is a parameter the cost accepts: 0 < p < 2 for lp, a finite t >= 0 for threshold.
bool valid_parameter(int cost, double v);

// Whether any of the n * (D + 1) values of table is NaN: no cost can rank such a table.
bool holds_nan(const double* table, int n, int D);

// The cost of every block: costs[2^d - 1 + b] for block b of column d. table: n * (D + 1) values,
// column-major, read only; costs: 2^(D+1) - 1 values, written.
void block_costs(const double* table, int n, int D, int cost, double parameter, double* costs);

// The bottom-up search: a block is kept when its cost is at most the best cost below its two
// children (ties keep the parent, which has fewer blocks; a NaN cost, from NaN or infinite
// coefficients, never wins); the blocks of level D are kept as they are. chosen[i] becomes 1
// for the blocks of the best basis and 0 for all others; best[i] becomes the least cost of a
// basis of the subtree under node i. costs, best, chosen: 2^(D+1) - 1 values each, separate
// arrays; costs is read only.
void choose(const double* costs, int D, double* best, double* chosen);

// out = table with every entry outside the chosen blocks set to zero. table, out: n * (D + 1)
// values, separate arrays; chosen as written by choose.
void prune(const double* table, int n, int D, const double* chosen, double* out);

// The number of chosen blocks.
int count_blocks(const double* chosen, int D);

// The chosen blocks as a count x 2 column-major list, ordered by their first row: list[k] is the
// level d and list[count + k] the block b (both from 0) of the k-th block. count from
// count_blocks.
void list_blocks(const double* chosen, int n, int D, int count, double* list);

// The nodes of a quadtree of depth D: (4^(D+1) - 1) / 3.
std::size_t planar_nodes(int D);

// The cost of every subband of a two-dimensional table, summed over its columns from left to
// right and down each column, as one sum: costs[(4^d - 1) / 3 + q]. The scale and the energy E
// of the entropy are those of the 1-D tables, over the whole table and over plane 0. table:
// rows * cols * (D + 1) values (rows = cols = n for a square image's table; a rectangle's has
// subbands of rows / 2^d x cols / 2^d), read only; costs: planar_nodes(D) values, written.
void planar_block_costs(const double* table, int rows, int cols, int D, int cost, double parameter,
                        double* costs);

// choose for the quadtree: a subband is kept when its cost is at most the sum of the best costs
// below its four children, added in their order (ties keep the parent; NaN never wins).
// costs, best, chosen: planar_nodes(D) values each, separate; costs is read only.
void planar_choose(const double* costs, int D, double* best, double* chosen);

// out = table with every entry outside the chosen subbands set to zero. table, out:
// rows * cols * (D + 1) values, separate.
void planar_prune(const double* table, int rows, int cols, int D, const double* chosen,
                  double* out);

// The number of chosen subbands.
long planar_count_blocks(const double* chosen, int D);

// The chosen subbands as a count x 3 column-major list in the order of a depth-first walk of the
// quadtree (children in the order above): list[k] the level d, list[count + k] the block row i
// and list[2 count + k] the block column j (all from 0) of the k-th subband.
void planar_list_blocks(const double* chosen, int D, long count, double* list);

}  // namespace basis_search
