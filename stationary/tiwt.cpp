#include <cstddef>
#include <utility>

#include "kernels/arrays.h"
#include "kernels/direct_split.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "kernels/parallel.h"
#include "kernels/work_ranges.h"
#include "stationary/translation_invariant.h"

namespace stationary {
namespace {

using kernels::in_ranges;
using kernels::kInterleave;
using kernels::Ranges;
using kernels::ranges_for;
using kernels::splits_directly;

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
// 3 w + 16 m values of scratch. The shifted block reads one position earlier. Each move and stage
// runs in ranges on the workers.
void split_segments(double* coarse, double* detail, int j, int w, const double* hpf,
                    const double* lpf, int m, double* scratch, int workers)
{
    const int hw = w / 2;
    const int count = w / (2 * kInterleave);  // outputs per segment
    double* lanes = scratch;
    double* halves = scratch + w + 2 * kInterleave * m;
    double* rows = coarse + j * w;
    in_ranges(w / kInterleave + 2 * m, workers, [&](int begin, int end) {
        kernels::segments_to_lanes_part(rows, w, m, begin, end, lanes);
    });
    // Stage s: the details (s < 2) or coarse values of the block (s even) or of its shift.
    const Ranges r = ranges_for(count, 4, workers);
    kernels::run_pieces(4 * r.parts, workers, [&](int, int piece) {
        const int part = piece / 4, stage = piece % 4, first = r.begin(part);
        const int size = r.end(part) - first, start = (stage % 2 == 0 ? m : m - 1) + 2 * first;
        double* out = halves + stage * hw + kInterleave * first;
        if (stage < 2)
            kernels::downhi_segments(lanes, start, size, hpf, m, out);
        else
            kernels::downlo_segments(lanes, start, size, lpf, m, out);
    });
    in_ranges(count, workers, [&](int begin, int end) {
        kernels::from_lanes_part(halves, count, begin, end, detail + j * w);
        kernels::from_lanes_part(halves + hw, count, begin, end, detail + j * w + hw);
        kernels::from_lanes_part(halves + 2 * hw, count, begin, end, rows);
        kernels::from_lanes_part(halves + 3 * hw, count, begin, end, rows + hw);
    });
}

// Outputs first .. last-1 of each of the four halves block j of w values of `in` splits into:
// the details of the block and of its shift into the rows of block j of `detail`, their coarse
// values into the same rows of `out`. in and out separate.
void split_direct(const double* in, double* out, double* detail, int j, int w, const double* hpf,
                  const double* lpf, int m, int first, int last)
{
    const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(j) * w;
    const int hw = w / 2;
    kernels::split_block<0>(in + start, w, hpf, lpf, m, first, last, out + start, detail + start);
    kernels::split_block<1>(in + start, w, hpf, lpf, m, first, last, out + start + hw,
                            detail + start + hw);
}

// The stages first .. last (all split directly) of the rows of block j of stage `first`, w
// values, depth first: the block's halves are the blocks 2j and 2j + 1 of the next stage, so
// each stage reads what the one before it wrote while it is still in cache.
template <class In, class Out, class Kept>
void split_rows(const In& stage_in, const Out& stage_out, const Kept& keep, double* table, int n,
                int first, int last, int j, int w, const double* hpf, const double* lpf, int m)
{
    split_direct(stage_in(first), stage_out(first), table + static_cast<std::ptrdiff_t>(first) * n,
                 j, w, hpf, lpf, m, 0, w / 2);
    keep(first, static_cast<std::ptrdiff_t>(j) * w, w);
    if (first == last) return;
    for (int c = 0; c < 2; ++c)
        split_rows(stage_in, stage_out, keep, table, n, first + 1, last, 2 * j + c, w / 2, hpf, lpf,
                   m);
}

// Blocks a stage must split before the rows of whole blocks are handed out, so that the
// workers, each taking the next block not yet taken, end close together.
int blocks_wanted(int workers) { return 4 * workers; }

// Stages 1 .. L in tiles: tile t covers rows t c .. (t + 1) c - 1 of every block of a stage, c
// = 1/T of its length. A tile carries a window of each block, its rows and a halo on either side,
// from x through every stage at once in scratch of its own, and writes the rows of its details
// and, after stage L, of the coarse values to `out`: one pass over x instead of L passes over the
// table. The halo, recomputed by each tile that needs it, shrinks by the filter's reach and the
// shift at every stage and ends at stage L. Each value is split_block's sum over the same
// values, so the bytes are those of a stage-by-stage run. With `stages`, the coarse values of
// stages 1 .. L - 1 go to its rows too, stage k's at (k - 1) n.
void split_tiles(const double* x, int n, int L, const double* hpf, const double* lpf, int m,
                 double* table, double* out, double* stages, double* scratch, int workers)
{
    const int reach = m > 0 ? (m - 1) / 2 : 0;
    const int pad = reach + 1;  // the shifted split reads one sample further back
    int T = 1;  // tiles: four per worker, none shorter than 256 rows of a block after stage L
    while (T < 4 * workers && (n >> L) / (2 * T) >= 256) T *= 2;
    int halo[32];
    halo[L] = 0;
    for (int k = L - 1; k >= 0; --k) halo[k] = 2 * halo[k + 1] + 2 * pad;
    // The windows of the coarse values after stage k, in slots with `pad` values of room in front:
    // split_block writes outputs pad .. of the next stage's windows, the ones whose reads stay
    // inside for both shifts.
    const auto length = [&](int k) { return (n >> k) / T + 2 * halo[k]; };
    const auto slot = [&](int k) { return static_cast<std::size_t>(length(k) + pad); };
    std::size_t area[2] = {0, 0};  // the windows after the even and after the odd stages
    for (int k = 0; k <= L; ++k)
        area[k % 2] = std::max(area[k % 2], (std::size_t{1} << k) * slot(k));
    // Each worker's windows lie side by side in the caller's first 3 n values of scratch where
    // they fit, which saves allocating and first touching them on every call.
    const std::size_t each = area[0] + area[1] + slot(1);
    const bool side_by_side = each * workers <= 3 * static_cast<std::size_t>(n);
    const kernels::WorkerScratch more(side_by_side ? 1 : workers, each);
    kernels::run_pieces(T, workers, [&](int worker, int t) {
        double* mine = side_by_side ? scratch + worker * each : more.of(worker, scratch);
        double* windows[2] = {mine, mine + area[0]};
        double* details = windows[1] + area[1];
        double* window = windows[0] + pad;
        for (int k = 0, p = t * (n / T) - halo[0]; k < length(0); ++k, ++p)
            window[k] = x[p < 0 ? p + n : p >= n ? p - n : p];
        for (int k = 0; k < L; ++k) {
            const int w = n >> k, hw = w / 2, core = hw / T;
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(t) * core;
            double* detail = table + static_cast<std::ptrdiff_t>(k + 1) * n;
            for (int j = 0; j < (1 << k); ++j) {
                const double* parent = windows[k % 2] + j * slot(k) + pad;
                double* lo[2] = {windows[(k + 1) % 2] + 2 * j * slot(k + 1),
                                 windows[(k + 1) % 2] + (2 * j + 1) * slot(k + 1)};
                const std::ptrdiff_t rows = static_cast<std::ptrdiff_t>(j) * w + at;
                kernels::split_block<0>(parent, length(k), hpf, lpf, m, pad, pad + length(k + 1),
                                        lo[0], details);
                kernels::copydouble(details + pad + halo[k + 1], detail + rows, core);
                kernels::split_block<1>(parent, length(k), hpf, lpf, m, pad, pad + length(k + 1),
                                        lo[1], details);
                kernels::copydouble(details + pad + halo[k + 1], detail + rows + hw, core);
                double* to = k + 1 == L          ? out
                             : stages != nullptr ? stages + static_cast<std::ptrdiff_t>(k) * n
                                                 : nullptr;
                if (to != nullptr) {
                    kernels::copydouble(lo[0] + pad + halo[k + 1], to + rows, core);
                    kernels::copydouble(lo[1] + pad + halo[k + 1], to + rows + hw, core);
                }
            }
        }
    });
}

}  // namespace

void rshift(const double* src, double* dst, int w)
{
    dst[0] = src[w - 1];
    for (int k = 1; k < w; ++k) dst[k] = src[k - 1];
}

namespace {

// tiwt, and with `stages` (nullptr: none) the coarse values of stages 1 .. D - 1 as well.
void table_of(const double* x, int n, int D, const double* hpf, const double* lpf, int m,
              double* table, double* stages, double* scratch)
{
    // Each stage is about 2 n m multiply-adds and a few passes over n values, in stages and
    // moves whose outputs are independent.
    const int workers =
        kernels::workers_for(kernels::thread_count(), 2.0 * static_cast<double>(n) * (m + 4));
    double* coarse = table;
    // The stages of large blocks, 1 .. direct, are split straight from the coarse values before
    // them into the next, alternating between spare and coarse so that the last ends in coarse;
    // stage 1 reads x.
    int direct = 0;
    for (int blocks = 1, w = n; direct < D && splits_directly(blocks, w, m);
         ++direct, blocks *= 2, w /= 2) {
    }
    double* spare = scratch + 3 * static_cast<std::ptrdiff_t>(n);
    const auto stage_out = [&](int l) { return (direct - l) % 2 == 0 ? coarse : spare; };
    const auto stage_in = [&](int l) -> const double* { return l == 1 ? x : stage_out(l - 1); };
    // With fewer blocks than wanted for the workers, the stages that split them go in tiles.
    int tiled = 0;
    while (workers > 1 && tiled < direct && (1 << tiled) < blocks_wanted(workers)) ++tiled;
    // Rows begin .. begin + count - 1 of stage l's coarse values, copied to `stages` below stage D.
    const auto keep = [&](int l, std::ptrdiff_t begin, std::ptrdiff_t count) {
        if (stages != nullptr && l < D)
            kernels::copydouble(stage_out(l) + begin,
                                stages + static_cast<std::ptrdiff_t>(l - 1) * n + begin,
                                static_cast<int>(count));
    };
    const auto keep_all = [&](int l, const double* from) {
        if (stages == nullptr || l >= D) return;
        in_ranges(n, workers, [&](int begin, int end) {
            kernels::copydouble(
                from + begin, stages + static_cast<std::ptrdiff_t>(l - 1) * n + begin, end - begin);
        });
    };
    if (tiled > 0) {
        split_tiles(x, n, tiled, hpf, lpf, m, table, stage_out(tiled), stages, scratch, workers);
        keep_all(tiled, stage_out(tiled));
    }
    int l = tiled + 1;
    for (int blocks = 1 << tiled, w = n >> tiled; l <= direct; ++l, blocks *= 2, w /= 2) {
        if (workers > 1 && blocks >= blocks_wanted(workers)) {
            // Blocks enough for the workers: each takes the rows of whole blocks through the
            // remaining direct stages.
            kernels::run_pieces(blocks, workers, [&](int, int j) {
                split_rows(stage_in, stage_out, keep, table, n, l, direct, j, w, hpf, lpf, m);
            });
            l = direct + 1;
            break;
        }
        const Ranges r = ranges_for(w / 2, 2 * blocks, workers);
        kernels::run_pieces(blocks * r.parts, workers, [&](int, int piece) {
            const int j = piece / r.parts, part = piece % r.parts;
            split_direct(stage_in(l), stage_out(l), table + static_cast<std::ptrdiff_t>(l) * n, j,
                         w, hpf, lpf, m, r.begin(part), r.end(part));
        });
        keep_all(l, stage_out(l));
    }
    if (direct == 0) {
        in_ranges(n, workers, [&](int begin, int end) {
            kernels::copydouble(x + begin, coarse + begin, end - begin);
        });
    }
    // The rest of the first three stages split fewer than eight blocks, one at a time.
    for (int blocks = 1 << (l - 1), w = n >> (l - 1); l <= D && blocks < kInterleave;
         ++l, blocks *= 2, w /= 2) {
        double* detail = table + static_cast<std::ptrdiff_t>(l) * n;
        for (int j = 0; j < blocks; ++j) {
            if (kernels::splits_in_segments(w, m))
                split_segments(coarse, detail, j, w, hpf, lpf, m, scratch, workers);
            else
                split_block(coarse, detail, j, w, hpf, lpf, m, scratch);
        }
        keep_all(l, coarse);
    }
    if (l > D) return;

    // From then on every block descends from one of the eight blocks of stage 3, and the eight
    // subtrees are split side by side: lane b holds rows b q .. b q + q - 1 of every column. The
    // coarse values stay in lanes between stages; each detail column leaves the lanes once.
    const int q = n / kInterleave;
    double* now = scratch;
    double* next = scratch + n;
    double* details = scratch + 2 * static_cast<std::ptrdiff_t>(n);
    in_ranges(q, workers,
              [&](int begin, int end) { kernels::to_lanes_part(coarse, q, begin, end, now); });
    for (int w = n >> (l - 1); l <= D; ++l, w /= 2) {
        const int hw = w / 2;
        // Lane block j covers lane positions 8 j w .. 8 (j + 1) w - 1; each gives four stages,
        // the details and coarse values of it and of its shift, split in ranges of outputs.
        const int groups = q / w;
        const Ranges r = ranges_for(hw, 4 * groups, workers);
        kernels::run_pieces(4 * groups * r.parts, workers, [&](int, int piece) {
            const int j = piece / (4 * r.parts), part = piece / 4 % r.parts, stage = piece % 4;
            const int shift = stage % 2;
            const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(kInterleave) * w * j,
                                 half = static_cast<std::ptrdiff_t>(kInterleave) * hw * shift;
            if (stage < 2)
                kernels::downhi_lanes_part(now + start, w, hpf, m, shift, r.begin(part),
                                           r.end(part), details + start + half);
            else
                kernels::downlo_lanes_part(now + start, w, lpf, m, shift, r.begin(part),
                                           r.end(part), next + start + half);
        });
        in_ranges(q, workers, [&](int begin, int end) {
            kernels::from_lanes_part(details, q, begin, end,
                                     table + static_cast<std::ptrdiff_t>(l) * n);
            if (stages != nullptr && l < D)
                kernels::from_lanes_part(next, q, begin, end,
                                         stages + static_cast<std::ptrdiff_t>(l - 1) * n);
        });
        std::swap(now, next);
    }
    in_ranges(q, workers,
              [&](int begin, int end) { kernels::from_lanes_part(now, q, begin, end, coarse); });
}

}  // namespace

void tiwt(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
          double* scratch)
{
    table_of(x, n, D, hpf, lpf, m, table, nullptr, scratch);
}

void tiwt_stages(const double* x, int n, int D, const double* hpf, const double* lpf, int m,
                 double* table, double* stages, double* scratch)
{
    table_of(x, n, D, hpf, lpf, m, table, stages, scratch);
}

}  // namespace stationary
