// interpolate_coarse(x, h): one synthesis stage, zero insertion followed by low-pass filtering
// with h: 2n values.

#include "orthogonal/single_stage.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    using orthogonal::Stage;
    orthogonal::single_stage("interpolate_coarse", Stage::interpolate_coarse, nlhs, plhs, nrhs,
                             prhs);
}
