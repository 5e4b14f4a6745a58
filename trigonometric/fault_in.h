// Fresh scratch of the longest transforms, faulted in on several threads before the transform
// runs: the kernel zeroes each page on its first write, and that zeroing, done on the one thread
// that makes the twiddle tables, would stand in that serial path.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

#include "kernels/parallel.h"

namespace trigonometric {

// Writes one NaN into every 4 KiB page of values[0 .. count), the pages shared out over the
// call's workers; the transforms write all their scratch before they read it.
inline void fault_in(double* values, std::size_t count)
{
    constexpr std::size_t kPage = 4096 / sizeof(double);
    constexpr std::size_t kPerPiece = std::size_t{1} << 18;  // 2 MiB
    const std::size_t pieces = (count + kPerPiece - 1) / kPerPiece;
    if (pieces > static_cast<std::size_t>(std::numeric_limits<int>::max())) return;
    const int p = static_cast<int>(pieces);
    const int workers = kernels::workers_for(p, static_cast<double>(count));
    if (workers <= 1) return;  // on one thread the transform's own first writes cost the same
    kernels::run_pieces(p, workers, [&](int, int piece) {
        const std::size_t begin = static_cast<std::size_t>(piece) * kPerPiece;
        const std::size_t end = std::min(count, begin + kPerPiece);
        for (std::size_t i = begin; i < end; i += kPage)
            values[i] = std::numeric_limits<double>::quiet_NaN();
    });
}

}  // namespace trigonometric
