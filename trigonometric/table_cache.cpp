#include "trigonometric/table_cache.h"

#include <cstddef>
#include <list>
#include <mutex>
#include <new>
#include <utility>

#include "kernels/hartley.h"

namespace trigonometric {

namespace {

// Up to 2^20 points (12 MiB of tables), at most 32 MiB and eight lengths in all.
constexpr int kLongestCached = 20;
constexpr std::size_t kMostDoubles = std::size_t{1} << 22;
constexpr std::size_t kMostEntries = 8;

using Tables = std::shared_ptr<const std::vector<double>>;

struct Cache {
    std::mutex mutex;
    std::list<std::pair<int, Tables>> entries;  // most recently used first
    std::size_t doubles = 0;
};

Cache& cache()
{
    static Cache c;
    return c;
}

std::size_t area_size(int m)
{
    const std::size_t n = std::size_t{1} << m;
    return n < 2 ? 1 : 3 * n / 2;
}

}  // namespace

std::shared_ptr<const std::vector<double>> cached_tables(int m)
{
    if (m < 0 || m > kLongestCached) return nullptr;
    Cache& c = cache();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        for (auto it = c.entries.begin(); it != c.entries.end(); ++it) {
            if (it->first != m) continue;
            c.entries.splice(c.entries.begin(), c.entries, it);
            return it->second;
        }
    }
    // Built outside the lock, exactly as a kernel builds a fresh zero-filled area.
    std::shared_ptr<std::vector<double>> built;
    try {
        built = std::make_shared<std::vector<double>>(area_size(m), 0.0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    kernels::prepare_tables(built->data(), m);

    std::lock_guard<std::mutex> lock(c.mutex);
    for (const auto& [length, tables] : c.entries)
        if (length == m) return tables;  // another call built it meanwhile
    c.entries.emplace_front(m, built);
    c.doubles += built->size();
    while (c.entries.size() > kMostEntries || c.doubles > kMostDoubles) {
        c.doubles -= c.entries.back().second->size();
        c.entries.pop_back();  // freed once no call holds it
    }
    return built;
}

}  // namespace trigonometric
