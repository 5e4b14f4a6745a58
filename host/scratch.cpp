#include "host/scratch.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>

#include "host/mex_interface.h"
#if !defined(MULTISCALE_OCTAVE_MEX)
#include "host/inprocess_host.h"
#endif

namespace host {
namespace {

struct Block {
    double* values = nullptr;
    std::size_t capacity = 0;
};

// Blocks on 64-byte boundaries, as the vector kernels like them.
double* allocate(std::size_t count)
{
    // As when the host cannot make an array, the call ends with a message.
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(double) - 64)
        mexErrMsgTxt("out of memory");
    const std::size_t bytes = (count * sizeof(double) + 63) / 64 * 64;
    void* p = std::aligned_alloc(64, bytes);
    if (p == nullptr) mexErrMsgTxt("out of memory");
    double* values = static_cast<double*>(p);
#if !defined(MULTISCALE_OCTAVE_MEX)
    // Under our own host (the tests) fresh scratch holds NaN, so a driver that reads scratch
    // before writing it gives a wrong result rather than the zeros it hoped for.
    std::fill_n(values, count, std::numeric_limits<double>::quiet_NaN());
#endif
    return values;
}

class Pool {
public:
    Block take(std::size_t count)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // The smallest kept block that fits.
            int best = -1;
            for (int i = 0; i < kept_; ++i)
                if (blocks_[i].capacity >= count &&
                    (best < 0 || blocks_[i].capacity < blocks_[best].capacity))
                    best = i;
            if (best >= 0) {
                const Block b = blocks_[best];
                blocks_[best] = blocks_[--kept_];
                kept_total_ -= b.capacity;
                return b;
            }
        }
        return {allocate(count), count};
    }

    void give(Block b)
    {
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

    ~Pool()
    {
        for (int i = 0; i < kept_; ++i) std::free(blocks_[i].values);
    }

private:
    std::mutex mutex_;
    Block blocks_[kScratchBlocksKept];
    int kept_ = 0;
    std::size_t kept_total_ = 0;  // doubles
};

Pool& pool()
{
    static Pool p;
    return p;
}

}  // namespace

Scratch::Scratch(std::size_t rows, std::size_t cols)
{
    std::size_t count = 0;
    if (__builtin_mul_overflow(rows, cols, &count)) mexErrMsgTxt("out of memory");
#if !defined(MULTISCALE_OCTAVE_MEX)
    note_scratch(count);
#endif
    if (count == 0) return;
    const Block b = pool().take(count);
    values_ = b.values;
    capacity_ = b.capacity;
}

Scratch::~Scratch()
{
    if (values_ != nullptr) pool().give({values_, capacity_});
}

}  // namespace host
