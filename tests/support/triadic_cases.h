// Cases the median and the average pyramid plug-ins share: the signals of the round trips and
// the rejections of the triadic gateways, whose messages are the same for both families.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"

namespace triadic_cases {

using host::Array;

inline int power3(int k)
{
    int p = 1;
    while (k-- > 0) p *= 3;
    return p;
}

// The largest magnitude in x, at least 1: the scale of a round trip's rounding errors.
inline double size_of(const std::vector<double>& x)
{
    double m = 1;
    for (double v : x) m = std::max(m, std::abs(v));
    return m;
}

// Runs a sequence refinement into a buffer guarded on both sides, so a write outside its 3n
// outputs shows.
inline std::vector<double> guarded_refine(void (*refine)(const double*, double*, int, int),
                                          const std::vector<double>& s, int degree)
{
    const int n = static_cast<int>(s.size());
    const double guard = -12345.0;
    std::vector<double> buffer(3 * n + 2, guard);
    refine(s.data(), buffer.data() + 1, n, degree);
    EXPECT_EQ(buffer.front(), guard) << "wrote before its outputs";
    EXPECT_EQ(buffer.back(), guard) << "wrote past its outputs";
    return std::vector<double>(buffer.begin() + 1, buffer.end() - 1);
}

struct NamedSignal {
    std::string name;
    std::vector<double> x;
};

// Random and structured signals of n samples: ramps, quadratics, steps, ties and repeats.
inline std::vector<NamedSignal> signals(int n)
{
    std::vector<NamedSignal> s;
    s.push_back({"random", testing_support::random_signal(n, 11 + n)});
    std::vector<double> ramp, quadratic, step, ties, repeats;
    const std::vector<double> r = testing_support::random_signal(n, 3 * n);
    for (int i = 0; i < n; ++i) {
        ramp.push_back(0.25 * i - 3);
        quadratic.push_back(0.5 * i * i - 3 * i + 2);
        step.push_back(i < n / 3 + 1 ? -1.0 : 2.0);
        ties.push_back(std::round(3 * r[i]));  // seven values, many ties
        repeats.push_back(i % 4 == 1 ? 5.0 : 0.0);
    }
    s.push_back({"ramp", ramp});
    s.push_back({"quadratic", quadratic});
    s.push_back({"step", step});
    s.push_back({"ties", ties});
    s.push_back({"repeats", repeats});
    return s;
}

// Forward then inverse through the two plug-ins, degrees 0 and 2, every L = 1 .. J, n = 3^J for
// each J, every signal of signals(n): the signal comes back up to rounding.
inline void expect_round_trips(const char* forward, const char* inverse, const std::vector<int>& Js)
{
    // Coefficients are scaled by up to 3^(J/2); each level loses a few ulps of that, relative to
    // the signal's size.
    constexpr double kRoundTrip = 1e-11;
    const auto call = [](const char* plugin, const std::vector<double>& data, int L,
                         double degree) {
        const Array out =
            host::call(plugin, {Array::row(data), Array::scalar(L), Array::scalar(degree)});
        EXPECT_EQ(host::arrays_left_behind(), 0);
        return out.values();
    };
    for (int J : Js) {
        for (const NamedSignal& s : signals(power3(J))) {
            for (int L = 1; L <= J; ++L) {
                for (double degree : {0.0, 2.0}) {
                    SCOPED_TRACE(s.name + " J=" + std::to_string(J) + " L=" + std::to_string(L) +
                                 " degree " + std::to_string(degree));
                    const std::vector<double> back =
                        call(inverse, call(forward, s.x, L, degree), L, degree);
                    EXPECT_TRUE(testing_support::Near(back, s.x, kRoundTrip * size_of(s.x)));
                }
            }
        }
    }
}

using testing_support::expect_rejections;
using testing_support::got;
using testing_support::integer_rejections;
using testing_support::kWrongKinds;
using testing_support::Rejection;

// The rejections of a triadic pyramid gateway whose messages name `named` ("pyramid_decompose"
// or "pyramid_reconstruct"), in the order the checks run.
inline std::vector<Rejection> pyramid_rejections(const std::string& named)
{
    const bool forward = named == "pyramid_decompose";
    const std::string in = "In " + named + ": L must be ";
    const std::string length = forward ? named + " requires triadic length input"
                                       : "Input WC to " + named + " is of incompatible size";
    const auto text = [&](const char* rest) { return named + rest; };
    const auto scalar = [](double v) { return Array::scalar(v); };
    // Lengths of 9 signal samples, and of a shape that is not triadic.
    const Array x = Array::row(std::vector<double>(forward ? 9 : 18, 1.0));
    const Array bad = Array::row(std::vector<double>(forward ? 10 : 17, 1.0));
    const Array L = scalar(1), deg = scalar(2);
    std::vector<Rejection> r;
    r.push_back({{}, 1, text(" requires three input arguments.")});
    r.push_back({{x, L}, 1, text(" requires three input arguments.")});
    r.push_back({{x, L, deg, deg}, 1, text(" requires three input arguments.")});
    r.push_back({{x, L}, 2, text(" requires three input arguments.")});  // inputs before outputs
    r.push_back({{x, L, deg}, 2, text(" requires one output argument.")});
    r.push_back({{x, L, deg}, 3, text(" requires one output argument.")});
    // L below 1 is found before the data's shape is read, whatever the data.
    for (double v : {0.5, 0.0, -1.0, -HUGE_VAL})
        r.push_back({{Array::zeros(1, 1, host::Kind::cell), scalar(v), deg}, 1, in + ">= 1"});
    for (host::Kind kind : kWrongKinds) {
        r.push_back({{x, Array::zeros(1, 1, kind), deg}, 1, text(" requires real double input")});
        r.push_back({{Array::zeros(1, 9, kind), L, deg}, 1, text(" requires real double input")});
        r.push_back({{x, L, Array::zeros(1, 1, kind)}, 1, text(" requires real double input")});
    }
    // The level is read before the data, here of no triadic length; negatives are below 1.
    for (Rejection& c : integer_rejections(named, {bad, L, deg}, 1, "level", false))
        r.push_back(std::move(c));
    // Lengths: forward n = 0, 2, 4, 10; inverse m = 0, 1, 2n - 1 = 17, and n = 2, 4.
    const std::vector<std::pair<int, int>> shapes =
        forward ? std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 2}, {4, 1}, {1, 10}, {2, 5}}
                : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {1, 17}, {4, 1}, {1, 8}, {2, 5}};
    for (auto [rows, cols] : shapes)
        r.push_back(
            {{Array::zeros(rows, cols), L, Array::zeros(0, 0)}, 1, length + got(rows, cols)});
    // A shape without rows gives a length but no values.
    r.push_back(
        {{Array::zeros(0, forward ? 9 : 18), L, deg},
         1,
         text(forward ? " requires a nonempty signal" : " requires a nonempty coefficient row") +
             got(0, forward ? 9 : 18)});
    // L above J = log3(n): n = 9 with L = 3, and n = 1 (which passes the length test) with L = 1.
    r.push_back({{x, scalar(3), deg}, 1, in + "<= log3(n)"});
    r.push_back(
        {{Array::row(std::vector<double>(forward ? 1 : 2, 1.0)), L, deg}, 1, in + "<= log3(n)"});
    // The degree, read last.
    for (Rejection& c : integer_rejections(named, {x, L, deg}, 2, "degree"))
        r.push_back(std::move(c));
    for (double v : {1.0, 3.0, -1.0, 1.5, 2e10, std::nan("")})
        r.push_back({{x, L, scalar(v)}, 1, text(" requires a degree of 0 or 2")});
    if (forward) {
        // 2n coefficients of n = 3^19 do not fit an int; checked before the missing values, so
        // an array without rows shows it without memory.
        r.push_back({{Array::zeros(0, 1162261467), L, deg},
                     1,
                     text(" requires fewer than 2^31 elements") + got(0, 1162261467)});
    }
    return r;
}

// The rejections of a refinement gateway (nonlinear_triadic_predict, linear_triadic_predict).
inline std::vector<Rejection> refinement_rejections(const std::string& plugin)
{
    const auto text = [&](const char* rest) { return plugin + rest; };
    const Array s = Array::row({0, 1, 2});
    const Array deg = Array::scalar(2);
    std::vector<Rejection> r;
    r.push_back({{}, 1, text(" requires two input arguments.")});
    r.push_back({{s}, 1, text(" requires two input arguments.")});
    r.push_back({{s, deg, deg}, 1, text(" requires two input arguments.")});
    r.push_back({{s}, 2, text(" requires two input arguments.")});
    r.push_back({{s, deg}, 2, text(" requires one output argument.")});
    r.push_back({{s, deg}, 3, text(" requires one output argument.")});
    for (host::Kind kind : kWrongKinds) {
        r.push_back({{s, Array::zeros(1, 1, kind)}, 1, text(" requires real double input")});
        r.push_back({{Array::zeros(1, 3, kind), deg}, 1, text(" requires real double input")});
    }
    // The degree is read before the sequence.
    for (Rejection& c :
         integer_rejections(plugin, {Array::zeros(1, 3, host::Kind::cell), deg}, 1, "degree"))
        r.push_back(std::move(c));
    // Degree 2 reads three values at each end.
    for (auto [rows, cols] : {std::pair{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 1}})
        r.push_back({{Array::zeros(rows, cols), deg},
                     1,
                     text(" requires at least three values for degree 2") + got(rows, cols)});
    // No rows but several columns: the length is the columns, and there are no values to read,
    // nor 3n zeros to make for a degree that reads none.
    for (double degree : {0.0, 1.0, 2.0, 5.0})
        r.push_back({{Array::zeros(0, 5), Array::scalar(degree)},
                     1,
                     text(" requires a nonempty sequence") + got(0, 5)});
    // 3n outputs do not fit an int; degree 1 reads no values, so an array without rows shows it.
    r.push_back({{Array::zeros(0, INT_MAX / 3 + 1), Array::scalar(1)},
                 1,
                 text(" requires fewer than 2^31 elements") + got(0, INT_MAX / 3 + 1)});
    return r;
}

}  // namespace triadic_cases
