// The gateway shared by the four single-stage plug-ins: one periodized filter stage applied to a
// row vector, or to the first column of any other array; the output follows the input's
// orientation (a row when the input has one row, otherwise a column).
#pragma once

#include "host/arguments.h"
#include "host/result.h"
#include "host/scratch.h"
#include "kernels/filters.h"

namespace orthogonal {

enum class Stage {
    decimate_coarse,     // downlo(x, h): n/2 values
    decimate_detail,     // downhi(x, mirrorfilt(h)): n/2 values
    interpolate_coarse,  // uplo(x, h): 2n values
    interpolate_detail   // uphi(x, mirrorfilt(h)): 2n values
};

// The whole gateway of one stage plug-in: its checks, output, kernel call and scratch release.
inline void single_stage(const char* plugin, Stage stage, int nlhs, mxArray* plhs[], int nrhs,
                         const mxArray* prhs[])
{
    const host::Plugin p = plugin;
    host::require_counts(p, nrhs, nlhs, 2, host::message::two_inputs);
    const host::DyadicSignal s = host::first_column_signal(prhs[0], p);
    const host::Filter h = host::filter(prhs[1], p);

    const bool decimate = stage == Stage::decimate_coarse || stage == Stage::decimate_detail;
    const bool detail = stage == Stage::decimate_detail || stage == Stage::interpolate_detail;
    if (!decimate)
        host::require(p, host::rules::derived_size(2, s.n, host::message::interpolation_size,
                                                   mxGetM(prhs[0]), mxGetN(prhs[0])));
    const int length = decimate ? s.n / 2 : 2 * s.n;
    plhs[0] = s.rows == 1 ? host::unfilled_matrix(1, length) : host::unfilled_matrix(length, 1);
    const host::Scratch g(detail ? h.m : 0, 1);
    if (detail) kernels::mirrorfilt(h.taps, g.data(), h.m);

    const double* x = mxGetPr(prhs[0]);
    double* out = mxGetPr(plhs[0]);
    switch (stage) {
        case Stage::decimate_coarse:
            kernels::downlo(x, s.n, h.taps, h.m, out);
            break;
        case Stage::decimate_detail:
            kernels::downhi(x, s.n, g.data(), h.m, out);
            break;
        case Stage::interpolate_coarse:
            kernels::uplo(x, s.n, h.taps, h.m, out);
            break;
        case Stage::interpolate_detail:
            kernels::uphi(x, s.n, g.data(), h.m, out);
            break;
    }
}

}  // namespace orthogonal
