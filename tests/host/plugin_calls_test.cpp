// What every plug-in of the build's plugin_list.txt shares as a host function: a statement call
// (no output requested) is answered like a one-output call, more outputs than the list gives (one
// but for best_basis) are refused, and every refusal carries the identifier
// multiscale:<plugin>:<reason>.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/plugin_list.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::PluginEntry;

// The plug-in's minimum count of inputs (at least one): `first`, then `rest` repeated.
std::vector<Array> inputs_for(const PluginEntry& plugin, const Array& first, const Array& rest)
{
    std::vector<Array> inputs = {first};
    for (int i = 1; i < plugin.min_inputs; ++i) inputs.push_back(rest);
    return inputs;
}

std::vector<const mxArray*> pointers(const std::vector<Array>& inputs)
{
    return std::vector<const mxArray*>(inputs.begin(), inputs.end());
}

// The outcome of a call: its one output's shape and values, or its message and identifier.
struct Outcome {
    bool answered = false;
    std::size_t rows = 0, cols = 0;
    std::vector<double> values;
    std::string message, identifier;
};

Outcome outcome(const std::string& plugin, const std::vector<Array>& inputs, int nlhs)
{
    Outcome o;
    try {
        const std::vector<Array> out = host::call_outputs(plugin, pointers(inputs), nlhs);
        EXPECT_EQ(out.size(), 1u);
        if (out.empty()) return o;
        o.answered = true;
        o.rows = out[0].rows();
        o.cols = out[0].cols();
        o.values = out[0].values();
    } catch (const host::PluginError& e) {
        o.message = e.what();
        o.identifier = e.identifier();
    }
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return o;
}

// The reason an identifier ends with, when it names the plug-in.
std::string reason_of(const std::string& plugin, const std::string& identifier)
{
    const std::string prefix = "multiscale:" + plugin + ":";
    return identifier.compare(0, prefix.size(), prefix) == 0 ? identifier.substr(prefix.size())
                                                             : "";
}

// Inputs that some plug-ins accept and others refuse: dyadic and triadic rows, a triadic
// pyramid's row of 2n, a table and a square image, followed by numbers, a cost name, a mode
// name or an image's size.
std::vector<std::vector<Array>> candidate_inputs(const PluginEntry& plugin)
{
    std::vector<double> table(8 * 3);
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<double>(i % 5) - 2;
    const Array firsts[] = {
        Array::row({1, -2, 3, 4, 0.5, 6, -7, 8}),
        Array::row({1, -2, 3, 4, 0.5, 6, -7, 8, 9}),
        Array::row({1, -2, 3, 4, 0.5, 6, -7, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        Array::matrix(8, 3, table),
        Array::matrix(4, 4, std::vector<double>(table.begin(), table.begin() + 16)),
        Array::row({1, 2, 3, 4, 0.5, 6, 7, 8})};  // values >= 0, for the noise levels
    std::vector<std::vector<Array>> candidates;
    for (const Array& first : firsts)
        for (const Array& rest : {Array::scalar(1), Array::scalar(2), Array::text("entropy"),
                                  Array::text("symmetric"), Array::row({2, 2})})
            candidates.push_back(inputs_for(plugin, first, rest));
    return candidates;
}

TEST(Calls, StatementCallIsAnsweredAsAOneOutputCall)
{
    for (const PluginEntry& plugin : testing_support::plugin_list()) {
        int answered = 0;
        for (const std::vector<Array>& inputs : candidate_inputs(plugin)) {
            SCOPED_TRACE(plugin.name + " with " + std::to_string(inputs[0].rows()) + " x " +
                         std::to_string(inputs[0].cols()) + " and " +
                         (inputs.size() > 1 && mxIsChar(inputs[1])
                              ? std::string("a text")
                              : std::to_string(inputs.size() > 1 ? inputs[1].values()[0] : 0.0)));
            const Outcome one = outcome(plugin.name, inputs, 1);
            const Outcome none = outcome(plugin.name, inputs, 0);
            EXPECT_EQ(none.answered, one.answered);
            EXPECT_EQ(none.rows, one.rows);
            EXPECT_EQ(none.cols, one.cols);
            EXPECT_TRUE(testing_support::BitIdentical(none.values, one.values));
            EXPECT_EQ(none.message, one.message);
            EXPECT_EQ(none.identifier, one.identifier);
            answered += one.answered;
        }
        EXPECT_GT(answered, 0) << plugin.name << " answered none of the candidate inputs";
    }
}

// The plug-ins that take arrays of every shape and length.
bool is_any_shape(const std::string& plugin)
{
    for (const char* name : {"hard_threshold", "soft_threshold", "garrote_threshold",
                             "universal_threshold", "sure_threshold", "bayes_threshold",
                             "extend_signal", "extend_image", "crop_signal", "crop_image"})
        if (plugin == name) return true;
    return false;
}

// The counts, the type and the length, each refused under its reason: input counts outside the
// listed range, more outputs than listed, an int32 signal, and a length or shape no plug-in takes
// (5 x 1, or 2 x 1 for the refinements of degree 2), which the message follows with what it
// received.
TEST(Calls, RefusalsNameThePluginAndTheReason)
{
    for (const PluginEntry& plugin : testing_support::plugin_list()) {
        SCOPED_TRACE(plugin.name);
        const std::string& p = plugin.name;
        const Array two = Array::scalar(2);
        if (plugin.max_inputs >= 0) {
            const std::vector<Array> many(plugin.max_inputs + 1, Array::row({1, 2, 3, 4}));
            EXPECT_EQ(reason_of(p, outcome(p, many, 1).identifier), "nargin");
        }
        if (plugin.min_inputs > 0) {
            const std::vector<Array> few(plugin.min_inputs - 1, Array::row({1, 2, 3, 4}));
            EXPECT_EQ(reason_of(p, outcome(p, few, 1).identifier), "nargin");
        }
        const std::vector<Array> valid = candidate_inputs(plugin)[0];
        for (int nlhs : {plugin.max_outputs + 1, plugin.max_outputs + 2})
            EXPECT_EQ(reason_of(p, outcome(p, valid, nlhs).identifier), "nargout");
        // The shrinkage functions read integers as doubles; every plug-in refuses logical input.
        if (plugin.family != "shrinkage") {
            const Outcome type =
                outcome(p, inputs_for(plugin, Array::zeros(1, 8, host::Kind::int32), two), 1);
            EXPECT_EQ(reason_of(p, type.identifier), "type");
        }
        const Outcome logical =
            outcome(p, inputs_for(plugin, Array::zeros(1, 8, host::Kind::logical), two), 1);
        EXPECT_EQ(reason_of(p, logical.identifier), "type");

        bool length = false;
        for (const Array& first : {Array::zeros(5, 1), Array::zeros(2, 1)}) {
            const Outcome o = outcome(p, inputs_for(plugin, first, two), 1);
            const std::string reason = reason_of(p, o.identifier);
            if (reason != "length" && reason != "shape") continue;
            length = true;
            // What was received follows the text.
            const std::string got = testing_support::got(first.rows(), first.cols());
            EXPECT_EQ(o.message.substr(o.message.size() - got.size()), got) << o.message;
        }
        // The thresholds take arrays of any shape.
        if (!is_any_shape(p)) {
            EXPECT_TRUE(length) << "no length or shape refusal";
        }
    }
}

}  // namespace
