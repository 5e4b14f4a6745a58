// Scratch for the gateways: count doubles of uninitialised storage, held for one call, from the
// blocks kept between calls (host/scratch_pool.h), so a plug-in called again and again pays
// neither the allocation nor the zero fill nor the page faults of fresh memory. The drivers
// write every scratch element before they read it. A failed allocation ends the call with a
// message, as when the host cannot make an array.
#pragma once

#include <cstddef>

#include "host/scratch_pool.h"

namespace host {

class Scratch {
public:
    // rows * cols doubles, the shape as the gateway would have asked the host for it.
    explicit Scratch(std::size_t rows, std::size_t cols = 1);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    double* data() const { return block_.values; }
    // Whether the block was allocated for this call, so that its pages are not yet faulted in
    // (under our own host it is already filled with NaN).
    bool fresh() const { return block_.fresh; }

private:
    ScratchBlock block_;
};

}  // namespace host
