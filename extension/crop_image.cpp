// crop_image: the pixels of an image that extend_image extended.

#include "extension/plans.h"
#include "host/gateway.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    host::run_plan(extension::plan_crop_image, nlhs, plhs, nrhs, prhs);
}
