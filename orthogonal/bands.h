// Declared here: band_scratch, split_band, merge_band (bands.cpp).
//
// One level of dpwt2 or idpwt2 on a band of rows of a large block, in one pass over the block:
// a band is gathered from its columns into scratch, filtered down its columns and along its rows
// there, and written out as runs of whole cache lines. Each output takes the terms of downlo and
// downhi (analysis) or uplo + uphi (synthesis) in their order, every sum starting at 0.0, so a
// level made of bands is bit-identical to the columns-then-rows (rows-then-columns) level of
// orthogonal/passes.h. Bands read and write separate values: any bands may run at once.
#pragma once

#include <cstddef>

namespace orthogonal {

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

// Whether a level on a block of `side` rows and columns runs in bands. Smaller blocks stay in
// cache through the column passes and tile transposes of orthogonal/passes.h, which are faster
// there.
constexpr int kBandsFrom = 512;
constexpr bool banded(int side) { return side >= kBandsFrom && side % (2 * kBand) == 0; }

// The planes that carry the coarse block between banded levels of an n x n image: sides n/2,
// n/8, ... in the first and n/4, n/16, ... in the second, each with a column stride of side + 8
// (not a power of two, so that a band's columns spread over the cache sets).
std::size_t coarse_planes(int n);
Strided coarse_plane(double* planes, int n, int side);

// Scratch of one band of either kind with m taps, on blocks of any side.
std::size_t band_scratch(int m);

// Analysis of rows 2 i0 - (m - 2) .. 2 i0 + 2 kBand + m - 2 (taken mod nn) of the nn x nn block
// `source`: rows i0 .. i0 + kBand - 1 of each half, low-pass both ways into `low` (columns
// 0 .. nn/2 - 1), the three detail blocks into `details` at their places in the layout of
// orthogonal/planar.h (rows and columns below nn). i0 a multiple of kBand below nn / 2.
void split_band(ConstStrided source, int nn, int i0, const double* h, const double* g, int m,
                Strided low, Strided details, double* scratch);

// Synthesis of rows 2 i0 .. 2 i0 + 2 kBand - 1 of the 2nn x 2nn block `out` from the coarse
// nn x nn block `low` and the three detail blocks of `details` (layout of orthogonal/planar.h):
// rows first, then columns. i0 a multiple of kBand below nn. out shares no values with low or
// details.
void merge_band(ConstStrided low, ConstStrided details, int nn, int i0, const double* h,
                const double* g, int m, Strided out, double* scratch);

}  // namespace orthogonal
