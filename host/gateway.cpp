#include "host/gateway.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/result.h"

namespace host {

namespace {

template <class T>
void convert(const mxArray* a, std::size_t count, std::vector<double>& values)
{
    const T* from = static_cast<const T*>(mxGetData(a));
    values.assign(from, from + count);
}

// The values of a real integer or single array as doubles; false for any other class.
bool converted(const mxArray* a, std::size_t count, std::vector<double>& values)
{
    switch (mxGetClassID(a)) {
        case mxSINGLE_CLASS:
            convert<float>(a, count, values);
            return true;
        case mxINT8_CLASS:
            convert<std::int8_t>(a, count, values);
            return true;
        case mxUINT8_CLASS:
            convert<std::uint8_t>(a, count, values);
            return true;
        case mxINT16_CLASS:
            convert<std::int16_t>(a, count, values);
            return true;
        case mxUINT16_CLASS:
            convert<std::uint16_t>(a, count, values);
            return true;
        case mxINT32_CLASS:
            convert<std::int32_t>(a, count, values);
            return true;
        case mxUINT32_CLASS:
            convert<std::uint32_t>(a, count, values);
            return true;
        case mxINT64_CLASS:
            convert<std::int64_t>(a, count, values);
            return true;
        case mxUINT64_CLASS:
            convert<std::uint64_t>(a, count, values);
            return true;
        default:
            return false;
    }
}

// The pages of an array of more than two dimensions (plan::Input::pages).
std::size_t pages_of(const mxArray* a)
{
    std::size_t pages = 1;
    const mwSize* dims = mxGetDimensions(a);
    for (mwSize k = 2; k < mxGetNumberOfDimensions(a); ++k) pages *= dims[k];
    return pages;
}

plan::Input input_of(const mxArray* a)
{
    using Kind = plan::Input::Kind;
    plan::Input in;
    in.rows = mxGetM(a);
    in.cols = mxGetN(a);
    in.pages = pages_of(a);
    if (mxIsDouble(a) && !mxIsComplex(a) && !mxIsSparse(a)) {
        in.values = mxGetPr(a);
        return in;
    }
    in.kind = Kind::other;
    if (mxIsNumeric(a) && !mxIsSparse(a)) {
        if (mxIsComplex(a)) {
            in.kind = Kind::complex;
            return in;
        }
        if (std::vector<double> values; converted(a, in.rows * in.cols, values)) {
            in = plan::Input::converted(std::move(values), in.rows, in.cols);
            in.pages = pages_of(a);
            return in;
        }
    }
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

mxArray* make_result(const plan::Plan& p)
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(p.rows * p.cols, sizeof(double), &bytes))
        end_call(plan::out_of_memory(p.plugin, plan::kBeyondAddressSpace));
    if (bytes >= kProbeFromBytes) {
        // Called through a volatile pointer: a compiler may drop a malloc whose block is only
        // freed, and assume it succeeded.
        static void* (*volatile const allocate)(std::size_t) = std::malloc;
        void* probe = allocate(bytes);
        if (probe == nullptr) end_call(plan::out_of_memory(p.plugin, bytes));
        std::free(probe);
    }
    return p.zero_fill ? mxCreateDoubleMatrix_700(p.rows, p.cols, mxREAL)
                       : unfilled_matrix(p.rows, p.cols);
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

    plhs[0] = make_result(p);
    try {
        p.run(mxGetPr(plhs[0]));
    } catch (const std::bad_alloc& e) {
        // The bytes asked for when the plan's scratch reports them.
        const auto* scratch = dynamic_cast<const plan::OutOfMemory*>(&e);
        mxDestroyArray(plhs[0]);
        plhs[0] = nullptr;
        end_call(plan::out_of_memory(p.plugin, scratch != nullptr ? scratch->bytes() : 0));
    }
    if (p.dimensions_of >= 0 && p.dimensions_of < nrhs) {
        const mxArray* like = prhs[p.dimensions_of];
        if (mxGetNumberOfDimensions(like) > 2)
            mxSetDimensions(plhs[0], mxGetDimensions(like), mxGetNumberOfDimensions(like));
    }
    if (p.pages > 1) {
        const mwSize dims[] = {static_cast<mwSize>(p.rows), static_cast<mwSize>(p.cols / p.pages),
                               static_cast<mwSize>(p.pages)};
        mxSetDimensions(plhs[0], dims, 3);
    }
    for (std::size_t k = 0; k < p.more.size() && static_cast<int>(k) + 1 < nlhs; ++k) {
        const plan::Matrix& m = *p.more[k];
        plhs[k + 1] = unfilled_matrix(m.rows, m.cols);
        std::copy(m.values.begin(), m.values.end(), mxGetPr(plhs[k + 1]));
    }
}

}  // namespace host
