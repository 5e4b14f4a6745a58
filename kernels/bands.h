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
// A band's source may be read across: element (r, c) at at[r * step + c * ld] (step 1 unless
// split_band says otherwise).
struct ConstStrided {
    const double* at;
    int ld;
    int step = 1;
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

// The two filters of a level and where each sits. Analysis: lo[i] = sum_t low[t]
// x[(2i + low_at + t) mod nn] and hi[i] = sum_t high[t] x[(2i + 1 + high_at - t) mod nn] (downlo
// and downhi at low_at = high_at = 0). Synthesis of out[p], p = 0 .. 2nn - 1, from coarse values
// a and details d: the sum over taps j = p + low_at mod 2 of low[j] a[((p + low_at - j) / 2) mod
// nn], plus the sum over taps j = p + high_at mod 2 of high[j] d[((p + j - high_at) / 2) mod nn]
// (uplo + uphi at low_at = 0, high_at = 1). Every sum in increasing tap order.
struct BandTaps {
    const double* low;
    int m_low;
    int low_at;
    const double* high;
    int m_high;
    int high_at;
};
// The filters of the orthogonal stages (kernels/filters.h): h, g = mirrorfilt(h), m taps each.
constexpr BandTaps analysis_taps(const double* h, const double* g, int m)
{
    return {h, m, 0, g, m, 0};
}
constexpr BandTaps synthesis_taps(const double* h, const double* g, int m)
{
    return {h, m, 0, g, m, 1};
}

// Scratch of one band of either kind with filters of up to m taps, placed at most m rows off,
// on blocks of any side.
std::size_t band_scratch(int m);

// Analysis of the nn x nn block `source`, rows i0 .. i0 + kBand - 1 of each half: every part of
// `to` gets rows i0 .. i0 + kBand - 1 of its nn/2 columns. i0 a multiple of kBand below nn / 2.
// The source may be stored across (step nn or more, ld 1: a row-major image), the same bits.
void split_band(ConstStrided source, int nn, int i0, const BandTaps& f,
                const Quadrants<Strided>& to, double* scratch);

// The levels of an n x n image's analysis or synthesis that run in bands, each a pass of
// split_band or merge_band over every band (on several threads for large blocks): a level on a
// block of side s does when banded(s, from): s >= from, a multiple of 2 kBand. Between levels
// the coarse block lies in the planes of coarse_plane. scratch: coarse_planes(n) +
// band_scratch(m) values, m the longer filter.
constexpr bool banded(int side, int from) { return side >= from && side % (2 * kBand) == 0; }

// Analysis of x (n x n, column stride n, or with `across` row stride n: a row-major image) into
// wc, levels J-1, J-2, ... down to `last`, as long as their blocks are banded: returns the side
// of the block the next level splits (the block left in wc, the details of every level run at
// their places in orthogonal/planar.h's layout), or 0 when no level ran.
int split_levels(const double* x, int n, int J, int last, int from, const BandTaps& f, double* wc,
                 double* scratch, bool across = false);

// Shrinkage of the detail parts of a synthesis as it reads them, for the denoisers: each part's
// values as rule(values, count, &t, 1, values) gives them (a rule of shrinkage/shrink.h), t being
// t[3j] for the part down the columns, t[3j + 1] along the rows and t[3j + 2] both ways at the
// level whose parts have side 2^j. No rule: the parts as they are.
struct Shrunk {
    void (*rule)(const double*, std::size_t, const double*, std::size_t, double*) = nullptr;
    const double* t = nullptr;
};

// Synthesis into x (n x n, column stride n) from the coarse block `low` of side nn (0 < nn < n;
// it may lie in x) and the details in wc, every level from side nn up to n, each banded; the
// details shrunk as `shrunk` says.
void merge_levels(ConstStrided low, int nn, int n, const BandTaps& f, const double* wc, double* x,
                  double* scratch, const Shrunk& shrunk = {});

// Synthesis of rows 2 i0 .. 2 i0 + 2 kBand - 1 of the 2nn x 2nn block `out` from the four
// nn x nn parts of `from`: out(r, c) = coarse + detail part down column c of the rows rebuilt
// (coarse + detail part along them), or, given `entries` (a 2nn x 2nn block), (entries(r, c) +
// coarse part) + detail part. i0 a multiple of kBand below nn. out shares no values with from;
// entries may be out. The detail parts are read shrunk by shrunk.rule, with shrunk.t[0 .. 2]
// their thresholds (Shrunk at this level), when a rule is given.
void merge_band(const Quadrants<ConstStrided>& from, int nn, int i0, const BandTaps& f, Strided out,
                ConstStrided entries, double* scratch, const Shrunk& shrunk);

}  // namespace kernels
