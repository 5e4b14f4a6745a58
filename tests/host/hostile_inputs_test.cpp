// Every plug-in, called with shapes, values and arguments that no caller should pass: each call
// either returns its one output or fails with a message, and leaves no array behind. Under the
// sanitizers this also proves that no such call reads or writes out of bounds.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/testing.h"

namespace {

using host::Array;

struct Plugin {
    const char* name;
    int inputs;
};

const Plugin kPlugins[] = {
    {"ortho_decompose", 3},        {"ortho_reconstruct", 3},
    {"planar_decompose", 3},       {"planar_reconstruct", 3},
    {"decimate_coarse", 2},        {"decimate_detail", 2},
    {"interpolate_coarse", 2},     {"interpolate_detail", 2},
    {"symmetric_decompose", 4},    {"symmetric_reconstruct", 4},
    {"stationary_decompose", 3},   {"stationary_reconstruct", 2},
    {"packet_decompose", 3},       {"packet_reconstruct", 2},
    {"cospacket_decompose", 3},    {"cospacket_reconstruct", 1},
    {"cosine_type2", 1},           {"cosine_type3", 1},
    {"sine_type2", 1},             {"sine_type3", 1},
    {"cosine_type4", 1},           {"pyramid_decompose", 3},
    {"pyramid_reconstruct", 3},    {"nonlinear_triadic_predict", 2},
    {"average_pyramid_decompose", 3}, {"average_pyramid_reconstruct", 3},
    {"linear_triadic_predict", 2},
};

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
        {0, 0}, {1, 0}, {0, 4}, {1, 1}, {1, 2}, {1, 3}, {3, 1}, {1, 4}, {4, 1}, {2, 2},
        {3, 3}, {4, 4}, {1, 6}, {1, 8}, {8, 1}, {8, 2}, {1, 9}, {9, 1}, {1, 18}, {8, 8},
        {1, 27}, {1, 54}, {16, 5}, {2, 8}, {32, 32}, {1, 81}};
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
    static const double kAbsurd[] = {-1,   0.5, 2.5, -0.6, 30,   31,   -2,    64,
                                     1e9, -1e9, 3e9, kNaN, kInf, -kInf, 1e300, 5};
    switch (d.below(6)) {
    case 0: return Array::zeros(0, 0);
    case 1: return hostile_array(d);
    case 2: return Array::scalar(kAbsurd[d.below(static_cast<int>(std::size(kAbsurd)))]);
    default: return Array::scalar(d.below(4));
    }
}

TEST(Hostile, EveryPluginFailsCleanlyOrAnswers)
{
    constexpr int kCallsPerPlugin = 1000;
    for (const Plugin& plugin : kPlugins) {
        Draw d{std::hash<std::string>{}(plugin.name)};
        for (int call = 0; call < kCallsPerPlugin; ++call) {
            SCOPED_TRACE(std::string(plugin.name) + " call " + std::to_string(call));
            std::vector<Array> inputs;
            inputs.push_back(hostile_array(d));
            for (int i = 1; i < plugin.inputs; ++i) inputs.push_back(hostile_argument(d));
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
