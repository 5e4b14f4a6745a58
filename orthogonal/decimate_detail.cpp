// decimate_detail(x, h): one analysis stage, high-pass filtering with mirrorfilt(h) keeping
// every second value: n/2 detail values.

#include "orthogonal/single_stage.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    using orthogonal::Stage;
    orthogonal::single_stage("decimate_detail", Stage::decimate_detail, nlhs, plhs, nrhs, prhs);
}
