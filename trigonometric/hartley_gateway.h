// The one structure of the gateways cosine_type2, cosine_type3, sine_type2 and sine_type3, which
// differ only in their name and the kernel they run:
//
//   const trigonometric::Scratch s = trigonometric::open_transform(..., "cosine_type2");
//   kernels::dct(s.x, s.t, s.m, s.q);
//   trigonometric::close_transform(s, plhs[0]);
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
