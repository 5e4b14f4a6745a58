// decimate_coarse(x, h): one analysis stage, low-pass filtering with h keeping every second
// value: n/2 coarse values.

#include "orthogonal/single_stage.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    using orthogonal::Stage;
    orthogonal::single_stage("decimate_coarse", Stage::decimate_coarse, nlhs, plhs, nrhs, prhs);
}
