#include "host/scratch.h"

#include <algorithm>
#include <limits>

#include "host/mex_interface.h"
#if !defined(MULTISCALE_OCTAVE_MEX)
#include "host/inprocess_host.h"
#endif

namespace host {

Scratch::Scratch(std::size_t rows, std::size_t cols)
{
    std::size_t count = 0;
    if (__builtin_mul_overflow(rows, cols, &count)) mexErrMsgTxt("out of memory");
#if !defined(MULTISCALE_OCTAVE_MEX)
    note_scratch(count);
#endif
    if (count == 0) return;
    block_ = scratch_pool().take(count);
    if (block_.values == nullptr) mexErrMsgTxt("out of memory");
#if !defined(MULTISCALE_OCTAVE_MEX)
    // Under our own host (the tests) fresh scratch holds NaN, so a driver that reads scratch
    // before writing it gives a wrong result rather than the zeros it hoped for.
    if (block_.fresh)
        std::fill_n(block_.values, block_.capacity, std::numeric_limits<double>::quiet_NaN());
#endif
}

Scratch::~Scratch()
{
    if (block_.values != nullptr) scratch_pool().give(block_);
}

}  // namespace host
