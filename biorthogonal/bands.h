// Declared here: the band stages analysis_band and synthesis_band (bands.cpp); the band moves
// gather, scatter and gather_padded, defined here.
//
// Bands of rows of a column-major n x n image for dpwt2 and idpwt2: rows r0 .. r0 + count - 1
// (count <= kPlanarBand). A band is moved to scratch in one of two forms: as lines, row k of the
// band at lines[k * n ..] for the one-dimensional stages; or padded, the band's kPlanarBand rows
// side by side, position t (a column of the band) at padded[kPlanarBand * t ..], periodically
// extended by `pad` positions on either side, for the band stages, which filter all rows of the
// band at once and so read and write each column of the band as one run of neighbours. The band
// stages give every output the terms, in the order, of the one-dimensional stages
// (symmetric.h): bit-identical.
#pragma once

#include <algorithm>
#include <cstddef>

#include "biorthogonal/planar.h"

namespace biorthogonal::bands {

inline std::ptrdiff_t offset(int n, int r, int c) { return r + static_cast<std::ptrdiff_t>(c) * n; }

// lines[k * n + t] = image(r0 + k, t), t = 0 .. length-1; with split, the row split by parity
// instead, as split_parity writes it (length even).
inline void gather(const double* image, int n, int r0, int count, int length, bool split,
                   double* lines)
{
    const int half = length / 2;
    for (int t = 0; t < length; ++t) {
        const double* from = image + offset(n, r0, t);
        const int to = split ? (t % 2 == 0 ? t / 2 : half + t / 2) : t;
        for (int k = 0; k < count; ++k) lines[static_cast<std::ptrdiff_t>(k) * n + to] = from[k];
    }
}

// image(r0 + k, t) = lines[k * n + t], t = 0 .. length-1.
inline void scatter(const double* lines, int n, int r0, int count, int length, double* image)
{
    for (int t = 0; t < length; ++t) {
        double* to = image + offset(n, r0, t);
        for (int k = 0; k < count; ++k) to[k] = lines[static_cast<std::ptrdiff_t>(k) * n + t];
    }
}

// The positions a band stage of filters of m_a and m_b taps reads past either end of its period.
inline int pad_of(int m_a, int m_b) { return std::max({m_a, m_b, 0}); }

// padded[kPlanarBand * (p + pad) + k] = image(r0 + k, first + (p mod length)), k below
// kPlanarBand, p = -pad .. length + pad - 1: columns first .. first + length - 1 of the band,
// extended periodically (pad may exceed length).
inline void gather_padded(const double* image, int n, int r0, int first, int length, int pad,
                          double* padded)
{
    for (int p = -pad; p < length + pad; ++p) {
        const int t = ((p % length) + length) % length;
        std::copy_n(image + offset(n, r0, first + t), kPlanarBand,
                    padded + static_cast<std::ptrdiff_t>(kPlanarBand) * (p + pad));
    }
}

// The bands of the leading nn rows, and the rows of each.
inline int count_of(int nn) { return nn < kPlanarBand ? 1 : nn / kPlanarBand; }
inline int rows_of(int nn) { return nn < kPlanarBand ? nn : kPlanarBand; }

// One analysis stage of the rows of a band, from x = gather_padded(..., 0, nn, pad) advanced by
// pad positions (so x[kPlanarBand * t ..] is position t, t = -pad .. nn + pad - 1, pad at least
// pad_of(m_h, m_d)): image(r0 + k, i) = downlopbs(row k, nn, h, m_h)[i] and
// image(r0 + k, nn/2 + i) = downhipbs(row k, nn, g, m_d)[i], i = 0 .. nn/2 - 1.
void analysis_band(const double* x, int nn, const double* h, int m_h, const double* g, int m_d,
                   double* image, int n, int r0);

// One synthesis stage of the rows of a band, from a and d, the coarse and detail halves of the
// rows, each as analysis_band's x with nn positions (pad at least pad_of(m_h, m_d)):
// image(r0 + k, p) = synthesis_level(a of row k, d of row k, nn, f, m_d, v, m_h)[p],
// p = 0 .. 2nn - 1.
void synthesis_band(const double* a, const double* d, int nn, const double* f, int m_d,
                    const double* v, int m_h, double* image, int n, int r0);

}  // namespace biorthogonal::bands
