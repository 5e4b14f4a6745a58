// The one structure of the gateways cosine_type2, cosine_type3, sine_type2 and sine_type3, which
// differ only in their name and the kernel they run:
//
//   const trigonometric::Scratch s = trigonometric::open_transform(..., "cosine_type2");
//   kernels::dct(s.x, s.t, s.m, s.q);
//   trigonometric::close_transform(s, plhs[0]);
//
// Largest safe input: the first Hartley stage adds four values before it divides, so inputs
// below 2^1021 in magnitude (about 2.2e307) never overflow there, while at 2^1022 it can although
// the exact result is finite. Later stages grow no faster than the result for the signals
// measured (random ones of peak 2^1021 at n = 2^4 .. 2^16). Dividing before the sums would cost a
// pass or change the rounding of every result, so the limit stands.
#pragma once

#include "host/arguments.h"

namespace trigonometric {

// One zero-filled scratch array of 4n doubles in three regions.
struct Scratch {
    mxArray* array;
    double* x;  // 0 .. n-1: the signal's copy, transformed in place
    double* t;  // n .. 2n-1: the kernel's work array
    double* q;  // 2n .. 4n-1: the kernel's table area; q[0] = 0, so its tables are built once
    int n;
    int m;      // n = 2^m
};

// Checks the call (one input, at most one output, a real double input of dyadic length n with at
// least one column), then creates the output in plhs[0], zero-filled in the input's shape, and
// the scratch holding a copy of the input's first n values.
Scratch open_transform(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[],
                       const char* plugin);

// Copies the transformed values into the first n entries of output and destroys the scratch.
void close_transform(const Scratch& s, mxArray* output);

}  // namespace trigonometric
