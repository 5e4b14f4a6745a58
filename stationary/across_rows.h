// The sums of stationary/plane_rows.cpp: a periodized filter sum along the rows of a column-major
// n x n plane, for every row at once. Each row's sum starts at 0.0 and takes its terms in
// increasing tap order, as the one-signal stages (kernels/filters.h) do along a row, so its value
// is bit-identical to theirs; the rows go side by side in vectors. Internal linkage: the object
// that includes it is compiled once per instruction-set level (kernels/levels.h).
#pragma once

#include <cstddef>

#include "kernels/vec4.h"

namespace stationary {
namespace {

// The taps of a sum and the columns they meet: tap i is filter[first + i * stride], i < count,
// and meets column base + q_i of the plane, q_0 = start (0 <= start < period) and q_{i+1} = q_i +
// step (step +1 or -1) taken mod period. The filter may be null when count is 0.
struct RowTaps {
    const double* filter;
    int first;
    int stride;
    int count;
    int base;
    int start;
    int step;
    int period;
};

inline double tap(const RowTaps& t, int i)
{
    return t.filter[t.first + static_cast<std::ptrdiff_t>(i) * t.stride];
}

// Rows r .. r + kRowChunk - 1 of the sum of the plane's columns (n rows each) with the taps.
inline constexpr int kRowChunk = 16;
struct RowChunk {
    kernels::vec4 lane[kRowChunk / 4];
};
inline RowChunk row_chunk(const double* plane, int n, const RowTaps& t, int r)
{
    RowChunk acc = {};
    for (int i = 0, q = t.start; i < t.count; ++i) {
        const double* column = plane + static_cast<std::ptrdiff_t>(t.base + q) * n + r;
        const kernels::vec4 c = kernels::splat4(tap(t, i));
        for (int v = 0; v < kRowChunk / 4; ++v) acc.lane[v] += c * kernels::load4(column + 4 * v);
        q += t.step;
        if (q == t.period) q = 0;
        if (q < 0) q = t.period - 1;
    }
    return acc;
}

// Row r of the same sum, for planes of fewer than kRowChunk rows.
inline double row_value(const double* plane, int n, const RowTaps& t, int r)
{
    double s = 0.0;
    for (int i = 0, q = t.start; i < t.count; ++i) {
        s += tap(t, i) * plane[static_cast<std::ptrdiff_t>(t.base + q) * n + r];
        q += t.step;
        if (q == t.period) q = 0;
        if (q < 0) q = t.period - 1;
    }
    return s;
}

}  // namespace
}  // namespace stationary
