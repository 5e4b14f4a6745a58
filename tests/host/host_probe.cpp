// host_probe(mode): 0 returns a 2 x 3 zero array, 1 also leaves a scratch array behind,
// 2 fails with "host_probe failed.", 3 and 4 make two arrays and then ask for one too large to
// make: 2^60 rows of doubles (3), or 2^32 x 2^32, whose element count wraps a 64-bit size (4);
// 5 fails with "host_probe failed 5 times." under the identifier "host_probe:formatted".
// host_probe(mode, v) returns v read as a rounded level.

#include <cstddef>

#include "host/gateway.h"

namespace {

host::plan::Plan rounded_level(const host::plan::Call& call)
{
    const int level = host::plan::rounded_level(call.inputs[1], "host_probe");
    return {"host_probe", 1, 1, false, [level](double* out) { out[0] = level; }};
}

}  // namespace

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    if (nrhs < 1 || nrhs > 2 || nlhs != 1) mexErrMsgTxt("host_probe requires one output.");
    if (nrhs == 2) return host::run_plan(rounded_level, nlhs, plhs, nrhs, prhs);
    const int mode = static_cast<int>(mxGetPr(prhs[0])[0]);
    if (mode == 2) mexErrMsgTxt("host_probe failed.");
    if (mode == 5) mexErrMsgIdAndTxt("host_probe:formatted", "host_probe failed %d times.", mode);
    plhs[0] = mxCreateDoubleMatrix_700(2, 3, mxREAL);
    if (mode == 1) mxCreateDoubleMatrix_700(4, 1, mxREAL);
    if (mode == 3 || mode == 4) {
        mxCreateDoubleMatrix_700(4, 1, mxREAL);
        const std::size_t rows = mode == 3 ? std::size_t{1} << 60 : std::size_t{1} << 32;
        const std::size_t cols = mode == 3 ? 1 : std::size_t{1} << 32;
        mxCreateDoubleMatrix_700(rows, cols, mxREAL);
        mexErrMsgTxt("host_probe made an array too large to exist.");
    }
}
