// The widest vector of doubles of the instruction-set level an object is compiled for
// (kernels/levels.h): eight lanes with AVX-512, the four of kernels/vec4.h elsewhere. Lane
// arithmetic is plain IEEE double arithmetic, so a kernel written on it adds, in every lane, the
// terms a scalar loop would in the same order, whatever the width. Internal linkage, as vec4.h.
#pragma once

#include <cstring>

#include "kernels/vec4.h"

namespace kernels {
namespace {

#ifdef __AVX512F__
typedef double wide __attribute__((vector_size(64)));
inline wide splat_wide(double x) { return wide{x, x, x, x, x, x, x, x}; }
// The lanes of p and q interleaved, p[0], q[0], p[1], q[1], ...: the first and second halves.
inline wide zip_low(wide p, wide q)
{
    return __builtin_shufflevector(p, q, 0, 8, 1, 9, 2, 10, 3, 11);
}
inline wide zip_high(wide p, wide q)
{
    return __builtin_shufflevector(p, q, 4, 12, 5, 13, 6, 14, 7, 15);
}
// The even and the odd lanes of p followed by those of q.
inline wide even_lanes(wide p, wide q)
{
    return __builtin_shufflevector(p, q, 0, 2, 4, 6, 8, 10, 12, 14);
}
inline wide odd_lanes(wide p, wide q)
{
    return __builtin_shufflevector(p, q, 1, 3, 5, 7, 9, 11, 13, 15);
}
#else
typedef vec4 wide;
inline wide splat_wide(double x) { return splat4(x); }
inline wide zip_low(wide p, wide q) { return __builtin_shufflevector(p, q, 0, 4, 1, 5); }
inline wide zip_high(wide p, wide q) { return __builtin_shufflevector(p, q, 2, 6, 3, 7); }
inline wide even_lanes(wide p, wide q) { return __builtin_shufflevector(p, q, 0, 2, 4, 6); }
inline wide odd_lanes(wide p, wide q) { return __builtin_shufflevector(p, q, 1, 3, 5, 7); }
#endif

// Doubles per wide vector.
constexpr int kWide = sizeof(wide) / sizeof(double);

// Loads and stores need only double alignment.
inline wide load_wide(const double* p)
{
    wide v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store_wide(double* p, wide v) { std::memcpy(p, &v, sizeof v); }

// Eight doubles side by side at every level: one AVX-512 register (the wide vector there), two
// AVX or four SSE2 ones elsewhere.
typedef double vec8 __attribute__((vector_size(64)));

// The 8 x 8 doubles r[0 .. 7] transposed in place.
inline void transpose8(vec8* r)
{
    vec8 a[8], b[8];
    for (int i = 0; i < 8; i += 2) {
        a[i] = __builtin_shufflevector(r[i], r[i + 1], 0, 8, 2, 10, 4, 12, 6, 14);
        a[i + 1] = __builtin_shufflevector(r[i], r[i + 1], 1, 9, 3, 11, 5, 13, 7, 15);
    }
    for (int i = 0; i < 8; i += 4)
        for (int j = 0; j < 2; ++j) {
            b[i + j] = __builtin_shufflevector(a[i + j], a[i + j + 2], 0, 1, 8, 9, 4, 5, 12, 13);
            b[i + j + 2] =
                __builtin_shufflevector(a[i + j], a[i + j + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        }
    for (int j = 0; j < 4; ++j) {
        r[j] = __builtin_shufflevector(b[j], b[j + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        r[j + 4] = __builtin_shufflevector(b[j], b[j + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

}  // namespace
}  // namespace kernels
