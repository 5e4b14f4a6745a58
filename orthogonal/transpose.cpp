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

// Exchanges tile (r, c) with the transpose of tile (c, r); a diagonal tile is transposed.
void swap_tiles(double* a, int ld, int r, int c)
{
    double first[kTile * kTile];
    double second[kTile * kTile];
    load_tile(a, ld, r, c, first);
    load_tile(a, ld, c, r, second);
    store_transposed(first, a, ld, c, r);
    store_transposed(second, a, ld, r, c);
}

}  // namespace

void transpose_upper(double* a, int ld, int c)
{
    for (int r = 0; r <= c; r += kTile) swap_tiles(a, ld, r, c);
}

void transpose_lower(double* a, int ld, int nn, int c)
{
    for (int r = c; r < nn; r += kTile) swap_tiles(a, ld, r, c);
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
