/*
 * Computes orthonormal cosine, sine and Hartley transforms through FFTW, runs the project's own
 * kernels on the same kind of input, and measures how far a result lies from a reference. An FFTW
 * call copies its input, weights it where the weight depends on the input index, transforms in
 * place, then weights the output. Both precisions go through the same scaling templates and share
 * one lock around plan creation and destruction. The cosine packet table is built from many such
 * long-double transforms, one pair per block.
 */
#include "tests/trigonometric/reference_transforms.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "kernels/dct4.h"
#include "kernels/hartley.h"
#include "trigonometric/route.h"

namespace reference {

namespace {

fftw_r2r_kind kind_of(Transform t)
{
    switch (t) {
        case Transform::dct2:
            return FFTW_REDFT10;
        case Transform::dct3:
            return FFTW_REDFT01;
        case Transform::dst2:
            return FFTW_RODFT10;
        case Transform::dst3:
            return FFTW_RODFT01;
        case Transform::hartley:
            return FFTW_DHT;
        // Transform::dct4 has no case of its own and lands here.
        default:
            return FFTW_REDFT11;
    }
}

// FFTW's unnormalised r2r kinds against the orthonormal transforms: REDFT10 and RODFT10 give
// twice the sums, REDFT01 and RODFT01 count every term twice except the first (last for the
// sine), REDFT11 gives twice the DCT-IV sum, DHT sqrt n times the orthonormal transform.
template <typename Real>
void scale_input(Transform t, std::vector<Real>& z)
{
    const long n = static_cast<long>(z.size());
    const Real one = 1, two = 2;
    const Real c0 = std::sqrt(one / n), c = std::sqrt(two / n);
    // In these two inverses the odd weight belongs to one input term, so it must go in before the
    // sum is formed. For n = 4 that term gets 0.5 and the others sqrt(0.5) / 2, since FFTW doubles
    // them.
    if (t == Transform::dct3) {
        z[0] *= c0;
        for (long k = 1; k < n; ++k) z[k] *= c / 2;
    } else if (t == Transform::dst3) {
        for (long k = 0; k + 1 < n; ++k) z[k] *= c / 2;
        z[n - 1] *= c0;
    }
}

// Handles the kinds whose weight depends on the output index or is uniform; dct3 and dst3 pass
// through, already weighted by scale_input. Four ones under dct2 leave FFTW as 8, 0, 0, 0, and c0
// / 2 = 0.25 turns the 8 into 2.
template <typename Real>
void scale_output(Transform t, std::vector<Real>& z)
{
    const long n = static_cast<long>(z.size());
    const Real one = 1, two = 2;
    const Real c0 = std::sqrt(one / n), c = std::sqrt(two / n);
    if (t == Transform::dct2) {
        z[0] *= c0 / 2;
        for (long k = 1; k < n; ++k) z[k] *= c / 2;
    } else if (t == Transform::dst2) {
        for (long k = 0; k + 1 < n; ++k) z[k] *= c / 2;
        z[n - 1] *= c0 / 2;
    } else if (t == Transform::dct4) {
        // Half of sqrt(2 / n), because FFTW has doubled the sum: for n = 8 both come to 0.25.
        const Real s = 1 / std::sqrt(2 * static_cast<Real>(n));
        for (long k = 0; k < n; ++k) z[k] *= s;
    } else if (t == Transform::hartley) {
        const Real s = 1 / std::sqrt(static_cast<Real>(n));
        for (long k = 0; k < n; ++k) z[k] *= s;
    }
}

std::mutex planner;  // FFTW's planner is not thread-safe

}  // namespace

std::vector<long double> transform_long(Transform t, const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<long double> z(x.begin(), x.end());
    // Must precede the scaling, which touches z[0] or z[n - 1].
    if (n == 0) return z;
    scale_input(t, z);
    fftwl_plan plan;
    {
        std::lock_guard<std::mutex> lock(planner);
        // FFTW_ESTIMATE leaves the arrays alone while planning; a measuring flag would overwrite
        // the data already in z.
        plan = fftwl_plan_r2r_1d(n, z.data(), z.data(), kind_of(t), FFTW_ESTIMATE);
    }
    fftwl_execute(plan);
    {
        std::lock_guard<std::mutex> lock(planner);
        fftwl_destroy_plan(plan);
    }
    scale_output(t, z);
    return z;
}

// Rounds to double only once, after the output scaling.
std::vector<double> transform(Transform t, const std::vector<double>& x)
{
    const std::vector<long double> z = transform_long(t, x);
    return std::vector<double>(z.begin(), z.end());
}

// Scale factors and transform are both in double here, so the result carries FFTW's
// double-precision rounding.
std::vector<double> fftw_double(Transform t, const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> z = x;
    if (n == 0) return z;
    scale_input(t, z);
    fftw_plan plan;
    {
        std::lock_guard<std::mutex> lock(planner);
        plan = fftw_plan_r2r_1d(n, z.data(), z.data(), kind_of(t), FFTW_ESTIMATE);
    }
    fftw_execute(plan);
    {
        std::lock_guard<std::mutex> lock(planner);
        fftw_destroy_plan(plan);
    }
    scale_output(t, z);
    return z;
}

std::vector<double> ours(Transform t, std::vector<double> x)
{
    using Vector = std::vector<double>;
    // m is log2 of n only for a power of two, and n must not be 0, for which the builtin is
    // undefined.
    const int n = static_cast<int>(x.size()), m = __builtin_ctz(static_cast<unsigned>(n));
    if (t == Transform::dct4) {
        Vector y(x.size()), work(8 * x.size());
        kernels::cosine_type4(x.data(), y.data(), work.data(), n);
        return y;
    }
    if (t == Transform::hartley) {
        // The zeroed q[0] matches no length, so no kept tables are assumed.
        Vector q(2 * x.size(), 0.0);
        kernels::hartley(x.data(), m, q.data());
        return x;
    }
    const bool sine = t == Transform::dst2 || t == Transform::dst3;
    const bool inverse = t == Transform::dct3 || t == Transform::dst3;
    if (trigonometric::takes_hartley_route(m)) {
        Vector work(x.size()), q(2 * x.size(), 0.0);
        const auto kernel = sine ? (inverse ? kernels::idst : kernels::dst)
                                 : (inverse ? kernels::idct : kernels::dct);
        kernel(x.data(), work.data(), m, q.data());
        return x;
    }
    // This route writes to y instead of transforming x in place, and its tables must be filled
    // before the call. One kernel serves cosine and sine, told apart by the last argument.
    Vector y(x.size()), work(3 * x.size()), tables(kernels::cosine_split_table_size(n));
    kernels::cosine_split_tables(n, tables.data());
    (inverse ? kernels::cosine_type3 : kernels::cosine_type2)(x.data(), y.data(), work.data(),
                                                              tables.data(), n, sine);
    return y;
}

// The cosine packet table of depth D in long double: each block folded with the same bell,
// then its DCT-IV through FFTW's long-double transform.
std::vector<long double> cospacket_table(const std::vector<double>& x, int D)
{
    const int n = static_cast<int>(x.size());
    // Half the shortest block, used as fold width at every depth so that the two folds of a block
    // never overlap. With n = 16 and D = 2 the shortest block is 4 and h is 2, also for the blocks
    // of 8.
    const int h = (n >> D) / 2;
    std::vector<double> bp(h), bm(h);
    kernels::makebell(h, bp.data(), bm.data());
    std::vector<long double> table;
    // Depths are appended one after another, so with n divisible by 2^D entry k of block b at
    // depth d sits at d * n + b * L + k.
    for (int d = 0; d <= D; ++d) {
        const int L = n >> d;
        for (int b = 0; b < (1 << d); ++b) {
            const int P = b * L;
            std::vector<long double> y(x.begin() + P, x.begin() + P + L);
            for (int k = 0; k < h; ++k) {
                // The first block has no left neighbour and keeps its samples there. Both folds
                // read x, not y, so they see unfolded values: for P = 8, y[0] mixes x[8] with x[7]
                // and y[1] mixes x[9] with x[6].
                if (b > 0)
                    y[k] = static_cast<long double>(bp[k]) * x[P + k] +
                           static_cast<long double>(bm[k]) * x[P - 1 - k];
                // The mirror image at the right edge, with a minus sign: for P = 0 and L = 8, y[7]
                // mixes x[7] with x[8].
                if (b + 1 < (1 << d))
                    y[L - 1 - k] = static_cast<long double>(bp[k]) * x[P + L - 1 - k] -
                                   static_cast<long double>(bm[k]) * x[P + L + k];
            }
            // The long-double DCT-IV of the folded block, through doubles only at its input: the
            // fold in long double is split into a double and its remainder.
            std::vector<double> hi(L), lo(L);
            for (int k = 0; k < L; ++k) {
                hi[k] = static_cast<double>(y[k]);
                lo[k] = static_cast<double>(y[k] - hi[k]);
            }
            // The transform is linear, so the results for the two parts add up to that of the
            // folded block.
            const std::vector<long double> a = transform_long(Transform::dct4, hi);
            const std::vector<long double> c = transform_long(Transform::dct4, lo);
            for (int k = 0; k < L; ++k) table.push_back(a[k] + c[k]);
        }
    }
    return table;
}

// Returns the largest deviation over the peak of r, then the root-sum-square deviation over that
// of r. For r = {3, 4} and y = {3, 4.5} these are 0.5 / 4 = 0.125 and 0.5 / 5 = 0.1. y needs at
// least as many values as r, and r a nonzero one, as both figures divide by its size.
Errors errors(const std::vector<double>& y, const std::vector<long double>& r)
{
    long double peak = 0, worst = 0, e2 = 0, r2 = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
        const long double d = y[k] - r[k];
        peak = std::max(peak, std::abs(r[k]));
        worst = std::max(worst, std::abs(d));
        e2 += d * d;
        r2 += r[k] * r[k];
    }
    return {static_cast<double>(worst / peak), static_cast<double>(std::sqrt(e2 / r2))};
}

}  // namespace reference
