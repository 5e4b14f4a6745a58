// Declared here: dpwt2 (dpwt2.cpp), idpwt2 (idpwt2.cpp).
//
// Two-dimensional symmetric biorthogonal transforms with periodic boundary of a square n x n
// image, n = 2^J, stored column-major (element (r, c) at r + c * n): the one-dimensional stages of
// symmetric.h along each axis, with the filters named as there (h, g = mirrorsymmfilt(f) for the
// analysis, f, v = mirrorsymmfilt(h) for the synthesis). Coefficient layout after analysis to
// level L, as orthogonal::dpwt2 writes it: coarse block 0 .. 2^L - 1 in both directions; for each
// level j = L .. J-1, with s = 2^j, rows s .. 2s-1 x columns 0 .. s-1 high-pass down the columns,
// rows 0 .. s-1 x columns s .. 2s-1 high-pass along the rows, and rows s .. 2s-1 x columns
// s .. 2s-1 high-pass both ways. Nothing is allocated beyond the workers' scratch or checked.
#pragma once

#include <cstddef>

namespace biorthogonal {

// Rows moved together between the image and the scratch: a band's part of a column is a run of
// whole cache lines, and the passes along the rows visit each page of the image once per band.
constexpr int kPlanarBand = 32;

// The scratch dpwt2 takes for an n x n image: a band's rows twice over, 2 kPlanarBand n values
// (the band's periodic copy, or its lines in and out; biorthogonal/bands.h).
constexpr std::size_t dpwt2_scratch(int n)
{
    return 2 * static_cast<std::size_t>(kPlanarBand) * static_cast<std::size_t>(n);
}

// Analysis down to level L: at each level the columns of the leading block are split first
// (split_parity, analysis_level), then its rows, a band at a time (bands::analysis_band). No stage
// when L >= J; levels below 0 change nothing. x, wc: n * n values, separate; scratch:
// dpwt2_scratch(n) values.
void dpwt2(const double* x, int n, int L, int J, const double* g, const double* h, int m_h, int m_d,
           double* wc, double* scratch);

// The scratch idpwt2 takes for an n x n image: as dpwt2's.
constexpr std::size_t idpwt2_scratch(int n) { return dpwt2_scratch(n); }

// Synthesis from level L, 0 <= L, back to level J (L >= J copies): at each level the rows of the
// leading block are rebuilt first, a band at a time (bands::synthesis_band), then its columns
// (synthesis_level). wc, x: n * n values,
// separate; scratch: idpwt2_scratch(n) values.
void idpwt2(const double* wc, int n, int L, int J, const double* v, const double* f, int m_h,
            int m_d, double* x, double* scratch);

}  // namespace biorthogonal
