// Ranges of the outputs of one stage, or of the positions of one move, handed to the workers of
// a driver call (kernels/parallel.h): each range is computed by the same code as the whole.
#pragma once

#include <algorithm>
#include <functional>

#include "kernels/parallel.h"

namespace kernels {

// Ranges of outputs of one stage handed to separate workers: `parts` ranges of about equal
// length covering 0 .. count-1; one range when the call runs serially.
struct Ranges {
    int count;
    int parts;
    int begin(int r) const { return static_cast<int>(static_cast<long long>(count) * r / parts); }
    int end(int r) const { return begin(r + 1); }
};

// Enough ranges per stage for every worker to have several, none shorter than 64 outputs.
inline Ranges ranges_for(int count, int stages, int workers)
{
    if (workers <= 1) return {count, 1};
    const int wanted = (4 * workers + stages - 1) / stages;
    return {count, std::max(1, std::min(wanted, count / 64))};
}

// The levels `level` .. `deepest` of a tree, level t holding 2^t blocks and block i of level t
// made from blocks 2i and 2i + 1 of level t + 1, merged on the workers from the deepest up:
// merge(t, i, first, last) makes outputs first .. last - 1 of block i of level t, which has
// outputs(t) of them, each costing about work_per_output multiply-adds. The 2^level subtrees go
// whole, the same number to every worker, each merged from its deepest level up while its rows
// are in cache; the fewer than `workers` left over go level by level, each level's blocks in
// ranges for as many workers as their work affords (workers_for), so that the others need not
// idle while one more subtree is merged. When it affords only one, every subtree goes whole.
template <class Merge, class Outputs>
void merge_subtrees(int level, int deepest, int workers, double work_per_output, const Merge& merge,
                    const Outputs& outputs)
{
    const int roots = 1 << level;
    int whole = roots / workers * workers;
    // Every level of the subtrees left over has as many outputs as the deepest one.
    const double left_work =
        static_cast<double>(roots - whole) * (1 << (deepest - level)) * outputs(deepest);
    const int left_workers = std::min(workers, workers_for(workers, left_work * work_per_output));
    if (left_workers <= 1) whole = roots;
    const std::function<void(int, int)> subtree = [&](int t, int i) {
        if (t < deepest) {
            subtree(t + 1, 2 * i);
            subtree(t + 1, 2 * i + 1);
        }
        merge(t, i, 0, outputs(t));
    };
    run_pieces(whole, workers, [&](int, int i) { subtree(level, i); });
    for (int t = deepest; t >= level && whole < roots; --t) {
        const int per = 1 << (t - level), first = whole * per, blocks = (roots - whole) * per;
        const Ranges r = ranges_for(outputs(t), blocks, left_workers);
        run_pieces(blocks * r.parts, left_workers, [&](int, int piece) {
            const int part = piece % r.parts;
            merge(t, first + piece / r.parts, r.begin(part), r.end(part));
        });
    }
}

// Runs move(begin, end) over ranges covering positions 0 .. count-1 on the workers, every range
// but the last starting and ending at a multiple of 8 (the lane moves go by tiles of 8).
template <class Move>
void in_ranges(int count, int workers, const Move& move)
{
    const int parts = workers <= 1 ? 1 : std::max(1, std::min(4 * workers, count / 512));
    const auto edge = [&](int r) {
        return r == parts ? count
                          : static_cast<int>(static_cast<long long>(count) * r / parts) / 8 * 8;
    };
    run_pieces(parts, workers, [&](int, int r) {
        if (edge(r) < edge(r + 1)) move(edge(r), edge(r + 1));
    });
}

}  // namespace kernels
