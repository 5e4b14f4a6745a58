// Internal to the Hartley kernels: the passes of kernels/hartley.h on parts of their index range,
// for the route that shares one long transform out over threads (kernels/hartley_shared.cpp).
// Each part runs the serial code on values no other part reads or writes, so the results are
// those of the serial route bit for bit. n = 2^m values, q the table area of kernels/hartley.h
// with its tables built.
#pragma once

namespace kernels::hartley_parts {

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
void reverse_bits_tiles(double* x, int n, int begin, int end);

// The workers one transform of length 2^m should use: 1 keeps it on the serial route.
int workers_for_length(int m);

// The shared route of hartley, dct and idct (dst and idst when sine) for `workers` > 1, on
// tables already built.
void hartley_shared(double* x, int m, const double* q, int workers);
void cosine_ii_shared(double* x, double* t, int m, const double* q, bool sine, int workers);
void cosine_iii_shared(double* x, double* t, int m, const double* q, bool sine, int workers);

}  // namespace kernels::hartley_parts
