// Minimax polynomials for sin and cos on [-pi/4, pi/4], carried with a tail y below half an ulp
// of x, in the well-known form of the freely distributable fdlibm: sin to 2^-58 and cos to 2^-58
// relative on that interval, so the rounded sum lies within one ulp of the true value. T is
// double or a vector of doubles: every lane does what the scalar does, so tables made eight at a
// time hold the same bits as kernels/sines.h gives. Internal linkage, for objects of several
// instruction-set levels (kernels/levels.h).
#pragma once

namespace kernels {
namespace {

// sin(x + y) for |x + y| <= pi/4, y a tail below half an ulp of x.
template <typename T>
inline T sin_kernel(T x, T y)
{
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const T z = x * x;
    const T v = z * x;
    const T r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x + y| <= pi/4.
template <typename T>
inline T cos_kernel(T x, T y)
{
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const T z = x * x;
    const T r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const T hz = 0.5 * z;
    const T w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

}  // namespace
}  // namespace kernels
