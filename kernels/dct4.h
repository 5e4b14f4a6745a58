// Declared here: cosine_type4 (dct4_shared.cpp, over threads, handing short calls to the serial
// route of dct4.cpp); cosine_type4_table_size, cosine_type4_tables, makebell (dct4.cpp).
//
// The orthonormal DCT-IV of one block and the sine bell of the cosine packet transforms.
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

// The two halves of the bell for a fold of half-length h: entry i weights the sample at distance
// i + 1/2 from the fold point, bp[i] = sin(pi/4 (1 + (i + 1/2)/h)) inside the block and
// bm[i] = sqrt(1 - bp[i]^2) for its mirror image. bp, bm: h doubles; h <= 0 writes nothing.
void makebell(int h, double* bp, double* bm);

}  // namespace kernels
