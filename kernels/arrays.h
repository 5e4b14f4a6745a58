// Small array routines of the filter drivers. A count of 0 does nothing.
#pragma once

namespace kernels {

// out[k] = in[k], k = 0 .. n-1.
void copydouble(const double* in, double* out, int n);

// out[k] = a[k] + b[k], k = 0 .. n-1.
void adddouble(const double* a, const double* b, int n, double* out);

// acc[k] = acc[k] + in[k], k = 0 .. n-1.
void copyadd(const double* in, double* acc, int n);

}  // namespace kernels
