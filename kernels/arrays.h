// Small array routines of the filter drivers. A count of 0 does nothing.
#pragma once

namespace kernels {

// out[k] = in[k], k = 0 .. n-1.
void copydouble(const double* in, double* out, int n);

// The same copy with stores that bypass the caches where the processor has them, for output that
// is not read again soon: it saves reading each line of `out` from memory before writing it. The
// stores are weakly ordered: the thread that made them calls stream_fence() after the last of
// them and before it tells another thread the values are there.
void streamdouble(const double* in, double* out, int n);
void stream_fence();

// out[k] = a[k] + b[k], k = 0 .. n-1.
void adddouble(const double* a, const double* b, int n, double* out);

// acc[k] = acc[k] + in[k], k = 0 .. n-1.
void copyadd(const double* in, double* acc, int n);

}  // namespace kernels
