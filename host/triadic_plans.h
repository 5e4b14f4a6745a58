// The plans the median and average pyramids share (host/plan.h): a pyramid's analysis or
// synthesis, and a refinement of a sequence. Each family passes its driver, its work size and
// its plug-in's names.
#pragma once

#include <algorithm>
#include <cstddef>

#include "host/plan.h"

namespace host::plan {

// The gaps of the 1 x 2n triadic pyramid layout, n = 3^J, coarse level L: the forward drivers
// write the coarse part 0 .. 3^L - 1 and the details 3^j .. 2*3^j - 1 of levels j = L+1 .. J;
// the values between are zeroed here.
inline void zero_pyramid_gaps(double* wc, int n, int L, int J)
{
    std::size_t size = 1;  // 3^L
    for (int j = 0; j < L; ++j) size *= 3;
    const std::size_t end = 2 * static_cast<std::size_t>(n);
    std::fill(wc + size, wc + std::min(3 * size, end), 0.0);
    for (int j = L + 1; j < J; ++j) {
        size *= 3;  // 3^j
        std::fill(wc + 2 * size, wc + 3 * size, 0.0);
    }
}

// A pyramid driver: (in, L, degree, out, n, J, work).
using PyramidDriver = void (*)(const double*, int, int, double*, int, int, double*);

// (x, L, degree) forward: x of triadic length n = 3^J (a column, or the first row of a matrix),
// L from 1 to J truncated, degree 0 or 2; the result is the 1 x 2n row of the layout.
// (wc, L, degree) inverse: the 2n values of the layout (an odd last value is ignored); the
// result is a 1 x n row. `work` gives the driver's work doubles for n.
inline Plan plan_pyramid(const Call& call, const Plugin& p, TriadicLayout layout,
                         std::size_t (*work)(int n), PyramidDriver driver)
{
    require_counts(call, p, 3, message::three_inputs);
    const auto& in = call.inputs;
    const TriadicPyramid t = triadic_pyramid(in[0], in[1], in[2], p, layout);
    const bool forward = layout == TriadicLayout::signal;
    const double* from = in[0].values;
    const std::size_t length = (forward ? 2 : 1) * static_cast<std::size_t>(t.n);
    return {p, 1, length, false, [=](double* to) {
                if (forward) zero_pyramid_gaps(to, t.n, t.L, t.J);
                const Scratch scratch(work(t.n));
                driver(from, t.L, t.degree, to, t.n, t.J, scratch.data());
            }};
}

// A refinement kernel: (s, f, n, degree).
using RefinementKernel = void (*)(const double*, double*, int, int);

// (s, degree): s of n values (a column, or the first row of a matrix); the result is the 1 x 3n
// row. Degrees 0 and 2 write every value; the others write none and give zeros.
inline Plan plan_refinement(const Call& call, const Plugin& p, RefinementKernel kernel)
{
    require_counts(call, p, 2, message::two_inputs);
    const auto& in = call.inputs;
    const int degree = triadic_degree(in[1], p);
    const int n = refinement_length(in[0], degree, p);
    const double* s = in[0].values;
    return {p, 1, 3 * static_cast<std::size_t>(n), !(degree == 0 || degree == 2),
            [=](double* f) { kernel(s, f, n, degree); }};
}

}  // namespace host::plan
