// Sine and cosine for building trigonometric tables, the same on every machine: plain IEEE double
// arithmetic (no libm, whose code paths depend on the CPU it finds), within one unit in the last
// place of the correctly rounded value for |x| <= 2^20 pi/2. Larger arguments give results that
// are still reproducible but lose accuracy in the reduction; the kernels never pass them.
#pragma once

namespace kernels {

double sine(double x);
double cosine(double x);

// Both at once, sharing the argument reduction.
struct SineCosine {
    double sine;
    double cosine;
};
SineCosine sine_cosine(double x);

}  // namespace kernels
