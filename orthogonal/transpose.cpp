#include "orthogonal/passes.h"

namespace orthogonal {
namespace {

constexpr int kTile = 16;  // two cache lines of doubles per tile column

// Tile (r, c) of the block: rows r .. r+15 of columns c .. c+15, copied out column by column.
void load_tile(const double* a, int ld, int r, int c, double* tile)
{
    for (int k = 0; k < kTile; ++k)
        for (int b = 0; b < kTile; ++b) tile[k * kTile + b] = a[r + b + (c + k) * ld];
}

// Writes the transpose of a loaded tile to rows r .. r+15 of columns c .. c+15.
void store_transposed(const double* tile, double* a, int ld, int r, int c)
{
    for (int k = 0; k < kTile; ++k)
        for (int b = 0; b < kTile; ++b) a[r + b + (c + k) * ld] = tile[b * kTile + k];
}

}  // namespace

void transpose_block(double* a, int ld, int nn)
{
    if (nn < kTile) {
        for (int c = 0; c < nn; ++c)
            for (int r = 0; r < c; ++r) {
                const double t = a[r + c * ld];
                a[r + c * ld] = a[c + r * ld];
                a[c + r * ld] = t;
            }
        return;
    }
    double upper[kTile * kTile];
    double lower[kTile * kTile];
    for (int r = 0; r < nn; r += kTile) {
        for (int c = r; c < nn; c += kTile) {
            load_tile(a, ld, r, c, upper);
            load_tile(a, ld, c, r, lower);
            store_transposed(upper, a, ld, c, r);
            store_transposed(lower, a, ld, r, c);  // a diagonal tile stores its own transpose
        }
    }
}

}  // namespace orthogonal
