// Declared here: split_even_odd_part, merge_even_odd_part, rotate_pairs_part, reverse_bits_tiles,
// tables_hold, table_entries, first_copied, build_table_entries, inverse_root (hartley.cpp);
// prepare_tables_shared, workers_for_length, hartley_shared, cosine_ii_shared, cosine_iii_shared
// (hartley_shared.cpp).
//
// Internal to the Hartley kernels: the passes of kernels/hartley.h on parts of their index range,
// for the route that shares one long transform out over threads (kernels/hartley_shared.cpp).
// Each part runs the serial code on values no other part reads or writes, so the results are
// those of the serial route bit for bit. n = 2^m values, q the table area of kernels/hartley.h
// with its tables built.
#pragma once

#include "kernels/levels.h"

namespace kernels::MULTISCALE_LEVEL::hartley_parts {

// The passes of hartley.cpp, k = begin .. end - 1 of 0 .. n/2 - 1; a part that does not start at
// 0 starts at a multiple of 4. split_even_odd: t[k] = x[2k], t[n/2 + k] = x[n - 1 - 2k] (negated
// when sine); merge_even_odd its inverse; rotate_pairs the cosine butterflies of pair k,
// reading in[n - 1 - i] for in[i] when reversed_in, writing out[n - 1 - i] for out[i] when
// reversed_out. in and out distinct.
void split_even_odd_part(const double* x, double* t, int n, bool sine, int begin, int end);
void merge_even_odd_part(const double* t, double* x, int n, bool sine, int begin, int end);
void rotate_pairs_part(const double* in, double* out, int n, const double* q, bool reversed_in,
                       bool reversed_out, int begin, int end);

// The bit-reversal permutation of x[0 .. n-1], n >= 64, for the tiles of the middle parts
// c = begin .. end - 1 of 0 .. n/64 - 1 and their partners: each pair of tiles is exchanged by
// the part that holds the lower of the two.
void reverse_bits_tiles(double* x, int n, double scale, int begin, int end);

// 1/sqrt n for n = 2^m, correctly rounded: a power of two times 1/sqrt 2 for odd m.
double inverse_root(int n);

// Whether q[0], truncated to an integer, equals n (n >= 1). Compared as a double, so that any
// first entry, NaN or huge ones included, is read without an out-of-range conversion.
bool tables_hold(const double* q, int n);

// Entries begin .. end - 1 of the tables of length n >= 2, table_entries(n) in all: first the
// T Hartley twiddles of length n, k = 1 .. T (T = n/8 - 1, or 0 below n = 8), then the n/2
// butterfly factors k = 0 .. n/2 - 1 at q[n + k] and q[n + n/2 + k], each made from its own angle
// alone; from entry first_copied(n) on, the twiddles of the shorter block lengths (level_offset
// in kernels/split_radix.h), copied from those of length n, which must be built before. q[0] is
// not written.
int table_entries(int n);
int first_copied(int n);
void build_table_entries(double* q, int n, int begin, int end);

// The tables of length 2^m built into q in parts on the workers, q[0] set last, unless q[0]
// says they are there.
void prepare_tables_shared(double* q, int m, int workers);

// The workers one transform of length 2^m should use: 1 keeps it on the serial route.
int workers_for_length(int m);

// The shared route of hartley, dct and idct (dst and idst when sine) for `workers` > 1, on
// tables already built.
void hartley_shared(double* x, int m, const double* q, int workers);
void cosine_ii_shared(double* x, double* t, int m, const double* q, bool sine, int workers);
void cosine_iii_shared(double* x, double* t, int m, const double* q, bool sine, int workers);

}  // namespace kernels::MULTISCALE_LEVEL::hartley_parts
