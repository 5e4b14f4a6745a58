// Declared here: dpwt (dpwt.cpp), idpwt (idpwt.cpp); mirrorsymmfilt, the stages downlopbs,
// downhipbs, uplopbs, uphipbs and the levels split_parity, analysis_level, synthesis_level
// (stages.cpp).
//
// Symmetric biorthogonal wavelet transforms with periodic boundary: an analysis low-pass filter h
// (m_h taps) and its dual f (m_d taps), each centred on the sample its output belongs to. A
// signal of n = 2^J samples is one period (x[k] means x[k mod n], the remainder in 0 .. n-1);
// ncols signals lie one after the other. Coefficients use the orthogonal pyramid layout: coarse
// block of level L at 0 .. 2^L - 1, details of level j at 2^j .. 2^(j+1) - 1, j = L .. J-1.
// Every stage output starts at 0.0 and takes its terms in increasing tap order; inputs and
// outputs never overlap. Nothing is allocated or checked.
#pragma once

#include <cstddef>

namespace biorthogonal {

// dst[i] = (-1)^(i + floor((m-1)/2)) src[i], the sign an int converted to double; m values.
// Analysis: g = mirrorsymmfilt(f); synthesis: v = mirrorsymmfilt(h).
void mirrorsymmfilt(const double* src, double* dst, int m);

// y[i] = sum_t h[t] x[(2i + t - floor(m/2)) mod n], i = 0 .. n/2 - 1; nothing when n < 2.
// For odd m = 2q + 1 the centre tap q meets x[2i].
void downlopbs(const double* x, int n, const double* h, int m, double* y);

// y[i] = sum_t g[t] x[(2i + ceil(m/2) - t) mod n], i = 0 .. n/2 - 1; nothing when n < 2.
// For odd m = 2q + 1 the centre tap q meets x[2i + 1].
void downhipbs(const double* x, int n, const double* g, int m, double* y);

// With c = ceil(m/2) - 1: y[p] = sum over taps j with p + c - j even of
// h[j] x[((p + c - j)/2) mod n], p = 0 .. 2n - 1; nothing when n <= 0.
// For odd m the transpose of downlopbs on 2n samples with the same filter.
void uplopbs(const double* x, int n, const double* h, int m, double* y);

// With e = floor(m/2) + 1: y[p] = sum over taps j with p + j - e even of
// g[j] x[((p + j - e)/2) mod n], p = 0 .. 2n - 1; nothing when n <= 0.
// For odd m the transpose of downhipbs on 2n samples with the same filter.
void uphipbs(const double* x, int n, const double* g, int m, double* y);

// d[j] = x[2j], d[n/2 + j] = x[2j + 1], j = 0 .. n/2 - 1: the even samples, then the odd ones.
void split_parity(const double* x, int n, double* d);

// One analysis stage from the samples split by parity: lo = downlopbs(x, n, h, m_h) and
// hi = downhipbs(x, n, g, m_d), bit-identical, for d = split_parity(x). lo, hi: n/2 values each,
// apart from d and each other.
void analysis_level(const double* d, int n, const double* h, int m_h, const double* g, int m_d,
                    double* lo, double* hi);

// One synthesis stage: out[p] = uplopbs(a, n, f, m_d)[p] + uphipbs(d, n, v, m_h)[p], bit-identical
// to the two stages and the add, p = 0 .. 2n - 1. a, d: n values; out: 2n values, apart from both.
void synthesis_level(const double* a, const double* d, int n, const double* f, int m_d,
                     const double* v, int m_h, double* out);

// The scratch dpwt and idpwt take for signals of n samples: n values.
constexpr std::size_t dpwt_scratch(int n) { return static_cast<std::size_t>(n); }

// Analysis of every signal down to level L (no stage when L >= J; levels below 0 change
// nothing): low-pass downlopbs with h, high-pass downhipbs with g = mirrorsymmfilt(f).
// x, wc: ncols * n values, separate; scratch: dpwt_scratch(n) values.
void dpwt(const double* x, int n, int ncols, int L, int J, const double* g, const double* h,
          int m_h, int m_d, double* wc, double* scratch);

// Synthesis of every signal from level L, 0 <= L <= J: uplopbs of the coarse values with f plus
// uphipbs of the details with v = mirrorsymmfilt(h). wc, x: ncols * n values, separate;
// scratch: dpwt_scratch(n) values.
void idpwt(const double* wc, int n, int ncols, int L, int J, const double* v, const double* f,
           int m_h, int m_d, double* x, double* scratch);

}  // namespace biorthogonal
