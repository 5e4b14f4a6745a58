#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "stationary/translation_invariant.h"

namespace stationary {
namespace {

using kernels::kInterleave;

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

// The same split with the block's eight segments side by side, for blocks of at least 16 m values:
// 3 w + 16 m values of scratch. The shifted block reads one position earlier.
void split_segments(double* coarse, double* detail, int j, int w, const double* hpf,
                    const double* lpf, int m, double* scratch)
{
    const int hw = w / 2;
    const int count = w / (2 * kInterleave);  // outputs per segment
    double* lanes = scratch;
    double* halves = scratch + w + 2 * kInterleave * m;
    double* rows = coarse + j * w;
    kernels::segments_to_lanes(rows, w, m, lanes);
    kernels::downhi_segments(lanes, m, count, hpf, m, halves);
    kernels::downhi_segments(lanes, m - 1, count, hpf, m, halves + hw);
    kernels::downlo_segments(lanes, m, count, lpf, m, halves + 2 * hw);
    kernels::downlo_segments(lanes, m - 1, count, lpf, m, halves + 3 * hw);
    kernels::from_lanes(halves, count, detail + j * w);
    kernels::from_lanes(halves + hw, count, detail + j * w + hw);
    kernels::from_lanes(halves + 2 * hw, count, rows);
    kernels::from_lanes(halves + 3 * hw, count, rows + hw);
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
    // The first three stages split fewer than eight blocks, one at a time.
    int l = 1;
    for (int blocks = 1, w = n; l <= D && blocks < kInterleave; ++l, blocks *= 2, w /= 2) {
        double* detail = table + static_cast<std::ptrdiff_t>(l) * n;
        for (int j = 0; j < blocks; ++j) {
            if (kernels::splits_in_segments(w, m))
                split_segments(coarse, detail, j, w, hpf, lpf, m, scratch);
            else
                split_block(coarse, detail, j, w, hpf, lpf, m, scratch);
        }
    }
    if (l > D) return;

    // From then on every block descends from one of the eight blocks of stage 3, and the eight
    // subtrees are split side by side: lane b holds rows b q .. b q + q - 1 of every column. The
    // coarse values stay in lanes between stages; each detail column leaves the lanes once.
    const int q = n / kInterleave;
    double* now = scratch;
    double* next = scratch + n;
    double* details = scratch + 2 * static_cast<std::ptrdiff_t>(n);
    kernels::to_lanes(coarse, q, now);
    for (int w = q; l <= D; ++l, w /= 2) {
        const int hw = w / 2;
        for (int start = 0; start < kInterleave * q; start += kInterleave * w) {
            kernels::downhi_lanes(now + start, w, hpf, m, 0, details + start);
            kernels::downhi_lanes(now + start, w, hpf, m, 1, details + start + kInterleave * hw);
            kernels::downlo_lanes(now + start, w, lpf, m, 0, next + start);
            kernels::downlo_lanes(now + start, w, lpf, m, 1, next + start + kInterleave * hw);
        }
        kernels::from_lanes(details, q, table + static_cast<std::ptrdiff_t>(l) * n);
        std::swap(now, next);
    }
    kernels::from_lanes(now, q, coarse);
}

}  // namespace stationary
