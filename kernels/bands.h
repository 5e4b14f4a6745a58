// Declared here: coarse_planes, coarse_plane, band_scratch, split_band, merge_band (bands.cpp).
//
// One level of a two-dimensional periodized transform on a band of rows of a large nn x nn (or
// 2nn x 2nn) block, in one pass over the block: a band is gathered from its columns into
// scratch, filtered down its columns and along its rows there, and written out as runs of whole
// cache lines. Each output takes the terms of downlo and downhi (analysis) or uplo + uphi
// (synthesis) of kernels/filters.h in their order, every sum starting at 0.0, so a level made
// of bands is bit-identical to the one-dimensional stages down every column, then along every
// row (synthesis: along the rows, then down the columns). Bands read and write separate values:
// any bands may run at once. For the planar transforms and the planar packet tables.
#pragma once

#include <cstddef>

namespace kernels {

// The rows of a band: analysis outputs kBand rows of each half, synthesis 2 kBand rows. A block
// of side nn is cut into bands when nn is a multiple of 2 kBand.
constexpr int kBand = 32;

// A column-major array: element (r, c) at at[r + c * ld].
struct Strided {
    double* at;
    int ld;
};
struct ConstStrided {
    const double* at;
    int ld;
};

// Where the four parts of a level lie, each given by its element (0, 0): the coarse part
// (low-pass both ways), the part high-pass down the columns, the part high-pass along the rows,
// and the part high-pass both ways.
template <class Part>
struct Quadrants {
    Part coarse;
    Part down_columns;
    Part along_rows;
    Part both;
};

// The planes that carry the coarse block between banded levels of an n x n image: sides n/2,
// n/8, ... in the first and n/4, n/16, ... in the second, each with a column stride of side + 8
// (not a power of two, so that a band's columns spread over the cache sets).
std::size_t coarse_planes(int n);
Strided coarse_plane(double* planes, int n, int side);

// Scratch of one band of either kind with m taps, on blocks of any side.
std::size_t band_scratch(int m);

// Analysis of the nn x nn block `source`, rows i0 .. i0 + kBand - 1 of each half: every part of
// `to` gets rows i0 .. i0 + kBand - 1 of its nn/2 columns. i0 a multiple of kBand below nn / 2;
// h low-pass, g = mirrorfilt(h) high-pass, m taps each (any m >= 0).
void split_band(ConstStrided source, int nn, int i0, const double* h, const double* g, int m,
                const Quadrants<Strided>& to, double* scratch);

// Synthesis of rows 2 i0 .. 2 i0 + 2 kBand - 1 of the 2nn x 2nn block `out` from the four
// nn x nn parts of `from`: out(r, c) = uplo + uphi down column c of the rows rebuilt (uplo +
// uphi along them), or, given `entries` (a 2nn x 2nn block), (entries(r, c) + uplo) + uphi.
// i0 a multiple of kBand below nn. out shares no values with from; entries may be out.
void merge_band(const Quadrants<ConstStrided>& from, int nn, int i0, const double* h,
                const double* g, int m, Strided out, ConstStrided entries, double* scratch);

}  // namespace kernels
