// extend_image: extension of an image to the next size the transforms take.

#include "extension/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(extension::plan_extend_image, nlhs, plhs, nrhs, prhs);
}
