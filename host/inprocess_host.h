// Our in-process host: makes arrays, opens plug-ins by name and calls them as a MEX host does.
//
//   host::Array x = host::Array::row({0, 1, 2, 3});
//   host::Array wc = host::call("ortho_decompose", {x, host::Array::scalar(0), h});
//
// A plug-in's mexErrMsgTxt or mexErrMsgIdAndTxt arrives as host::PluginError carrying the
// message and the identifier. After every call
// the host frees the arrays the plug-in created and did not hand back, and counts them.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/array_interface.h"

namespace host {

// What an array holds; only real_double passes the plug-ins' type checks.
enum class Kind {
    real_double,
    complex_double,
    sparse_double,
    single,
    int32,
    logical,
    chars,
    cell,
    structure
};

struct ArrayDeleter {
    void operator()(mxArray* a) const;
};

class Array {
public:
    // A zero-filled array of the given kind and shape.
    static Array zeros(std::size_t rows, std::size_t cols, Kind kind = Kind::real_double);
    // A real double array holding values in column-major order (values.size() == rows * cols).
    static Array matrix(std::size_t rows, std::size_t cols, const std::vector<double>& values);
    // A real double rows x cols x pages array holding values in column-major order.
    static Array pages(std::size_t rows, std::size_t cols, std::size_t pages,
                       const std::vector<double>& values);
    static Array row(const std::vector<double>& values);
    static Array column(const std::vector<double>& values);
    static Array scalar(double v);
    // A 1 x size char array holding text (one 16-bit character per byte of text).
    static Array text(std::string_view text);

    std::size_t rows() const;
    std::size_t cols() const;                     // the product of every dimension past the first
    std::vector<std::size_t> dimensions() const;  // two at least, as mxGetDimensions gives them
    double* data() const;
    std::vector<double> values() const;  // all rows * cols doubles, column-major
    const mxArray* get() const { return array_.get(); }
    operator const mxArray*() const { return array_.get(); }

    explicit Array(mxArray* owned) : array_(owned) {}
    Array(const Array& other);  // a deep copy
    Array& operator=(const Array& other);
    Array(Array&&) noexcept = default;
    Array& operator=(Array&&) noexcept = default;

private:
    std::unique_ptr<mxArray, ArrayDeleter> array_;
};

// The message a plug-in passed to mexErrMsgTxt or mexErrMsgIdAndTxt, and the identifier it gave
// (empty for mexErrMsgTxt).
class PluginError : public std::runtime_error {
public:
    explicit PluginError(const std::string& message, std::string identifier = "")
        : std::runtime_error(message), identifier_(std::move(identifier))
    {
    }
    const std::string& identifier() const { return identifier_; }

private:
    std::string identifier_;
};

// Directory searched for <name>.so; defaults to $MULTISCALE_PLUGIN_DIR.
void set_plugin_dir(std::string dir);

// Calls plug-in `name` with the inputs and nlhs output slots and returns the outputs it set.
// Throws PluginError with the plug-in's message, or std::runtime_error when it cannot be loaded.
std::vector<Array> call_outputs(std::string_view name, const std::vector<const mxArray*>& inputs,
                                int nlhs);
// The usual form: one output.
Array call(std::string_view name, const std::vector<const mxArray*>& inputs);

// The warnings (identifier, text) the last call on this thread gave through mexWarnMsgIdAndTxt.
struct HostWarning {
    std::string identifier;
    std::string text;
};
const std::vector<HostWarning>& warnings_of_last_call();

// Arrays the last call created and neither destroyed nor handed back.
int arrays_left_behind();

// Elements of all the arrays plug-ins have created on this thread, outputs and scratch alike: the
// difference across a call is what that call asked the host for.
std::size_t elements_created();

// Counts elements of scratch a plan takes outside the host's arrays (host/plan.h) among
// elements_created.
void note_scratch(std::size_t elements);

}  // namespace host
