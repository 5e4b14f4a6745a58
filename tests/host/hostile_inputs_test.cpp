// Every plug-in of the build's plugin_list.txt, called with shapes, values and arguments that no
// caller should pass: each call either returns its one output or fails with a message, and leaves
// no array behind. Under the sanitizers this also proves that no such call reads or writes out of
// bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/plugin_list.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::PluginEntry;

// A small deterministic generator, so a failing case can be replayed from its index.
struct Draw {
    std::uint64_t state;
    std::uint64_t next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// An array of an awkward shape and content: empty, tiny, dyadic, triadic, square or not,
// holding ordinary values, NaN, infinities, huge values or signed zeros.
Array hostile_array(Draw& d)
{
    static const std::pair<int, int> kShapes[] = {
        {0, 0}, {1, 0},  {0, 4},  {2, 0},  {4, 0}, {8, 0},   {0, 3}, {0, 9},
        {1, 1}, {1, 2},  {1, 3},  {3, 1},  {1, 4}, {4, 1},   {2, 2}, {3, 3},
        {4, 4}, {1, 6},  {1, 8},  {8, 1},  {8, 2}, {1, 9},   {9, 1}, {1, 18},
        {8, 8}, {1, 27}, {1, 54}, {16, 5}, {2, 8}, {32, 32}, {1, 81}};
    static const double kSpecial[] = {kNaN, kInf, -kInf, 1e308, -0.0, 5e-324};
    const auto [rows, cols] = kShapes[d.below(static_cast<int>(std::size(kShapes)))];
    std::vector<double> values = testing_support::random_signal(rows * cols, d.next());
    const int mode = d.below(4);
    for (double& v : values) {
        if (mode == 1 && d.below(4) == 0) v = kSpecial[d.below(6)];
        if (mode == 2) v = kSpecial[d.below(6)];
    }
    return Array::matrix(rows, cols, values);
}

// A level, depth, degree or filter argument: often a small integer that passes the checks,
// otherwise empty, an array, or an absurd value.
Array hostile_argument(Draw& d)
{
    static const double kAbsurd[] = {-1,  0.5,  2.5, -0.6, 30,   31,    -2,    64,
                                     1e9, -1e9, 3e9, kNaN, kInf, -kInf, 1e300, 5};
    switch (d.below(6)) {
        case 0:
            return Array::zeros(0, 0);
        case 1:
            return hostile_array(d);
        case 2:
            return Array::scalar(kAbsurd[d.below(static_cast<int>(std::size(kAbsurd)))]);
        default:
            return Array::scalar(d.below(4));
    }
}

// The calls below cover what the build lists; this keeps the list and the build in step.
TEST(Hostile, EveryBuiltPluginIsListed)
{
    const std::vector<PluginEntry> listed = testing_support::plugin_list();
    std::set<std::string> names;
    for (const PluginEntry& p : listed) names.insert(p.name);
    const std::vector<std::string> built = testing_support::built_plugins();
    for (const std::string& name : built)
        EXPECT_TRUE(names.count(name)) << name << " is not listed";
    for (const std::string& name : names)
        EXPECT_TRUE(std::count(built.begin(), built.end(), name)) << name << " is not built";
}

// Too few or too many inputs for the listed range: refused before anything is read.
TEST(Hostile, InputCountsOutsideTheListedRangeAreRefused)
{
    for (const PluginEntry& plugin : testing_support::plugin_list()) {
        std::vector<int> counts;
        if (plugin.min_inputs > 0) counts.push_back(plugin.min_inputs - 1);
        if (plugin.max_inputs >= 0) counts.push_back(plugin.max_inputs + 1);
        for (int count : counts) {
            SCOPED_TRACE(plugin.name + " with " + std::to_string(count) + " inputs");
            const std::vector<Array> inputs(count, Array::row({1, 2, 3, 4}));
            const std::vector<const mxArray*> pointers(inputs.begin(), inputs.end());
            EXPECT_THROW(host::call_outputs(plugin.name, pointers, 1), host::PluginError);
            EXPECT_EQ(host::arrays_left_behind(), 0);
        }
    }
}

// An array with rows and no columns, or columns and no rows, holds no values whatever length its
// shape gives: every plug-in answers it with an empty result or an error, and asks the host for
// no more than its filter's worth of elements (a plug-in that takes the length from such a shape
// reads 2^20 samples that are not there, or creates 2^20 values of output or scratch).
TEST(Hostile, ShapesWithoutValuesGiveNoValues)
{
    const Array shapes[] = {Array::zeros(1 << 20, 0), Array::zeros(0, 1 << 20),
                            Array::zeros(531441, 0), Array::zeros(0, 531441)};  // 2^20, 3^12
    constexpr std::size_t kFewElements = 16;
    for (const PluginEntry& plugin : testing_support::plugin_list()) {
        for (const Array& empty : shapes) {
            for (double argument : {0.0, 1.0, 2.0, 5.0}) {
                SCOPED_TRACE(plugin.name + " of " + std::to_string(empty.rows()) + " x " +
                             std::to_string(empty.cols()) + ", " + std::to_string(argument));
                std::vector<Array> inputs = {empty};
                for (int i = 1; i < std::max(plugin.min_inputs, 1); ++i)
                    inputs.push_back(i == 1 ? Array::scalar(argument) : Array::row({1, 1}));
                const std::vector<const mxArray*> pointers(inputs.begin(), inputs.end());
                const std::size_t before = host::elements_created();
                try {
                    const std::vector<Array> out = host::call_outputs(plugin.name, pointers, 1);
                    ASSERT_EQ(out.size(), 1u);
                    EXPECT_EQ(out[0].rows() * out[0].cols(), 0u);
                } catch (const host::PluginError&) {
                }
                EXPECT_LE(host::elements_created() - before, kFewElements);
                EXPECT_EQ(host::arrays_left_behind(), 0);
            }
        }
    }
}

TEST(Hostile, EveryPluginFailsCleanlyOrAnswers)
{
    constexpr int kCallsPerPlugin = 1000;
    for (const PluginEntry& plugin : testing_support::plugin_list()) {
        Draw d{std::hash<std::string>{}(plugin.name)};
        // Any count the plug-in accepts; up to two beyond the minimum when it sets no maximum.
        const int most = plugin.max_inputs >= 0 ? plugin.max_inputs : plugin.min_inputs + 2;
        for (int call = 0; call < kCallsPerPlugin; ++call) {
            SCOPED_TRACE(plugin.name + " call " + std::to_string(call));
            const int count = plugin.min_inputs + d.below(most - plugin.min_inputs + 1);
            std::vector<Array> inputs;
            if (count > 0) inputs.push_back(hostile_array(d));
            for (int i = 1; i < count; ++i) inputs.push_back(hostile_argument(d));
            const std::vector<const mxArray*> pointers(inputs.begin(), inputs.end());
            try {
                const std::vector<Array> out = host::call_outputs(plugin.name, pointers, 1);
                EXPECT_EQ(out.size(), 1u);
            } catch (const host::PluginError& e) {
                EXPECT_NE(std::string(e.what()), "");
            }
            EXPECT_EQ(host::arrays_left_behind(), 0);
        }
    }
}

}  // namespace
