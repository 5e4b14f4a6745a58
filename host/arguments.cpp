/*
 * Turns the raw arrays of a plug-in call into checked values. Each reader first confirms the
 * storage type where it matters, then hands only dimensions or a first element to a rule in
 * host/rules.h, which returns a value or a refusal. take and require pass a refusal to fail, which
 * ends the call, so code after a reader can rely on its result.
 */
#include "host/arguments.h"

#include <cstdlib>
#include <string>

namespace host {

void fail(const Plugin& plugin, const Message& message, const std::string& received)
{
    const std::string text = message_text(message, plugin.named) + received;
    const std::string id = message_identifier(message, plugin.name);
    // The text goes in as an argument, not as the format, so a percent sign in the received part
    // is printed as it stands.
    mexErrMsgIdAndTxt(id.c_str(), "%s", text.c_str());
    std::abort();  // unreachable: mexErrMsgIdAndTxt ends the call
}

void fail(const Plugin& plugin, const Refusal& refusal)
{
    // Dereferences the message, so the refusal must hold one; require tests that before calling.
    fail(plugin, *refusal.message, refusal.received);
}

void require_counts(const Plugin& plugin, int nrhs, int nlhs, int inputs,
                    const Message& inputs_message, const Message& outputs_message, bool at_least)
{
    // With inputs = 2, three arguments pass under at_least and are refused without it.
    if (at_least ? nrhs < inputs : nrhs != inputs) fail(plugin, inputs_message);
    if (nlhs > 1) fail(plugin, outputs_message);
}

void require_real_double(const mxArray* a, const Plugin& plugin)
{
    // Sparse storage holds only the nonzero elements, so indexing it as rows x columns would read
    // the wrong values or run past its end.
    if (!mxIsDouble(a) || mxIsComplex(a) || mxIsSparse(a)) fail(plugin, message::real_double);
}

DyadicSignal dyadic_signal(const mxArray* x, const Plugin& plugin, const Message& not_dyadic)
{
    require_real_double(x, plugin);
    return take(plugin, rules::dyadic_signal(mxGetM(x), mxGetN(x), not_dyadic));
}

DyadicSignal first_column_signal(const mxArray* x, const Plugin& plugin, const Message& not_dyadic)
{
    require_real_double(x, plugin);
    return take(plugin, rules::first_column_signal(mxGetM(x), mxGetN(x), not_dyadic));
}

DyadicTable dyadic_table(const mxArray* table, const Plugin& plugin)
{
    require_real_double(table, plugin);
    return take(plugin, rules::dyadic_table(mxGetM(table), mxGetN(table)));
}

void require_table_depth(const mxArray* table, const DyadicTable& t, const Plugin& plugin)
{
    // Does not repeat the type check: t comes from dyadic_table, which has made it.
    require(plugin, rules::table_depth(t, mxGetM(table), mxGetN(table)));
}

namespace {

// The first element of a real double argument, or 0 for an empty one (which the rules refuse).
double first_value(const mxArray* a, const Plugin& plugin)
{
    require_real_double(a, plugin);
    // The 0.0 only avoids reading an empty array; callers also pass the element count, by which
    // the rule tells empty from a real zero.
    return element_count(a) == 0 ? 0.0 : mxGetPr(a)[0];
}

}  // namespace

int integer_argument(const mxArray* a, const Plugin& plugin, Rounding rounding,
                     const rules::IntegerMessages& what)
{
    const double v = first_value(a, plugin);
    return take(plugin, rules::integer_argument(element_count(a), v, rounding, what));
}

Filter filter(const mxArray* a, const Plugin& plugin)
{
    require_real_double(a, plugin);
    // taps points into the argument's own storage, so the Filter must not outlive the array.
    return {mxGetPr(a), take(plugin, rules::filter_length(mxGetM(a), mxGetN(a)))};
}

SquareImage square_image(const mxArray* x, const Plugin& plugin, const Message& not_dyadic)
{
    require_real_double(x, plugin);
    return take(plugin, rules::square_image(mxGetM(x), mxGetN(x), not_dyadic));
}

int triadic_degree(const mxArray* a, const Plugin& plugin)
{
    const double v = first_value(a, plugin);
    return take(plugin, rules::triadic_degree(element_count(a), v));
}

int refinement_length(const mxArray* s, int degree, const Plugin& plugin)
{
    require_real_double(s, plugin);
    return take(plugin, rules::refinement_length(mxGetM(s), mxGetN(s), degree));
}

TriadicPyramid triadic_pyramid(const mxArray* data, const mxArray* level, const mxArray* degree,
                               const Plugin& plugin, TriadicLayout layout)
{
    const double v = first_value(level, plugin);
    // The level comes first because the data's shape is judged against L; with both wrong, the
    // level's message is the one reported.
    const int L = take(plugin, rules::triadic_level(element_count(level), v));
    require_real_double(data, plugin);
    TriadicPyramid p = take(plugin, rules::triadic_data(mxGetM(data), mxGetN(data), L, layout));
    p.degree = triadic_degree(degree, plugin);
    // triadic_degree can yield -1 without refusing, so a pyramid's degree needs this further
    // check.
    require(plugin, rules::pyramid_degree(p.degree));
    return p;
}

}  // namespace host
