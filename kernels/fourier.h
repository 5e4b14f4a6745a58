// Radix-2 fast Fourier transforms on 1-based arrays: data[1] is the first element and data[0] is
// never touched, so a caller with a 0-based buffer passes buffer - 1. Twiddles come from the
// recurrence w <- w + w * (exp(i theta) - 1), which carries each step's rounding error into the
// next, two calls of sin per stage, no table kept between calls. In place; nothing is allocated
// or checked.
#pragma once

namespace kernels {

// Z_k = sum_j z_j exp(direction * 2 pi i j k / points), k = 0 .. points-1, unscaled.
// data[1 .. 2 points]: point k is data[2k+1] (real) and data[2k+2] (imaginary).
// points: a power of two, 0 and 1 allowed; direction: +1 or -1.
void four1(double* data, unsigned points, int direction);

// direction 1: F_k = sum_j x_j exp(+2 pi i j k / length) of the real samples data[1 .. length],
// packed as data[1] = F_0, data[2] = F_(length/2), data[2k+1], data[2k+2] = F_k for
// k = 1 .. length/2 - 1. Any other direction: the inverse of that packing, times length/2.
// length: a power of two, at least 2.
void realft(double* data, unsigned length, int direction);

}  // namespace kernels
