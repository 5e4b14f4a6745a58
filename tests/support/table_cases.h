// What the tests of the table plug-ins (tests/stationary and tests/packets) share: calls through
// our host that check nothing is left behind, the filters the tables are checked with, the shapes
// both kinds accept, and rejection cases (inputs, output count and the exact message) with the
// cases every table plug-in shares. Header only.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"

namespace table_cases {

using testing_support::BitIdentical;
using testing_support::orthonormal_filter;
using testing_support::random_signal;

// plugin(x, level, h) for an analysis, plugin(table, h) for a synthesis.
inline host::Array analyse(const char* plugin, const host::Array& x, double level,
                           const std::vector<double>& h)
{
    host::Array out = host::call(plugin, {x, host::Array::scalar(level), host::Array::column(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}
inline host::Array synthesise(const char* plugin, const host::Array& table,
                              const std::vector<double>& h)
{
    host::Array out = host::call(plugin, {table, host::Array::column(h)});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

// Shapes both kinds of table plug-in share, for a signal of 16 samples: a row and a column give the
// same table; a matrix is read by its first column; at `level` the table has `columns` columns; at
// `identity_level` no stage runs and the table is the signal; a one-column table and a 1 x 1
// table rebuild to themselves as rows; n = 1 is analysed at level 0.
inline void expect_table_shapes(const char* analysis, const char* synthesis, double level,
                                std::size_t columns, double identity_level)
{
    using host::Array;
    const std::vector<double>& h = orthonormal_filter("daub4");
    const std::vector<double> x = random_signal(16, 1);
    const Array column = analyse(analysis, Array::column(x), level, h);
    EXPECT_EQ(column.rows(), 16u);
    EXPECT_EQ(column.cols(), columns);
    EXPECT_TRUE(BitIdentical(analyse(analysis, Array::row(x), level, h).values(), column.values()));
    std::vector<double> two = x;
    for (double v : random_signal(16, 2)) two.push_back(v);
    EXPECT_TRUE(BitIdentical(analyse(analysis, Array::matrix(16, 2, two), level, h).values(),
                             column.values()));

    EXPECT_TRUE(BitIdentical(analyse(analysis, Array::column(x), identity_level, h).values(), x));
    const Array row = synthesise(synthesis, Array::column(x), h);
    EXPECT_EQ(row.rows(), 1u);
    EXPECT_TRUE(BitIdentical(row.values(), x));
    EXPECT_EQ(analyse(analysis, Array::scalar(3.0), 0, h).values(), std::vector<double>{3.0});
    EXPECT_EQ(synthesise(synthesis, Array::scalar(3.0), h).values(), std::vector<double>{3.0});
}

// Filters short and long against the blocks, of even and odd length, named.
inline std::vector<std::pair<std::string, std::vector<double>>> table_filters()
{
    return {{"haar", orthonormal_filter("haar")},     {"daub4", orthonormal_filter("daub4")},
            {"daub10", orthonormal_filter("daub10")}, {"daub20", orthonormal_filter("daub20")},
            {"random3", random_signal(3, 99)},        {"random1", random_signal(1, 98)}};
}

using testing_support::expect_rejections;
using testing_support::got;
using testing_support::integer_rejections;
using testing_support::kWrongKinds;
using testing_support::Rejection;

// The checks an analysis of (signal, level or depth, filter) makes before reading its range, in
// their order, with the valid inputs x (n = 4), the level and the filter h: counts, the dyadic
// length (before the second and third inputs are read), and the type of every input.
inline std::vector<Rejection> signal_rejections(const std::string& three_inputs,
                                                const std::string& one_output,
                                                const std::string& dyadic, const std::string& type)
{
    using host::Array;
    const Array x = Array::row({1, 2, 3, 4});
    const Array level = Array::scalar(1);
    const Array h = Array::row({1, 1});
    const Array odd = Array::row({1, 2, 3});
    std::vector<Rejection> r = {
        {{}, 1, three_inputs},
        {{x, level}, 1, three_inputs},
        {{x, level, h, h}, 1, three_inputs},
        {{odd}, 2, three_inputs},
        {{x, level, h}, 2, one_output},
        {{x, level, h}, 3, one_output},
        {{odd, level, h}, 2, one_output},
        {{odd, Array::zeros(0, 0), Array::zeros(1, 1, host::Kind::cell)}, 1, dyadic + got(1, 3)},
    };
    // Shapes without a dyadic length, and n x 0, which has no first column.
    for (auto [rows, cols] : {std::pair{0, 0}, {1, 0}, {0, 3}, {1, 12}, {12, 2}, {3, 1}, {4, 0}})
        r.push_back({{Array::zeros(rows, cols), level, h}, 1, dyadic + got(rows, cols)});
    for (host::Kind kind : kWrongKinds) {
        r.push_back({{Array::zeros(1, 4, kind), level, h}, 1, type});
        r.push_back({{x, Array::zeros(1, 1, kind), h}, 1, type});
        r.push_back({{x, level, Array::zeros(1, 2, kind)}, 1, type});
    }
    return r;
}

// The checks of a table synthesis (table, filter) in their order: n from the rows (no row-vector
// rule), D = columns - 1 within 0 .. log2(n), checked after the filter's type.
inline std::vector<Rejection> table_rejections(const std::string& plugin)
{
    using host::Array;
    const Array table = Array::zeros(4, 3);  // J = 2, D = 2
    const Array h = Array::row({1, 1});
    const std::string two = plugin + " requires two input arguments.";
    const std::string one = plugin + " requires one output argument.";
    const std::string dyadic = plugin + " requires dyadic length";
    const std::string deep = plugin + " requires D <= log_2(n)";
    const std::string type = plugin + " requires real double input";
    std::vector<Rejection> r = {
        {{}, 1, two},
        {{table}, 1, two},
        {{table, h, h}, 1, two},
        {{Array::zeros(3, 1)}, 2, two},
        {{table, h}, 2, one},
        {{table, h}, 3, one},
        {{Array::zeros(3, 1), h}, 2, one},
        {{Array::zeros(3, 1), h}, 1, dyadic + got(3, 1)},
        {{Array::zeros(0, 2), h}, 1, dyadic + got(0, 2)},
        {{Array::zeros(0, 0), h}, 1, dyadic + got(0, 0)},
        {{Array::zeros(1, 4), h}, 1, deep + got(1, 4)},
        {{Array::zeros(1, 2), h}, 1, deep + got(1, 2)},
        {{Array::zeros(4, 4), h}, 1, deep + got(4, 4)},
        {{Array::zeros(4, 0), h}, 1, plugin + " requires D >= 0" + got(4, 0)},
        {{Array::zeros(4, 4), Array::zeros(1, 2, host::Kind::single)}, 1, type},
    };
    for (host::Kind kind : kWrongKinds) {
        r.push_back({{Array::zeros(4, 2, kind), h}, 1, type});
        r.push_back({{table, Array::zeros(1, 2, kind)}, 1, type});
    }
    return r;
}

}  // namespace table_cases
