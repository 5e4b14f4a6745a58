// The Hartley transform and the DCT-II/III in their plain form: split-radix stages over the
// whole array, unscaled, then the length-2 butterflies, the bit reversal and one scaling pass by
// 1/sqrt N, in the order of the algorithm's statement. The fast kernels must match it bit for bit.
#pragma once

namespace slow {

// Same contract as kernels::hartley: x of 2^m values in place, q the table area.
void hartley(double* x, int m, double* q);

// kernels::dct and kernels::idct as stated: permutation, butterflies and hartley in turn, the
// factors built when q[0] differs from 2^m.
void dct(double* x, double* t, int m, double* q);
void idct(double* x, double* t, int m, double* q);

}  // namespace slow
