// The Hartley transform in its plain form: split-radix stages over the whole array, each followed
// by a division pass, then the length-2 butterflies and the bit reversal, in the order of the
// algorithm's statement. The fast kernel must match it bit for bit.
#pragma once

namespace slow {

// Same contract as kernels::hartley: x of 2^m values in place, q the table area.
void hartley(double* x, int m, double* q);

}  // namespace slow
