// Declared here: cosine_type4 (dct4_shared.cpp, over threads, handing short calls to the serial
// route of dct4.cpp); cosine_type4_table_size, cosine_type4_tables, cosine_split_table_size,
// cosine_split_tables, cosine_type2, cosine_type3, makebell (dct4.cpp).
//
// The orthonormal DCT-IV of one block, the DCT-II/III and DST-II/III built on it, and the sine
// bell of the cosine packet transforms.
// Nothing is allocated or checked.
#pragma once

#include <cstddef>

namespace kernels {

// dst[j] = sqrt(2/n) sum_i src[i] cos(pi (2i + 1)(2j + 1) / (4n)), j = 0 .. n-1, through a
// complex FFT of n/2 points between a pre- and a post-twiddle. src, dst: n doubles, may be the
// same array; work: 8n doubles of scratch (4n are used), overlapping neither. n: a power of two
// (n <= 0 touches nothing). Its own inverse.
void cosine_type4(const double* src, double* dst, double* work, int n);

// The same transform, bit for bit, with its twiddle tables made beforehand: the tables depend on
// n alone and are the serial part of the work, so calls of one length can share them.
// cosine_type4_tables writes cosine_type4_table_size(n) doubles (none for n < 2); the transform
// only reads them, so calls on several threads may share one table area. work: 4n doubles of
// scratch (n are used), overlapping none of src, dst and tables.
std::size_t cosine_type4_table_size(int n);
void cosine_type4_tables(int n, double* tables);
void cosine_type4(const double* src, double* dst, double* work, const double* tables, int n);

// The orthonormal DCT-II/III and DST-II/III of n = 2^m values (kernels/hartley.h states them)
// through DCT-IVs: the DCT-II of x is, at its even outputs, the DCT-II of n/2 of
// u_j = (x_j + x_(n-1-j)) r and, at its odd outputs, the DCT-IV of n/2 of
// v_j = (x_j - x_(n-1-j)) r, r = 1/sqrt 2 correctly rounded, j < n/2, down to the DCT-II of one
// value, itself; the DCT-III runs the same steps backwards. The DST-II of x is the DCT-II of
// (-1)^j x_j read backwards, the DST-III the inverse of that. src, dst: n doubles, may be the
// same array; work: 3n doubles, overlapping neither; tables: cosine_split_table_size(n) doubles
// made by cosine_split_tables (the DCT-IV tables of n/2, n/4, .., 2), only read, so calls on
// several threads may share them. n: a power of two (n <= 0 touches nothing).
std::size_t cosine_split_table_size(int n);
void cosine_split_tables(int n, double* tables);
void cosine_type2(const double* src, double* dst, double* work, const double* tables, int n,
                  bool sine);
void cosine_type3(const double* src, double* dst, double* work, const double* tables, int n,
                  bool sine);

// The two halves of the bell for a fold of half-length h: entry i weights the sample at distance
// i + 1/2 from the fold point, bp[i] = sin(pi/4 (1 + (i + 1/2)/h)) inside the block and
// bm[i] = sqrt(1 - bp[i]^2) for its mirror image. bp, bm: h doubles; h <= 0 writes nothing.
void makebell(int h, double* bp, double* bm);

}  // namespace kernels
