// Small array routines of the filter drivers. A count of 0 does nothing.
#pragma once

namespace kernels {

// out[k] = in[k], k = 0 .. n-1.
void copydouble(const double* in, double* out, int n);

// The same copy with stores that bypass the caches where the processor has them, for output that
// is not read again soon: it saves reading each line of `out` from memory before writing it. The
// stores are fenced before it returns, so they are seen by whoever synchronises with the caller.
void streamdouble(const double* in, double* out, int n);

// out[k] = a[k] + b[k], k = 0 .. n-1.
void adddouble(const double* a, const double* b, int n, double* out);

// acc[k] = acc[k] + in[k], k = 0 .. n-1.
void copyadd(const double* in, double* acc, int n);

}  // namespace kernels
