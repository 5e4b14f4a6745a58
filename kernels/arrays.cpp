#include "kernels/arrays.h"

namespace kernels {

void copydouble(const double* in, double* out, int n)
{
    for (int k = 0; k < n; ++k) out[k] = in[k];
}

void adddouble(const double* a, const double* b, int n, double* out)
{
    for (int k = 0; k < n; ++k) out[k] = a[k] + b[k];
}

void copyadd(const double* in, double* acc, int n)
{
    for (int k = 0; k < n; ++k) acc[k] = acc[k] + in[k];
}

}  // namespace kernels
