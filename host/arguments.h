// Argument readers shared by every gateway: the rules of host/rules.h applied to host arrays.
// Each check that fails ends the call through mexErrMsgIdAndTxt with a message of
// host/messages.h, under the identifier multiscale:<plugin>:<reason>.
#pragma once

#include "host/messages.h"
#include "host/mex_interface.h"
#include "host/rules.h"
#include "host/shape.h"

namespace host {

// The plug-in a gateway speaks for: `name` goes into the identifiers; `named` takes the place of
// "%s" in the texts, which is the plug-in's own name but for the gateways whose texts name
// another plug-in.
struct Plugin {
    const char* name;
    const char* named;
    constexpr Plugin(const char* plugin) : name(plugin), named(plugin) {}  // implicit: a name
    constexpr Plugin(const char* plugin, const char* texts_name) : name(plugin), named(texts_name)
    {
    }
};

// Ends the call with the message (and what was received after it); never returns.
[[noreturn]] void fail(const Plugin& plugin, const Message& message,
                       const std::string& received = "");
[[noreturn]] void fail(const Plugin& plugin, const Refusal& refusal);

// Ends the call unless the refusal is empty.
inline void require(const Plugin& plugin, const Refusal& refusal)
{
    if (refusal.message != nullptr) fail(plugin, refusal);
}

// The value a rule read, or the end of the call with its refusal.
template <class T>
T take(const Plugin& plugin, const Ruled<T>& ruled)
{
    require(plugin, ruled.refusal);
    return ruled.value;
}

// Input count nrhs equal to `inputs` (or at least it, with at_least) and at most one output: a
// statement call (nlhs = 0) is answered in plhs[0] like any other.
void require_counts(const Plugin& plugin, int nrhs, int nlhs, int inputs,
                    const Message& inputs_message,
                    const Message& outputs_message = message::one_output, bool at_least = false);

// The number of elements of an argument.
inline std::size_t element_count(const mxArray* a) { return mxGetM(a) * mxGetN(a); }

// "<plugin> requires real double input" unless a is a full, real double array.
void require_real_double(const mxArray* a, const Plugin& plugin);

using rules::DyadicSignal;
using rules::DyadicTable;
using rules::Rounding;
using rules::SquareImage;
using rules::TriadicLayout;
using rules::TriadicPyramid;

// A real double signal matrix of dyadic length: a row is one signal, otherwise every column is.
DyadicSignal dyadic_signal(const mxArray* x, const Plugin& plugin,
                           const Message& not_dyadic = message::dyadic_length);

// As dyadic_signal, for the plug-ins that transform only the first column (a row counts as one):
// an array with rows but no columns has no first column and is refused as not dyadic.
DyadicSignal first_column_signal(const mxArray* x, const Plugin& plugin,
                                 const Message& not_dyadic = message::dyadic_length);

// A real double table of n = rows (a power of two) and D = columns - 1 (-1 for no columns), the
// table synthesis plug-ins' input (no row-vector special case); table_depth then requires D
// within 0 .. log2(n).
DyadicTable dyadic_table(const mxArray* table, const Plugin& plugin);
void require_table_depth(const mxArray* table, const DyadicTable& t, const Plugin& plugin);

// The first element of a real double argument, turned into an int; empty arguments, NaN or
// infinite values and results outside the int range are refused.
int integer_argument(const mxArray* a, const Plugin& plugin, Rounding rounding,
                     const rules::IntegerMessages& what = rules::kLevel);

// The dyadic plug-ins' level: floor(v + 0.5).
inline int rounded_level(const mxArray* a, const Plugin& plugin)
{
    return integer_argument(a, plugin, Rounding::half_up, rules::kLevel);
}

// A filter: all elements of a real double array in storage order (m may be 0).
struct Filter {
    const double* taps;
    int m;
};
Filter filter(const mxArray* a, const Plugin& plugin);

// A real double square image of side n = 2^J: square first, then dyadic.
SquareImage square_image(const mxArray* x, const Plugin& plugin,
                         const Message& not_dyadic = message::dyadic_sides);

// Triadic plug-ins: a degree (first element truncated, -1 for NaN or beyond the int range), the
// length of a refinement's sequence, and the arguments of a pyramid plug-in, as host/rules.h
// reads them.
int triadic_degree(const mxArray* a, const Plugin& plugin);
int refinement_length(const mxArray* s, int degree, const Plugin& plugin);
TriadicPyramid triadic_pyramid(const mxArray* data, const mxArray* level, const mxArray* degree,
                               const Plugin& plugin, TriadicLayout layout);

}  // namespace host
