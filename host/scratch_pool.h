// The blocks of scratch kept between calls, which the plans' host::plan::Scratch takes: a large
// block allocated afresh on every call faults in its pages each time, which costs more than the
// transform at 2^16 samples and up. At most
// kScratchBlocksKept blocks of kScratchKept doubles in all are kept (smaller blocks give way to
// larger ones); a larger block is released when it is given back. Safe when calls run on several
// threads at once: a block belongs to one caller between take and give. Header only, and no host
// is needed: a failed allocation comes back as a null block for the caller to report.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "kernels/huge_pages.h"

namespace host {

inline constexpr int kScratchBlocksKept = 4;
inline constexpr std::size_t kScratchKept = std::size_t{1} << 23;  // 64 MiB of doubles

struct ScratchBlock {
    double* values = nullptr;  // uninitialised; null when the allocation failed
    std::size_t capacity = 0;  // doubles
    bool fresh = false;        // just allocated rather than kept from an earlier call
};

class ScratchPool {
public:
    // A block of at least count doubles (count > 0), on a 64-byte boundary as the vector kernels
    // like them: the smallest kept block that fits, else a new one. A large new block starts on
    // a huge page boundary and is advised huge pages before anything touches it.
    ScratchBlock take(std::size_t count)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            int best = -1;
            for (int i = 0; i < kept_; ++i)
                if (blocks_[i].capacity >= count &&
                    (best < 0 || blocks_[i].capacity < blocks_[best].capacity))
                    best = i;
            if (best >= 0) {
                const ScratchBlock b = blocks_[best];
                blocks_[best] = blocks_[--kept_];
                kept_total_ -= b.capacity;
                return b;
            }
        }
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(double) - 64) return {};
        const std::size_t bytes = (count * sizeof(double) + 63) / 64 * 64;
        void* p = bytes < kernels::kHugePagesFrom ? std::aligned_alloc(64, bytes)
                                                  : kernels::allocate_on_huge_pages(bytes);
        return {static_cast<double*>(p), count, true};
    }

    void give(ScratchBlock b)
    {
        b.fresh = false;
        if (b.capacity <= kScratchKept) {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Room is made by releasing smaller blocks only: a block in use again and again is
            // not pushed out by the small ones around it.
            while (kept_ == kScratchBlocksKept || kept_total_ + b.capacity > kScratchKept) {
                int smallest = 0;
                for (int i = 1; i < kept_; ++i)
                    if (blocks_[i].capacity < blocks_[smallest].capacity) smallest = i;
                if (kept_ == 0 || blocks_[smallest].capacity >= b.capacity) break;
                kept_total_ -= blocks_[smallest].capacity;
                std::free(blocks_[smallest].values);
                blocks_[smallest] = blocks_[--kept_];
            }
            if (kept_ < kScratchBlocksKept && kept_total_ + b.capacity <= kScratchKept) {
                blocks_[kept_++] = b;
                kept_total_ += b.capacity;
                return;
            }
        }
        std::free(b.values);
    }

    ~ScratchPool()
    {
        for (int i = 0; i < kept_; ++i) std::free(blocks_[i].values);
    }

private:
    std::mutex mutex_;
    ScratchBlock blocks_[kScratchBlocksKept];
    int kept_ = 0;
    std::size_t kept_total_ = 0;  // doubles
};

// The pool of the file that includes this: internal, so that no two modules loaded into one
// process share blocks or depend on each other's layout of the pool. A plug-in's plan runs in its
// gateway's file, so each plug-in module has one pool.
namespace {
inline ScratchPool& scratch_pool()
{
    static ScratchPool pool;
    return pool;
}
}  // namespace

}  // namespace host
