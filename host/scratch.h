// Scratch for the gateways: count doubles of uninitialised storage, held for one call. Blocks
// are kept between calls and handed to the next call that fits, so a plug-in called again and
// again pays neither the allocation nor the zero fill nor the page faults of fresh memory.
// The drivers write every scratch element before they read it. The pool is bounded: at most
// kScratchBlocksKept blocks of kScratchKept doubles in all are kept (smaller blocks give way to
// larger ones); a larger block is released when its call ends. Safe when gateways run on
// several threads at once: a block belongs to one Scratch at a time.
#pragma once

#include <cstddef>

namespace host {

inline constexpr int kScratchBlocksKept = 4;
inline constexpr std::size_t kScratchKept = std::size_t{1} << 23;  // 64 MiB of doubles

class Scratch {
public:
    // rows * cols doubles, the shape as the gateway would have asked the host for it.
    explicit Scratch(std::size_t rows, std::size_t cols = 1);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    double* data() const { return values_; }

private:
    double* values_ = nullptr;
    std::size_t capacity_ = 0;
};

}  // namespace host
