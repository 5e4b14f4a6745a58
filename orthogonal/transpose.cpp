#include "orthogonal/passes.h"

namespace orthogonal {
namespace {

// Tile (r, c): rows r .. r+kTile-1 of columns c .. c+kTile-1, copied out column by column.
void load_tile(const double* a, int ld, int r, int c, double* tile)
{
    for (int k = 0; k < kTile; ++k)
        for (int b = 0; b < kTile; ++b) tile[k * kTile + b] = a[r + b + (c + k) * ld];
}

// Writes the transpose of a loaded tile to tile (r, c).
void store_transposed(const double* tile, double* a, int ld, int r, int c)
{
    for (int k = 0; k < kTile; ++k)
        for (int b = 0; b < kTile; ++b) a[r + b + (c + k) * ld] = tile[b * kTile + k];
}

// Exchanges tile (r, c) with the transpose of tile (c, r); a diagonal tile is transposed. A
// tile outside the leading coarse x coarse block is read from `outside` when that is given.
void swap_tiles(double* a, int ld, int r, int c, const double* outside = nullptr, int coarse = 0)
{
    const auto from = [&](int tr, int tc) {
        return outside != nullptr && (tr >= coarse || tc >= coarse) ? outside : a;
    };
    double first[kTile * kTile];
    double second[kTile * kTile];
    load_tile(from(r, c), ld, r, c, first);
    load_tile(from(c, r), ld, c, r, second);
    store_transposed(first, a, ld, c, r);
    store_transposed(second, a, ld, r, c);
}

}  // namespace

void transpose_upper(double* a, int ld, int c)
{
    for (int r = 0; r <= c; r += kTile) swap_tiles(a, ld, r, c);
}

void transpose_lower(double* a, int ld, int nn, int c, const double* outside, int coarse)
{
    for (int r = c; r < nn; r += kTile) swap_tiles(a, ld, r, c, outside, coarse);
}

void transpose_small(double* a, int ld, int nn)
{
    for (int c = 0; c < nn; ++c)
        for (int r = 0; r < c; ++r) {
            const double t = a[r + c * ld];
            a[r + c * ld] = a[c + r * ld];
            a[c + r * ld] = t;
        }
}

}  // namespace orthogonal
