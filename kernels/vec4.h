// Four doubles side by side, the vector of the kernels written for four lanes (kernels/wide.h
// holds the widest vector of each instruction-set level). Lane arithmetic is plain IEEE
// double arithmetic, so each lane adds exactly the terms a scalar loop would, in the same order:
// one AVX register where the target has one, two SSE2 registers (or scalar code) elsewhere, with
// the same results. GCC (12 and later) and clang both know the vector extension and
// __builtin_shufflevector(a, b, i0, i1, i2, i3), which picks lanes of a (0 .. 3) and b (4 .. 7).
// The helpers have internal linkage: objects compiled for different instruction-set levels
// (kernels/levels.h) never share a compiled copy.
#pragma once

#include <cstring>

namespace kernels {
namespace {

typedef double vec4 __attribute__((vector_size(32)));

// Loads and stores need only double alignment.
inline vec4 load4(const double* p)
{
    vec4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store4(double* p, vec4 v) { std::memcpy(p, &v, sizeof v); }

inline vec4 splat4(double x) { return vec4{x, x, x, x}; }

}  // namespace
}  // namespace kernels
