// The plans of the median-interpolating pyramid plug-ins (host/plan.h, host/triadic_plans.h):
// pyramid_decompose, pyramid_reconstruct and nonlinear_triadic_predict. Every host calls these.
#pragma once

#include "host/triadic_plans.h"
#include "kernels/median_refine.h"
#include "median_pyramid/pyramid.h"

namespace median_pyramid {

// pyramid_decompose(x, L, degree): the 1 x 2n row of the layout, from level J down to L.
inline host::plan::Plan plan_pyramid_decompose(const host::plan::Call& call)
{
    return host::plan::plan_pyramid(call, "pyramid_decompose", host::plan::TriadicLayout::signal,
                                    fwtmed_work, fwtmed);
}
// pyramid_reconstruct(wc, L, degree): the 1 x n signal.
inline host::plan::Plan plan_pyramid_reconstruct(const host::plan::Call& call)
{
    return host::plan::plan_pyramid(call, "pyramid_reconstruct",
                                    host::plan::TriadicLayout::coefficients, iwtmed_work, iwtmed);
}
// nonlinear_triadic_predict(s, degree): the 1 x 3n row of the median refinement (degree 2), or
// s with every value three times (degree 0); other degrees give zeros.
inline host::plan::Plan plan_nonlinear_triadic_predict(const host::plan::Call& call)
{
    return host::plan::plan_refinement(call, "nonlinear_triadic_predict",
                                       kernels::nonlinear_triadic_predict);
}

}  // namespace median_pyramid
