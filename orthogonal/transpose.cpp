#include "orthogonal/passes.h"

#include "kernels/vec4.h"

namespace orthogonal {
namespace {

using kernels::load4;
using kernels::store4;
using kernels::vec4;

// The 4 x 4 block at rows r .. r+3 of columns c .. c+3, transposed in registers.
struct Block {
    vec4 v[4];
};

Block load_transposed(const double* a, int ld, int r, int c)
{
    const vec4 c0 = load4(a + r + c * ld), c1 = load4(a + r + (c + 1) * ld);
    const vec4 c2 = load4(a + r + (c + 2) * ld), c3 = load4(a + r + (c + 3) * ld);
    const vec4 t0 = __builtin_shufflevector(c0, c1, 0, 4, 2, 6);
    const vec4 t1 = __builtin_shufflevector(c0, c1, 1, 5, 3, 7);
    const vec4 t2 = __builtin_shufflevector(c2, c3, 0, 4, 2, 6);
    const vec4 t3 = __builtin_shufflevector(c2, c3, 1, 5, 3, 7);
    return {
        {__builtin_shufflevector(t0, t2, 0, 1, 4, 5), __builtin_shufflevector(t1, t3, 0, 1, 4, 5),
         __builtin_shufflevector(t0, t2, 2, 3, 6, 7), __builtin_shufflevector(t1, t3, 2, 3, 6, 7)}};
}

void store(const Block& b, double* a, int ld, int r, int c)
{
    for (int k = 0; k < 4; ++k) store4(a + r + (c + k) * ld, b.v[k]);
}

// Exchanges the 8 x 8 block at (r, c) of `first` with the transpose of the one at (c, r) of
// `second`, writing both into a. Each side spans one cache line in each of eight columns, which
// at power-of-two strides share one cache set: eight lines are what a set holds.
void swap_blocks(const double* first, const double* second, double* a, int ld, int r, int c)
{
    for (int p = 0; p < 8; p += 4) {
        for (int q = r == c ? p : 0; q < 8; q += 4) {
            const Block upper = load_transposed(first, ld, r + p, c + q);
            const Block lower = load_transposed(second, ld, c + q, r + p);
            store(upper, a, ld, c + q, r + p);
            store(lower, a, ld, r + p, c + q);
        }
    }
}

// Exchanges tile (r, c) with the transpose of tile (c, r), 8 x 8 blocks at a time; a diagonal
// tile is transposed. A tile outside the leading coarse x coarse block is read from `outside`
// when that is given.
void swap_tiles(double* a, int ld, int r, int c, const double* outside = nullptr, int coarse = 0)
{
    const double* first = outside != nullptr && (r >= coarse || c >= coarse) ? outside : a;
    const double* second = outside != nullptr && (c >= coarse || r >= coarse) ? outside : a;
    for (int p = 0; p < kTransposeTile; p += 8)
        for (int q = r == c ? p : 0; q < kTransposeTile; q += 8)
            swap_blocks(first, second, a, ld, r + p, c + q);
}

}  // namespace

void transpose_upper(double* a, int ld, int c)
{
    for (int r = 0; r <= c; r += kTransposeTile) swap_tiles(a, ld, r, c);
}

void transpose_lower(double* a, int ld, int nn, int c, const double* outside, int coarse)
{
    for (int r = c; r < nn; r += kTransposeTile) swap_tiles(a, ld, r, c, outside, coarse);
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
