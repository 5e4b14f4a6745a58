// Bands of rows of a column-major n x n image moved to and from scratch, for dpwt2 and idpwt2:
// rows r0 .. r0 + count - 1 (count <= kPlanarBand), one line of n values apart in the scratch,
// each column of the band read or written as one run of count neighbours.
#pragma once

#include <cstddef>

#include "biorthogonal/planar.h"

namespace biorthogonal::bands {

inline const double* at(const double* image, int n, int r, int c)
{
    return image + r + static_cast<std::ptrdiff_t>(c) * n;
}
inline double* at(double* image, int n, int r, int c)
{
    return image + r + static_cast<std::ptrdiff_t>(c) * n;
}

// lines[k * n + t] = image(r0 + k, t), t = 0 .. length-1; with split, the row split by parity
// instead, as split_parity writes it (length even).
inline void gather(const double* image, int n, int r0, int count, int length, bool split,
                   double* lines)
{
    const int half = length / 2;
    for (int t = 0; t < length; ++t) {
        const double* from = at(image, n, r0, t);
        const int to = split ? (t % 2 == 0 ? t / 2 : half + t / 2) : t;
        for (int k = 0; k < count; ++k) lines[static_cast<std::ptrdiff_t>(k) * n + to] = from[k];
    }
}

// image(r0 + k, t) = lines[k * n + t], t = 0 .. length-1.
inline void scatter(const double* lines, int n, int r0, int count, int length, double* image)
{
    for (int t = 0; t < length; ++t) {
        double* to = at(image, n, r0, t);
        for (int k = 0; k < count; ++k) to[k] = lines[static_cast<std::ptrdiff_t>(k) * n + t];
    }
}

// The bands of the leading nn rows, and the rows of band b.
inline int count_of(int nn) { return nn < kPlanarBand ? 1 : nn / kPlanarBand; }
inline int rows_of(int nn) { return nn < kPlanarBand ? nn : kPlanarBand; }

}  // namespace biorthogonal::bands
