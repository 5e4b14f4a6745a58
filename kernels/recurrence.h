// Internal to the Fourier kernels: the twiddle recurrence and the radix-2 butterfly, shared by
// four1 and the DCT-IV so that both round exactly alike.
#pragma once

#include "kernels/sines.h"

#include "kernels/vec4.h"

namespace kernels::recurrence {
// Internal linkage: objects of different instruction-set levels (kernels/levels.h) each keep their
// own copy.
namespace {

// 2 pi, correctly rounded, for the butterfly stages' angles 2 pi / span. The 15-digit decimal
// 6.28318530717959 lies 4 ulps higher: every twiddle's angle would be 5.7e-16 too large, and as
// these phase errors add up stage after stage the transforms would be off by 8e-15 rms, twenty
// times FFTW's error, however accurately each twiddle were computed.
constexpr double kTwoPi = 6.283185307179586;

// exp(i theta) - 1 as (alpha, beta), from sin alone.
struct Step {
    double alpha;
    double beta;
};

inline Step step_of(double theta)
{
    const double s = sine(0.5 * theta);
    return {(-2.0 * s) * s, sine(theta)};
}

// A twiddle u + iv, and the rounding errors du, dv that its last step left behind.
struct Twiddle {
    double u;
    double v;
    double du = 0.0;
    double dv = 0.0;
};

// w <- w + w (alpha + i beta). The small correction is added last, and with it the rounding error
// of the addition before, so that errors do not pile up along the chain: plain, a chain of 2^20
// steps drifts by 1e-13 with a bias that scales the result; carried, it stays within a few ulps
// at every length. The error of u + c is c - ((u + c) - u), exact while |u| >= |c|; where u
// crosses zero it is off by a fraction of an ulp of the small c, which does not matter.
inline void advance(Twiddle& t, Step w)
{
    const double du = (t.u * w.alpha - t.v * w.beta) + t.du;
    const double dv = (t.v * w.alpha + t.u * w.beta) + t.dv;
    const double u = t.u + du, v = t.v + dv;
    t.du = du - (u - t.u);
    t.dv = dv - (v - t.v);
    t.u = u;
    t.v = v;
}

// t = (u + iv) b; b = a - t; a = a + t. a, b: one interleaved complex point each.
inline void butterfly(double* a, double* b, double u, double v)
{
    const double tr = u * b[0] - v * b[1];
    const double ti = u * b[1] + v * b[0];
    b[0] = a[0] - tr;
    b[1] = a[1] - ti;
    a[0] = a[0] + tr;
    a[1] = a[1] + ti;
}

// Two neighbouring butterflies held in vectors, u = (u0, u0, u1, u1) and v likewise: lane by
// lane the same operations as the scalar form, (u br - v bi, u bi + v br) with the subtraction
// in the even lanes and the addition in the odd ones.
inline void butterfly2(vec4& a, vec4& b, vec4 u, vec4 v)
{
    const vec4 p = u * b, q = v * __builtin_shufflevector(b, b, 1, 0, 3, 2);
    const vec4 t = __builtin_shufflevector(p - q, p + q, 0, 5, 2, 7);
    b = a - t;
    a = a + t;
}

// The same on two neighbouring points in memory at a and at b.
inline void butterfly2(double* a, double* b, vec4 u, vec4 v)
{
    vec4 x = load4(a);
    vec4 y = load4(b);
    butterfly2(x, y, u, v);
    store4(b, y);
    store4(a, x);
}

// (u0, u0, u1, u1) and (v0, v0, v1, v1) from two interleaved twiddles (u0, v0, u1, v1) at w.
inline vec4 real_parts(vec4 w) { return __builtin_shufflevector(w, w, 0, 0, 2, 2); }

inline vec4 imaginary_parts(vec4 w) { return __builtin_shufflevector(w, w, 1, 1, 3, 3); }

}  // namespace
}  // namespace kernels::recurrence
