// Ranges of the outputs of one stage, or of the positions of one move, handed to the workers of
// a driver call (kernels/parallel.h): each range is computed by the same code as the whole.
#pragma once

#include <algorithm>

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
