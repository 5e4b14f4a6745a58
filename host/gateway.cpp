#include "host/gateway.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "host/result.h"

namespace host {

namespace {

plan::Input input_of(const mxArray* a)
{
    using Kind = plan::Input::Kind;
    plan::Input in;
    in.rows = mxGetM(a);
    in.cols = mxGetN(a);
    if (mxIsDouble(a) && !mxIsComplex(a) && !mxIsSparse(a)) {
        in.values = mxGetPr(a);
        return in;
    }
    in.kind = Kind::other;
    if (mxIsChar(a)) {
        // Names are short; a longer text names nothing a plan knows and is cut here.
        char text[64];
        mxGetString(a, text, sizeof text);
        in.kind = Kind::text;
        in.text = text;
    }
    return in;
}

// Ends the call with a refusal. The texts are copied out of the exception first: the host's
// error call does not return.
[[noreturn]] void end_call(const plan::Rejected& refused)
{
    const std::string id = refused.identifier();
    const std::string text = refused.what();
    mexErrMsgIdAndTxt(id.c_str(), "%s", text.c_str());
    std::abort();  // unreachable: mexErrMsgIdAndTxt ends the call
}

// A large result is first asked of the allocator here: a host that cannot make it ends the
// call with a message of its own and no identifier.
constexpr std::size_t kProbeFromBytes = std::size_t{1} << 26;

mxArray* make_result(const plan::Plan& p, std::size_t rows, std::size_t cols, bool zero_fill)
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(rows * cols, sizeof(double), &bytes))
        end_call(plan::out_of_memory(p.plugin, plan::kBeyondAddressSpace));
    if (bytes >= kProbeFromBytes) {
        // Called through a volatile pointer: a compiler may drop a malloc whose block is only
        // freed, and assume it succeeded.
        static void* (*volatile const allocate)(std::size_t) = std::malloc;
        void* probe = allocate(bytes);
        if (probe == nullptr) end_call(plan::out_of_memory(p.plugin, bytes));
        std::free(probe);
    }
    return zero_fill ? mxCreateDoubleMatrix_700(rows, cols, mxREAL) : unfilled_matrix(rows, cols);
}

}  // namespace

void run_plan(plan::Maker make, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[])
{
    std::vector<plan::Input> inputs;
    inputs.reserve(nrhs);
    for (int k = 0; k < nrhs; ++k) inputs.push_back(input_of(prhs[k]));

    plan::Plan p;
    try {
        p = make({inputs, nlhs});
    } catch (const plan::Rejected& refused) {
        end_call(refused);
    }
    for (const plan::Warning& w : p.warnings)
        mexWarnMsgIdAndTxt(w.identifier.c_str(), "%s", w.text.c_str());

    plhs[0] = make_result(p, p.rows, p.cols, p.zero_fill);
    try {
        p.run(mxGetPr(plhs[0]));
    } catch (const plan::OutOfMemory& e) {
        mxDestroyArray(plhs[0]);
        plhs[0] = nullptr;
        end_call(plan::out_of_memory(p.plugin, e.bytes()));
    } catch (const std::bad_alloc&) {
        mxDestroyArray(plhs[0]);
        plhs[0] = nullptr;
        end_call(plan::out_of_memory(p.plugin, 0));
    }
    if (p.second && nlhs > 1) {
        plhs[1] = unfilled_matrix(p.second->rows, p.second->cols);
        std::copy(p.second->values.begin(), p.second->values.end(), mxGetPr(plhs[1]));
    }
}

}  // namespace host
