// The MEX face of a plan: every plug-in's mexFunction is one call of run_plan with its maker.
//
//   void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
//   {
//       host::run_plan(orthogonal::plan_ortho_decompose, nlhs, plhs, nrhs, prhs);
//   }
//
// It only moves arrays: the inputs become host::plan::Input views (no copy), the plan's refusal
// ends the call through mexErrMsgIdAndTxt, its warnings go to mexWarnMsgIdAndTxt, the result is
// created in the plan's shape (without the zero fill when the plan writes every value) and
// filled by the plan's run; running out of memory ends the call under multiscale:<plugin>:memory.
#pragma once

#include "host/mex_interface.h"
#include "host/plan.h"

namespace host {

void run_plan(plan::Maker make, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

}  // namespace host
