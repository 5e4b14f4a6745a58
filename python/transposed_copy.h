// The copy the Python face makes of a C-order image to hand the plans its column-major form: a
// transposition, done in square tiles so that both sides move whole cache lines (a copy through
// the transposed strides alone reads one value per cache line on one side).
#pragma once

#include <algorithm>
#include <cstddef>

#include "kernels/parallel.h"

namespace python_face {

// to[i * cols + j] = from[i + j * rows], i < rows, j < cols, for each of `count` blocks of
// rows * cols values one after the other; on several threads for large blocks. from and to
// do not overlap.
inline void transposed_copy(const double* from, std::size_t count, std::size_t rows,
                            std::size_t cols, double* to)
{
    constexpr std::size_t kTile = 32;
    const std::size_t area = rows * cols, strips = (rows + kTile - 1) / kTile;
    const std::size_t pieces = count * strips;
    if (pieces == 0) return;
    const int workers =
        kernels::workers_for(static_cast<int>(std::min<std::size_t>(pieces, 1 << 30)),
                             static_cast<double>(area) * count);
    kernels::run_pieces(static_cast<int>(std::min<std::size_t>(pieces, 1 << 30)), workers,
                        [&](int, int piece) {
                            const std::size_t block = piece / strips, i0 = piece % strips * kTile;
                            const double* src = from + block * area;
                            double* dst = to + block * area;
                            const std::size_t i1 = std::min(i0 + kTile, rows);
                            for (std::size_t j0 = 0; j0 < cols; j0 += kTile) {
                                const std::size_t j1 = std::min(j0 + kTile, cols);
                                for (std::size_t i = i0; i < i1; ++i)
                                    for (std::size_t j = j0; j < j1; ++j)
                                        dst[i * cols + j] = src[i + j * rows];
                            }
                        });
}

}  // namespace python_face
