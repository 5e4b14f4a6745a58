// The plans of the average-interpolating pyramid plug-ins (host/plan.h, host/triadic_plans.h):
// average_pyramid_decompose, average_pyramid_reconstruct and linear_triadic_predict. Every host
// calls these.
#pragma once

#include "average_pyramid/linear_refine.h"
#include "average_pyramid/pyramid.h"
#include "host/triadic_plans.h"

namespace average_pyramid {

// average_pyramid_decompose(x, L, degree) and average_pyramid_reconstruct(wc, L, degree): as the
// median pyramid's, with block means. Their messages name pyramid_decompose and
// pyramid_reconstruct, whose arguments they take and whose layout they write: callers that handle
// the median pyramid's errors handle these too. Identifiers name them.
inline host::plan::Plan plan_average_pyramid_decompose(const host::plan::Call& call)
{
    return host::plan::plan_pyramid(call, {"average_pyramid_decompose", "pyramid_decompose"},
                                    host::plan::TriadicLayout::signal, fwtave_work, fwtave);
}
inline host::plan::Plan plan_average_pyramid_reconstruct(const host::plan::Call& call)
{
    return host::plan::plan_pyramid(call, {"average_pyramid_reconstruct", "pyramid_reconstruct"},
                                    host::plan::TriadicLayout::coefficients, iwtave_work, iwtave);
}
// linear_triadic_predict(s, degree): the 1 x 3n row of the linear refinement (degree 2), or s
// with every value three times (degree 0); other degrees give zeros.
inline host::plan::Plan plan_linear_triadic_predict(const host::plan::Call& call)
{
    return host::plan::plan_refinement(call, "linear_triadic_predict", LMIRefineSeq);
}

}  // namespace average_pyramid
