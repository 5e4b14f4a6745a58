// Periodized two-channel filter stages. The signal x[0 .. n-1] is one period of an n-periodic
// sequence (x[k] means x[k mod n]); h is the low-pass and g = mirrorfilt(h) the high-pass filter,
// m taps each, any m >= 0, also m > n. Each output starts at 0.0 and takes its terms in
// increasing tap order. Input and output never overlap. Nothing is allocated or checked.
//
// The same periodic rule is coded in eleven forms, each bit-identical to the slow twins of
// tests/support/slow_filters.cpp (slow::downlo, downhi, uplo, uphi: plain sums with mod indices):
//   kernels/filters.cpp    these stages, on one signal; proved by tests/kernels/filters_test.cpp;
//   kernels/lanes.cpp      the stages on eight interleaved blocks, for the translation-invariant
//                          and packet tables; each has no caller but those drivers (stationary/
//                          tiwt*.cpp, packets/wp*.cpp), whose slow tables in
//                          tests/stationary/stationary_test.cpp, tests/packets/packets_test.cpp
//                          and tests/packets/planar_packets_test.cpp run every line of it;
//   kernels/columns.cpp    the stages on one periodically padded column, for the two-dimensional
//                          transforms; proved by the slow transforms of
//                          tests/orthogonal/planar_test.cpp;
//   kernels/bands.cpp      the stages down the columns and along the rows of a band of rows of an
//                          image, for the large levels of the two-dimensional transforms and
//                          packet tables; proved by the slow transforms of
//                          tests/orthogonal/planar_test.cpp and the slow twins of
//                          tests/packets/planar_packets_test.cpp;
//   biorthogonal/stages.cpp  the centred form (each filter centred on its output, for symmetric
//                          filters); proved by its own slow twins in
//                          tests/biorthogonal/biorthogonal_test.cpp;
//   packets/wpsynthesis.cpp  uplo and uphi of a block's children added to its entries in one
//                          pass, for large packet blocks; proved by the slow synthesis of
//                          tests/packets/packets_test.cpp;
//   packets/wpd.cpp        downlo and downhi of a large packet block in one pass, straight into
//                          its children; proved by the slow analysis of
//                          tests/packets/packets_test.cpp;
//   stationary/tiwtsynthesis.cpp  the two shifted syntheses of a large block in one pass; proved
//                          by the slow synthesis of tests/stationary/stationary_test.cpp;
//   stationary/plane_rows.cpp  the stages along the rows of an image, every row at once, for the
//                          planar translation-invariant table (stationary/tiwt2*.cpp); proved by
//                          the slow table and synthesis of
//                          tests/stationary/planar_stationary_test.cpp.
//   packets/plane_rows.cpp  the stages along the rows of an image, whole columns combined at
//                          once, for packets/wpd2.cpp and packets/wpsynthesis2.cpp; proved by
//                          the slow twins of tests/packets/planar_packets_test.cpp.
#pragma once

namespace kernels {

// out[i] = sum_j h[j] x[(2i + j) mod n], i = 0 .. n/2 - 1.  out: n/2 values.
void downlo(const double* x, int n, const double* h, int m, double* out);

// out[i] = sum_j g[j] x[(2i + 1 - j) mod n], i = 0 .. n/2 - 1.  out: n/2 values.
void downhi(const double* x, int n, const double* g, int m, double* out);

// Zero insertion, then convolution with h; the transpose of downlo on 2n samples.
// out[2i] = sum_k h[2k] x[(i - k) mod n], out[2i+1] = sum_k h[2k+1] x[(i - k) mod n].
// x: n coarse values; out: 2n values.
void uplo(const double* x, int n, const double* h, int m, double* out);

// The transpose of downhi on 2n samples.
// out[2i+1] = sum_k g[2k] x[(i + k) mod n], out[2i] = sum_k g[2k+1] x[(i + k) mod n].
// x: n detail values; out: 2n values.
void uphi(const double* x, int n, const double* g, int m, double* out);

// One analysis stage, bit-identical to downlo(x, n, h, m, lo) and downhi(x, n, g, m, hi) but
// reading x once. lo, hi: n/2 values each.
void analysis_stage(const double* x, int n, const double* h, const double* g, int m, double* lo,
                    double* hi);

// One synthesis stage, bit-identical to uplo(a, n, h, m, p), uphi(d, n, g, m, q) and then
// out[t] = p[t] + q[t], without the two intermediate arrays. a, d: n values; out: 2n values.
void synthesis_stage(const double* a, const double* d, int n, const double* h, const double* g,
                     int m, double* out);

// out[j] = (-1)^j in[j], the sign an int converted to double; m <= 0 writes nothing.
void mirrorfilt(const double* in, double* out, int m);

}  // namespace kernels
