// What wpd2 and wpsynthesis2 share: eight lines of a plane side by side in a lane array
// (kernels/lanes.h), position k of line b at lanes[8k + b], so that the lane stages filter eight
// columns, or eight rows, of an n x n column-major plane at once; and the children's order.
#pragma once

#include <cstddef>
#include <cstring>

#include "kernels/bands.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/vec4.h"

namespace packets::plane {

using kernels::kInterleave;
using kernels::load4;
using kernels::splat4;
using kernels::store4;
using kernels::vec4;

// Offsets of the low-pass and high-pass children of block j, in units of a child's length:
// low first for even j, high first for odd (sequency order).
inline int low_child(int j) { return 2 * j + j % 2; }
inline int high_child(int j) { return 2 * j + 1 - j % 2; }

// Whether the subbands of side s of a level run in bands of rows (kernels/bands.h): every side
// bands cut (64 and its multiples), where one pass per level beats the lane passes.
constexpr int kBandsFrom = 64;
constexpr bool banded(int s) { return kernels::banded(s, kBandsFrom); }

// Runs piece(i, j, i0, scratch) for every band (its rows i0 .. of kernels/bands.h) of every
// subband (i, j) of side s of level d, on `workers` workers, each with band scratch of its own
// for m taps.
template <class Piece>
void each_band(int d, int s, int workers, int m, const Piece& piece)
{
    const int bands = s / 2 / kernels::kBand, blocks = 1 << d;
    const kernels::WorkerScratch own(workers + 1, kernels::band_scratch(m));
    kernels::run_pieces(blocks * blocks * bands, workers, [&](int worker, int p) {
        const int band = p % bands, block = p / bands;
        piece(block % blocks, block / blocks, band * kernels::kBand, own.of(worker + 1, nullptr));
    });
}

// The four children of subband (i, j) of side 2 half of an n x n plane, as kernels/bands.h
// places a level's parts: rows and columns in sequency order (low_child, high_child).
template <class Part, class Base>
kernels::Quadrants<Part> children(Base plane, int n, int i, int j, int half)
{
    const auto at = [&](int row, int column) {
        return Part{plane + static_cast<std::ptrdiff_t>(row) * half +
                        static_cast<std::ptrdiff_t>(column) * half * n,
                    n};
    };
    return {at(low_child(i), low_child(j)), at(high_child(i), low_child(j)),
            at(low_child(i), high_child(j)), at(high_child(i), high_child(j))};
}

// The lines of a group: columns (or rows) first .. first + width - 1, width = min(8, n - first).
inline int group_width(int n, int group)
{
    return n - kInterleave * group < kInterleave ? n - kInterleave * group : kInterleave;
}

// lanes[8k + b] = plane[(first + b) n + k]: columns first .. first + width - 1 of the plane; the
// lanes past width hold 0.
inline void columns_to_lanes(const double* plane, int n, int first, int width, double* lanes)
{
    const double* columns = plane + static_cast<std::ptrdiff_t>(first) * n;
    if (width == kInterleave) {
        kernels::to_lanes_part(columns, n, 0, n, lanes);
        return;
    }
    for (int k = 0; k < n; ++k)
        for (int b = 0; b < kInterleave; ++b)
            lanes[kInterleave * k + b] =
                b < width ? columns[static_cast<std::ptrdiff_t>(b) * n + k] : 0.0;
}

// The inverse of columns_to_lanes for the width lanes that hold columns.
inline void lanes_to_columns(const double* lanes, int n, int first, int width, double* plane)
{
    double* columns = plane + static_cast<std::ptrdiff_t>(first) * n;
    if (width == kInterleave) {
        kernels::from_lanes_part(lanes, n, 0, n, columns);
        return;
    }
    for (int k = 0; k < n; ++k)
        for (int b = 0; b < width; ++b)
            columns[static_cast<std::ptrdiff_t>(b) * n + k] = lanes[kInterleave * k + b];
}

// lanes[8c + b] = plane[first + b + c n]: rows first .. first + width - 1 of the plane, eight
// consecutive values of each column; the lanes past width hold 0.
inline void rows_to_lanes(const double* plane, int n, int first, int width, double* lanes)
{
    for (int c = 0; c < n; ++c) {
        const double* from = plane + first + static_cast<std::ptrdiff_t>(c) * n;
        double* to = lanes + static_cast<std::ptrdiff_t>(kInterleave) * c;
        std::memcpy(to, from, sizeof(double) * width);
        for (int b = width; b < kInterleave; ++b) to[b] = 0.0;
    }
}

// The inverse of rows_to_lanes for the width lanes that hold rows.
inline void lanes_to_rows(const double* lanes, int n, int first, int width, double* plane)
{
    for (int c = 0; c < n; ++c)
        std::memcpy(plane + first + static_cast<std::ptrdiff_t>(c) * n,
                    lanes + static_cast<std::ptrdiff_t>(kInterleave) * c, sizeof(double) * width);
}

}  // namespace packets::plane
