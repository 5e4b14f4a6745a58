// interpolate_detail(x, h): one synthesis stage, zero insertion followed by high-pass
// filtering with mirrorfilt(h): 2n values.

#include "orthogonal/single_stage.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    using orthogonal::Stage;
    orthogonal::single_stage("interpolate_detail", Stage::interpolate_detail, nlhs, plhs, nrhs,
                             prhs);
}
