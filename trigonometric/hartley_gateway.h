// The one structure of the gateways cosine_type2, cosine_type3, sine_type2 and sine_type3, which
// differ only in their name and the kernel they run:
//
//   trigonometric::run_transform(nlhs, plhs, nrhs, prhs, "cosine_type2", kernels::dct);
//
// Largest safe input: the first Hartley stage adds four values before it divides, so inputs
// below 2^1021 in magnitude (about 2.2e307) never overflow there, while at 2^1022 it can although
// the exact result is finite. Later stages grow no faster than the result for the signals
// measured (random ones of peak 2^1021 at n = 2^4 .. 2^16). Dividing before the sums would cost a
// pass or change the rounding of every result, so the limit stands.
#pragma once

#include "host/arguments.h"

namespace trigonometric {

// A kernel of kernels/hartley.h: x (n values, in place), its work array t, n = 2^m, tables q.
using HartleyKernel = void (*)(double* x, double* t, int m, double* q);

// Checks the call (one input, at most one output, a real double input of dyadic length n with at
// least one column), creates the output in plhs[0], zero-filled in the input's shape, copies the
// input's first n values into it and transforms them there. The work array comes from the
// gateway scratch pool, the tables from the cache of built tables, or, past what the cache
// keeps, are built in the scratch.
void run_transform(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[], const char* plugin,
                   HartleyKernel kernel);

}  // namespace trigonometric
