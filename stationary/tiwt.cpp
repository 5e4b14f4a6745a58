#include <cstddef>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "stationary/translation_invariant.h"

namespace stationary {
namespace {

using kernels::kLanes;

// Splits block j of w coarse values, and its shift, into the rows of block j of the coarse and
// detail columns. The block is copied out first, so its four halves go straight to its own rows.
void split_block(double* coarse, double* detail, int j, int w, const double* hpf, const double* lpf,
                 int m, double* scratch)
{
    const int hw = w / 2;
    double* block = scratch;
    double* shifted = scratch + w;
    double* rows = coarse + j * w;
    kernels::copydouble(rows, block, w);
    rshift(block, shifted, w);
    kernels::downhi(block, w, hpf, m, detail + j * w);
    kernels::downhi(shifted, w, hpf, m, detail + j * w + hw);
    kernels::downlo(block, w, lpf, m, rows);
    kernels::downlo(shifted, w, lpf, m, rows + hw);
}

// The same for blocks j .. j+7 at once, in lanes: 24 w values of scratch.
void split_eight(double* coarse, double* detail, int j, int w, const double* hpf, const double* lpf,
                 int m, double* scratch)
{
    const int hw = w / 2;
    double* lanes = scratch;
    double* halves[4] = {lanes + kLanes * w, lanes + 12 * w, lanes + 16 * w, lanes + 20 * w};
    const double* in[kLanes];
    for (int b = 0; b < kLanes; ++b) in[b] = coarse + (j + b) * w;
    kernels::gather_lanes(in, w, lanes);
    kernels::downhi_lanes(lanes, w, hpf, m, 0, halves[0]);
    kernels::downhi_lanes(lanes, w, hpf, m, 1, halves[1]);
    kernels::downlo_lanes(lanes, w, lpf, m, 0, halves[2]);
    kernels::downlo_lanes(lanes, w, lpf, m, 1, halves[3]);
    double* const columns[4] = {detail, detail, coarse, coarse};
    for (int k = 0; k < 4; ++k) {
        double* out[kLanes];
        for (int b = 0; b < kLanes; ++b) out[b] = columns[k] + (j + b) * w + (k % 2) * hw;
        kernels::scatter_lanes(halves[k], hw, out);
    }
}

}  // namespace

void rshift(const double* src, double* dst, int w)
{
    dst[0] = src[w - 1];
    for (int k = 1; k < w; ++k) dst[k] = src[k - 1];
}

void tiwt(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
          double* scratch)
{
    double* coarse = table;
    kernels::copydouble(x, coarse, n);
    for (int l = 1, blocks = 1, w = n; l <= D; ++l, blocks *= 2, w /= 2) {
        double* detail = table + static_cast<std::ptrdiff_t>(l) * n;
        // Eight or more blocks (so w <= n/8) go through the lanes; the first stages block by block.
        if (blocks >= kLanes) {
            for (int j = 0; j < blocks; j += kLanes) split_eight(coarse, detail, j, w, hpf, lpf, m, scratch);
        } else {
            for (int j = 0; j < blocks; ++j) split_block(coarse, detail, j, w, hpf, lpf, m, scratch);
        }
    }
}

}  // namespace stationary
