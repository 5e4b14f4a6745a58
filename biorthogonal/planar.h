// Declared here: dpwt2 (dpwt2.cpp), idpwt2 (idpwt2.cpp).
//
// Two-dimensional symmetric biorthogonal transforms with periodic boundary of an nrows x ncols
// image, both powers of two, stored column-major (element (r, c) at r + c * nrows); J = log2 of
// the shorter side: the one-dimensional stages of symmetric.h along each axis, with the filters
// named as there (h, g = mirrorsymmfilt(f) for the analysis, f, v = mirrorsymmfilt(h) for the
// synthesis). Coefficient layout after analysis to level L, as orthogonal::dpwt2 writes it: for
// a square image (n = nrows = ncols) coarse block 0 .. 2^L - 1 in both directions; for each
// level j = L .. J-1, with s = 2^j, rows s .. 2s-1 x columns 0 .. s-1 high-pass down the
// columns, rows 0 .. s-1 x columns s .. 2s-1 high-pass along the rows, and rows s .. 2s-1 x
// columns s .. 2s-1 high-pass both ways. A rectangular image has the same layout with the row
// and column sizes apart (kernels/rectangle.h): the coarse block is rows 0 .. R-1 x columns
// 0 .. C-1, R = nrows / 2^(J-L), C = ncols / 2^(J-L). Nothing is allocated beyond the workers'
// scratch or checked.
#pragma once

#include <cstddef>

#include "kernels/bands.h"

namespace biorthogonal {

// Rows moved together between the image and the scratch: a band's part of a column is a run of
// whole cache lines, and the passes along the rows visit each page of the image once per band.
constexpr int kPlanarBand = 32;

// The scratch of the level passes of dpwt2 and idpwt2 below the bands, per side of the image:
// a band's rows twice over, 2 kPlanarBand n values (the band's periodic copy, or its lines in
// and out; biorthogonal/bands.h).
constexpr std::size_t kPlanarScratch = 2 * static_cast<std::size_t>(kPlanarBand);

// The side from which a level's block runs in bands of rows of kernels/bands.h instead.
constexpr int kBandsFrom = 128;

// The scratch dpwt2 takes for an nrows x ncols image and filters of m_h and m_d taps:
// kPlanarScratch n values, and for large square images the planes and bands of
// kernels/bands.h besides; for a rectangular one three lines of the longer side.
std::size_t dpwt2_scratch(int nrows, int ncols, int m_h, int m_d);

// The filters of the analysis and of the synthesis as the stages of kernels/bands.h place
// them: downlopbs and downhipbs; uplopbs and uphipbs (symmetric.h).
kernels::BandTaps analysis_band_taps(const double* h, int m_h, const double* g, int m_d);
kernels::BandTaps synthesis_band_taps(const double* f, int m_d, const double* v, int m_h);

// Analysis down to level L: at each level the columns of the leading block are split first
// (split_parity, analysis_level), then its rows, a band at a time (bands::analysis_band). No stage
// when L >= J; levels below 0 change nothing. x, wc: nrows * ncols values, separate; scratch:
// dpwt2_scratch(nrows, ncols, m_h, m_d) values. A rectangular image goes line by line,
// serially.
void dpwt2(const double* x, int nrows, int ncols, int L, int J, const double* g, const double* h,
           int m_h, int m_d, double* wc, double* scratch);

// The scratch idpwt2 takes: as dpwt2's.
inline std::size_t idpwt2_scratch(int nrows, int ncols, int m_h, int m_d)
{
    return dpwt2_scratch(nrows, ncols, m_h, m_d);
}

// Synthesis from level L, 0 <= L, back to level J (L >= J copies): at each level the rows of the
// leading block are rebuilt first, a band at a time (bands::synthesis_band), then its columns
// (synthesis_level). wc, x: nrows * ncols values, separate; scratch: idpwt2_scratch(nrows,
// ncols, m_h, m_d) values. A rectangular image goes line by line, serially.
void idpwt2(const double* wc, int nrows, int ncols, int L, int J, const double* v, const double* f,
            int m_h, int m_d, double* x, double* scratch);

}  // namespace biorthogonal
