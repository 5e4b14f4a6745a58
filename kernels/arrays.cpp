/*
 * Copies and adds runs of doubles, with each loop written inside the MULTISCALE_LEVEL namespace.
 * The plain-named functions at the end, built only when MULTISCALE_ENTRIES is set, hand their
 * arguments unchanged to MULTISCALE_AT_LEVEL. The streaming copy and its fence test the same
 * macro, so both use intrinsics or neither does.
 */
#include "kernels/arrays.h"

#include <cstdint>

#include "kernels/levels.h"

// ThreadSanitizer does not see stores made by intrinsics, so its builds copy plainly.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MULTISCALE_PLAIN_STORES 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define MULTISCALE_PLAIN_STORES 1
#endif
#if defined(__AVX__) && !defined(MULTISCALE_PLAIN_STORES)
#define MULTISCALE_STREAM_STORES 1
#include <immintrin.h>
#endif

namespace kernels {

// The copies of this object's level (kernels/levels.h): AVX and later stream their stores.
namespace MULTISCALE_LEVEL {

void copydouble(const double* in, double* out, int n)
{
    for (int k = 0; k < n; ++k) out[k] = in[k];
}

void streamdouble(const double* in, double* out, int n)
{
#if defined(MULTISCALE_STREAM_STORES)
    int k = 0;
    // The streaming store needs a 32-byte aligned address, so up to three values go singly first:
    // with out 8 bytes past a boundary, k = 0, 1, 2.
    for (; k < n && reinterpret_cast<std::uintptr_t>(out + k) % 32 != 0; ++k) out[k] = in[k];
    // Only out is aligned here, so in is loaded unaligned. With n = 13 and k = 3, this writes 3 to
    // 10 and leaves 11 and 12 to the last loop.
    for (; k + 4 <= n; k += 4) _mm256_stream_pd(out + k, _mm256_loadu_pd(in + k));
    for (; k < n; ++k) out[k] = in[k];
#else
    copydouble(in, out, n);
#endif
}

void stream_fence()
{
#if defined(MULTISCALE_STREAM_STORES)
    // Plain stores need no fence, so without streaming the body is empty.
    _mm_sfence();
#endif
}

void adddouble(const double* a, const double* b, int n, double* out)
{
    for (int k = 0; k < n; ++k) out[k] = a[k] + b[k];
}

void copyadd(const double* in, double* acc, int n)
{
    for (int k = 0; k < n; ++k) acc[k] = acc[k] + in[k];
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(copydouble)
MULTISCALE_LEVEL_DECLARE(streamdouble)
MULTISCALE_LEVEL_DECLARE(stream_fence)
MULTISCALE_LEVEL_DECLARE(adddouble)
MULTISCALE_LEVEL_DECLARE(copyadd)

void copydouble(const double* in, double* out, int n)
{
    MULTISCALE_AT_LEVEL(copydouble)(in, out, n);
}

void streamdouble(const double* in, double* out, int n)
{
    MULTISCALE_AT_LEVEL(streamdouble)(in, out, n);
}

void stream_fence() { MULTISCALE_AT_LEVEL(stream_fence)(); }

void adddouble(const double* a, const double* b, int n, double* out)
{
    MULTISCALE_AT_LEVEL(adddouble)(a, b, n, out);
}

void copyadd(const double* in, double* acc, int n) { MULTISCALE_AT_LEVEL(copyadd)(in, acc, n); }
#endif

}  // namespace kernels
