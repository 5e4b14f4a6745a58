// The twiddle tables of the trigonometric transforms, kept between calls: the Hartley tables
// (kernels/hartley.h), those of the DCT-IV and those of the DCT-II/III and DST-II/III built on
// it (kernels/dct4.h).
// A few lengths, least recently used first out, under a bound on memory; one cache serves the
// plug-ins and the checked layer alike (a plug-in module keeps its own). Safe under concurrent
// calls: an entry is built once, then only read, and lives while any call still holds it.
// Header only, so that the installed checked layer needs no library of its own, and of internal
// linkage: each translation unit that calls it keeps its own cache. An inline function's static
// would be one object for the whole process (the toolchain makes it unique across modules), so
// two plug-in modules loaded into Octave would share it, and it would outlive the module whose
// code frees its entries.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "kernels/dct4.h"
#include "kernels/hartley.h"

namespace trigonometric {

enum class Tables { hartley, cosine_type4, cosine_split };

namespace {
namespace table_cache {

// Hartley tables up to 2^22 points (64 MiB), DCT-IV and DCT-II/III tables up to 2^22 (96 MiB; on
// one thread a call of 2^22 that makes its own takes twice as long); at most 128 MiB and eight
// lengths in all.
// Past these lengths a call builds its own tables.
inline int longest_cached(Tables) { return 22; }
inline constexpr std::size_t kMostDoubles = std::size_t{1} << 24;
inline constexpr std::size_t kMostEntries = 8;

using Entry = std::shared_ptr<const std::vector<double>>;

struct Cache {
    std::mutex mutex;
    std::list<std::pair<std::pair<Tables, int>, Entry>> entries;  // most recently used first
    std::size_t doubles = 0;
};

inline Cache& cache()
{
    static Cache c;
    return c;
}

// The tables of kind for length 2^m, built exactly as a kernel builds them in a fresh area.
inline std::shared_ptr<std::vector<double>> build(Tables kind, int m)
{
    const std::size_t n = std::size_t{1} << m;
    if (kind == Tables::hartley) {
        // A zero-filled area: its q[0] = 0 names no length, so the tables are built.
        auto area = std::make_shared<std::vector<double>>(n < 2 ? 1 : 2 * n, 0.0);
        kernels::prepare_tables(area->data(), m);
        return area;
    }
    const int length = static_cast<int>(n);
    if (kind == Tables::cosine_split) {
        auto area = std::make_shared<std::vector<double>>(kernels::cosine_split_table_size(length));
        kernels::cosine_split_tables(length, area->data());
        return area;
    }
    auto area = std::make_shared<std::vector<double>>(kernels::cosine_type4_table_size(length));
    kernels::cosine_type4_tables(length, area->data());
    return area;
}

}  // namespace table_cache

// The tables of kind for length 2^m, or nullptr when the length is beyond what the cache keeps
// or memory for them ran out; the caller then builds its own.
inline std::shared_ptr<const std::vector<double>> cached_tables(Tables kind, int m)
{
    using namespace table_cache;
    if (m < 0 || m > longest_cached(kind)) return nullptr;
    const std::pair<Tables, int> key{kind, m};
    Cache& c = cache();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        for (auto it = c.entries.begin(); it != c.entries.end(); ++it) {
            if (it->first != key) continue;
            c.entries.splice(c.entries.begin(), c.entries, it);
            return it->second;
        }
    }
    // Built outside the lock.
    std::shared_ptr<std::vector<double>> built;
    try {
        built = build(kind, m);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }

    std::lock_guard<std::mutex> lock(c.mutex);
    for (const auto& [k, tables] : c.entries)
        if (k == key) return tables;  // another call built it meanwhile
    c.entries.emplace_front(key, built);
    c.doubles += built->size();
    while (c.entries.size() > kMostEntries || c.doubles > kMostDoubles) {
        c.doubles -= c.entries.back().second->size();
        c.entries.pop_back();  // freed once no call holds it
    }
    return built;
}

}  // namespace
}  // namespace trigonometric
