// The sine and cosine tables of the DCT-II/III and DST-II/III plug-ins, kept between calls: a few
// lengths, least recently used first out, under a bound on memory. Safe under concurrent calls:
// an entry is built once, then only read, and lives while any call still holds it.
#pragma once

#include <memory>
#include <vector>

namespace trigonometric {

// The table area of length 2^m (kernels/hartley.h) with its tables built, or nullptr when the
// length is beyond what the cache keeps or memory for it ran out; the caller then builds its own.
std::shared_ptr<const std::vector<double>> cached_tables(int m);

}  // namespace trigonometric
