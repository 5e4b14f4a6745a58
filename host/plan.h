// The plan of a plug-in call, the one place where a plug-in's rules live: every host (the MEX
// gateway, our in-process host, the checked C++ layer, the Python module) hands the inputs of a
// call to the plug-in's plan maker and runs the plan it returns into the result it creates.
//
//   Plan plan_ortho_decompose(const Call& call);   // checks, sizes; throws Rejected
//   plan.run(out);                                 // the driver call; throws OutOfMemory
//
// A maker reads the inputs' shapes and scalars, checks everything in the order the messages are
// given and returns the result's shape and the work that fills it; it allocates nothing. run
// takes its scratch, calls one driver and touches no other state, so plans may run on several
// threads at once. A plan reads its array inputs when it runs: they must outlive it.
// Header only; no host is needed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/messages.h"
#include "host/rules.h"
#include "host/scratch_pool.h"
#include "host/shape.h"

#if defined(MULTISCALE_INPROCESS_PLUGIN)
#include "host/inprocess_host.h"
#endif

namespace host::plan {

// One input of a call as its host passed it: a rows x cols array, column-major. Real double
// arrays hold values the plans read; text is read by the plans that take a name. A real numeric
// array of another class (integers, single) comes as `converted`: its face turns the values into
// doubles, which only the plans written for such inputs read; every other plan refuses it, as it
// refuses a complex array (whose values no plan reads).
struct Input {
    enum class Kind { real_double, text, other, converted, complex };
    Kind kind = Kind::real_double;
    std::size_t rows = 0;
    std::size_t cols = 0;
    const double* values = nullptr;  // rows * cols doubles when kind is real_double or converted
    std::string text;                // when kind is text
    std::shared_ptr<const std::vector<double>> converted_values;  // what values points into
    // An array of more than two dimensions (an m x n x 3 colour image) comes as rows x the product
    // of the others; pages is the product of those beyond the second, so cols / pages columns
    // make each page. 1 for a matrix.
    std::size_t pages = 1;
    // Read as rows x cols / pages x pages even with one page: a face whose arrays keep a
    // trailing axis of 1 (NumPy's), where a host's matrix would not.
    bool paged = false;
    // The values stored row by row, element (r, c) at values[r * cols + c] (a C-order matrix of the
    // Python face): only the image denoisers' plans are given such an input.
    bool across = false;

    // Real numbers, whichever class they came in.
    bool real_numeric() const { return kind == Kind::real_double || kind == Kind::converted; }
    // Numbers of any class, complex ones included.
    bool numeric() const { return real_numeric() || kind == Kind::complex; }

    std::size_t count() const { return rows * cols; }

    static Input array(const double* values, std::size_t rows, std::size_t cols)
    {
        return {Kind::real_double, rows, cols, values, {}, {}};
    }
    // A real numeric array of another class, its values already turned into doubles.
    static Input converted(std::vector<double> values, std::size_t rows, std::size_t cols)
    {
        auto held = std::make_shared<const std::vector<double>>(std::move(values));
        return {Kind::converted, rows, cols, held->data(), {}, held};
    }
    // A 1 x 1 argument whose value v must outlive the making of the plan.
    static Input scalar(const double& v) { return array(&v, 1, 1); }
    static Input named(std::string text) { return {Kind::text, 1, text.size(), nullptr, text, {}}; }
};

// The inputs of a call and the number of results asked for (0 for a statement call).
struct Call {
    std::span<const Input> inputs;
    int outputs = 1;
};

// The plug-in a call speaks for: `name` in the identifiers, `named` in place of "%s" in the texts
// (the plug-in's own name, but for the plug-ins whose texts name another).
struct Plugin {
    const char* name;
    const char* named;
    constexpr Plugin(const char* plugin) : name(plugin), named(plugin) {}  // NOLINT: implicit
    constexpr Plugin(const char* plugin, const char* texts_name) : name(plugin), named(texts_name)
    {
    }
};

// A refused call: what() is the plug-in's message, identifier() its multiscale:<plugin>:<reason>.
class Rejected : public std::invalid_argument {
public:
    Rejected(const std::string& text, std::string identifier, Reason reason)
        : std::invalid_argument(text), identifier_(std::move(identifier)), reason_(reason)
    {
    }
    const std::string& identifier() const { return identifier_; }
    Reason reason() const { return reason_; }

private:
    std::string identifier_;
    Reason reason_;
};

// Scratch or a result that could not be allocated: `bytes` asked for, kBeyondAddressSpace when
// the count overflows size_t.
inline constexpr std::size_t kBeyondAddressSpace = std::numeric_limits<std::size_t>::max();
class OutOfMemory : public std::bad_alloc {
public:
    explicit OutOfMemory(std::size_t bytes) : bytes_(bytes) {}
    std::size_t bytes() const { return bytes_; }
    const char* what() const noexcept override { return "out of memory"; }

private:
    std::size_t bytes_;
};

// The refusal a host reports when a call runs out of memory: "<plugin> failed to allocate memory
// (N bytes)" under multiscale:<plugin>:memory; bytes 0 when not known.
inline Rejected out_of_memory(const Plugin& p, std::size_t bytes)
{
    const std::string received = bytes == kBeyondAddressSpace ? " (beyond the address space)"
                                 : bytes == 0                 ? ""
                                              : " (" + std::to_string(bytes) + " bytes)";
    return {message_text(message::memory, p.named) + received,
            message_identifier(message::memory, p.name), Reason::memory};
}

// A warning a host shows before the plan runs (Octave/MATLAB warning(), Python warnings.warn).
struct Warning {
    std::string identifier;
    std::string text;
};

// A result: rows * cols doubles in column-major order; rows x cols / pages x pages when pages is
// more than 1 (Plan::pages).
struct Matrix {
    std::vector<double> values;
    std::size_t rows = 0;
    std::size_t cols = 0;
    std::size_t pages = 1;
};

struct Plan {
    Plan() = default;
    Plan(Plugin p, std::size_t rows_, std::size_t cols_, bool zero_fill_,
         std::function<void(double* out)> run_)
        : plugin(p), rows(rows_), cols(cols_), zero_fill(zero_fill_), run(std::move(run_))
    {
    }

    Plugin plugin = "";
    std::size_t rows = 0;  // the result's shape
    std::size_t cols = 0;
    bool zero_fill = false;  // run leaves some of the result unwritten: the host zero-fills it
    std::function<void(double* out)> run;
    std::vector<Warning> warnings;
    // The results after the first, written by run (best_basis's list of blocks, whose shape only
    // the run finds; the thresholds and coefficients of the denoisers); empty for the plug-ins
    // with one result. A host hands back as many of them as its caller asked for.
    std::vector<std::shared_ptr<Matrix>> more;
    // The input whose dimensions the result takes when a host has arrays of more than two
    // (Octave's N-d arrays, which reach the plan as rows x the product of the others); -1: none.
    int dimensions_of = -1;
    // The result's pages: rows x cols / pages x pages (a rectangular image's planar table) when
    // more than 1; the plug-in's face gives that shape where its host has such arrays.
    std::size_t pages = 1;
    // The result is such a table even with one page (a rectangle's table of depth 0), for the
    // faces whose arrays keep that axis.
    bool paged = false;
};

using Maker = Plan (*)(const Call& call);

[[noreturn]] inline void reject(const Plugin& p, const Message& m, const std::string& received = "")
{
    throw Rejected(message_text(m, p.named) + received, message_identifier(m, p.name), m.reason);
}
[[noreturn]] inline void reject(const Plugin& p, const Refusal& r)
{
    reject(p, *r.message, r.received);
}
inline void require(const Plugin& p, const Refusal& r)
{
    if (r.message != nullptr) reject(p, r);
}
template <class T>
T take(const Plugin& p, const Ruled<T>& r)
{
    require(p, r.refusal);
    return r.value;
}

// The input count equal to `inputs` (or at least it, with at_least), then at most one result: a
// statement call is answered like any other.
inline void require_counts(const Call& call, const Plugin& p, std::size_t inputs,
                           const Message& inputs_message,
                           const Message& outputs_message = message::one_output,
                           bool at_least = false)
{
    const std::size_t given = call.inputs.size();
    if (at_least ? given < inputs : given != inputs) reject(p, inputs_message);
    if (call.outputs > 1) reject(p, outputs_message);
}

inline void require_real_double(const Input& a, const Plugin& p)
{
    if (a.kind != Input::Kind::real_double) reject(p, message::real_double);
    if (a.values == nullptr && a.count() != 0)
        throw std::invalid_argument(std::string(p.name) + ": an input of " +
                                    std::to_string(a.rows) + " x " + std::to_string(a.cols) +
                                    " values without storage");
}

using rules::DyadicImage;
using rules::DyadicSignal;
using rules::DyadicTable;
using rules::Rounding;
using rules::SquareImage;
using rules::TriadicLayout;
using rules::TriadicPyramid;

// A real double signal matrix of dyadic length: a row is one signal, otherwise every column is.
inline DyadicSignal dyadic_signal(const Input& x, const Plugin& p,
                                  const Message& not_dyadic = message::dyadic_length)
{
    require_real_double(x, p);
    return take(p, rules::dyadic_signal(x.rows, x.cols, not_dyadic));
}

// As dyadic_signal, for the plug-ins that transform only the first column (a row counts as one):
// an array with rows but no columns has no first column and is refused as not dyadic.
inline DyadicSignal first_column_signal(const Input& x, const Plugin& p,
                                        const Message& not_dyadic = message::dyadic_length)
{
    require_real_double(x, p);
    return take(p, rules::first_column_signal(x.rows, x.cols, not_dyadic));
}

// The warning of a plug-in that reads only the first column of a matrix of several columns.
inline void warn_first_column(Plan& plan, const Input& x)
{
    if (x.rows < 2 || x.cols < 2) return;
    plan.warnings.push_back({message_identifier(message::first_column, plan.plugin.name),
                             message_text(message::first_column, plan.plugin.named) + " " +
                                 std::to_string(x.rows) + " x " + std::to_string(x.cols) +
                                 " matrix"});
}

// A real double table of n = rows (a power of two) and D = columns - 1 (-1 for no columns), as
// the table syntheses read it (no row-vector special case); table_depth then requires D within
// 0 .. log2(n).
inline DyadicTable dyadic_table(const Input& t, const Plugin& p)
{
    require_real_double(t, p);
    return take(p, rules::dyadic_table(t.rows, t.cols));
}
inline void require_table_depth(const Input& table, const DyadicTable& t, const Plugin& p)
{
    require(p, rules::table_depth(t, table.rows, table.cols));
}

// The first element of a real double argument, or 0 for an empty one (which the rules refuse).
inline double first_value(const Input& a, const Plugin& p)
{
    require_real_double(a, p);
    return a.count() == 0 ? 0.0 : a.values[0];
}

// The first element of a real double argument, turned into an int; empty arguments, NaN or
// infinite values and results outside the int range are refused.
inline int integer_argument(const Input& a, const Plugin& p, Rounding rounding,
                            const rules::IntegerMessages& what = rules::kLevel)
{
    const double v = first_value(a, p);
    return take(p, rules::integer_argument(a.count(), v, rounding, what));
}

// The dyadic plug-ins' level: floor(v + 0.5).
inline int rounded_level(const Input& a, const Plugin& p)
{
    return integer_argument(a, p, Rounding::half_up, rules::kLevel);
}

// A filter: all elements of a real double array in storage order (m may be 0).
struct Filter {
    const double* taps;
    int m;
};
inline Filter filter(const Input& a, const Plugin& p)
{
    require_real_double(a, p);
    return {a.values, take(p, rules::filter_length(a.rows, a.cols))};
}

// A real double square image of side n = 2^J: square first, then dyadic.
inline SquareImage square_image(const Input& x, const Plugin& p,
                                const Message& not_dyadic = message::dyadic_sides)
{
    require_real_double(x, p);
    return take(p, rules::square_image(x.rows, x.cols, not_dyadic));
}

// A real double image of 2^a x 2^b (square or not); J = min(a, b).
inline DyadicImage dyadic_image(const Input& x, const Plugin& p,
                                const Message& not_dyadic = message::dyadic_sides)
{
    require_real_double(x, p);
    return take(p, rules::dyadic_image(x.rows, x.cols, not_dyadic));
}

// Whether x is an image of 2^a x 2^b pixels, a != b, that dyadic_image accepts: the planar
// tables read such images on their own path and give every other input to their square one.
inline bool rectangular_image(const Input& x)
{
    return x.kind == Input::Kind::real_double && x.pages == 1 && x.rows != x.cols &&
           rules::dyadic_image(x.rows, x.cols).ok();
}

// Triadic plug-ins: a degree (first element truncated, -1 for NaN or beyond the int range), the
// length of a refinement's sequence, and the arguments of a pyramid plug-in.
inline int triadic_degree(const Input& a, const Plugin& p)
{
    const double v = first_value(a, p);
    return take(p, rules::triadic_degree(a.count(), v));
}
inline int refinement_length(const Input& s, int degree, const Plugin& p)
{
    require_real_double(s, p);
    return take(p, rules::refinement_length(s.rows, s.cols, degree));
}
inline TriadicPyramid triadic_pyramid(const Input& data, const Input& level, const Input& degree,
                                      const Plugin& p, TriadicLayout layout)
{
    const double v = first_value(level, p);
    const int L = take(p, rules::triadic_level(level.count(), v));
    require_real_double(data, p);
    TriadicPyramid pyramid = take(p, rules::triadic_data(data.rows, data.cols, L, layout));
    pyramid.degree = triadic_degree(degree, p);
    require(p, rules::pyramid_degree(pyramid.degree));
    return pyramid;
}

// Scratch of count doubles for one run, uninitialised, from the blocks kept between calls
// (host/scratch_pool.h), so a plan run again and again pays neither the allocation nor the page
// faults of fresh memory; the drivers write every scratch element before they read it. A failed
// allocation throws OutOfMemory.
class Scratch {
public:
    explicit Scratch(std::size_t count)
    {
#if defined(MULTISCALE_INPROCESS_PLUGIN)
        note_scratch(count);
#endif
        if (count == 0) return;
        block_ = scratch_pool().take(count);
        if (block_.values == nullptr)
            throw OutOfMemory(count > kBeyondAddressSpace / sizeof(double)
                                  ? kBeyondAddressSpace
                                  : count * sizeof(double));
#if defined(MULTISCALE_INPROCESS_PLUGIN)
        // Under our own host (the tests) fresh scratch holds NaN, so a driver that reads scratch
        // before writing it gives a wrong result rather than the zeros it hoped for.
        if (block_.fresh)
            std::fill_n(block_.values, block_.capacity, std::numeric_limits<double>::quiet_NaN());
#endif
    }
    ~Scratch()
    {
        if (block_.values != nullptr) scratch_pool().give(block_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    double* data() const { return block_.values; }
    // Whether the block was allocated for this run, so that its pages are not yet faulted in.
    bool fresh() const { return block_.fresh; }

private:
    ScratchBlock block_;
};

}  // namespace host::plan
