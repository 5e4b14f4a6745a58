// Calls that a plug-in must reject: each case's inputs and output count, and the exact message;
// the identifier must be multiscale:<plugin>:<reason> with a reason the toolbox uses.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "host/inprocess_host.h"

namespace testing_support {

struct Rejection {
    std::vector<host::Array> inputs;
    int nlhs;
    std::string message;
};

// Whether id is multiscale:<plugin>:<reason> with one of the toolbox's reasons.
inline bool is_identifier_of(const std::string& id, const std::string& plugin)
{
    const std::string prefix = "multiscale:" + plugin + ":";
    if (id.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string reason = id.substr(prefix.size());
    for (const char* r : {"nargin", "nargout", "type", "length", "shape", "size", "level", "degree",
                          "cost", "parameter", "value", "memory"})
        if (reason == r) return true;
    return false;
}

// The call must fail with the message, an identifier of the plug-in, and leave no array behind.
inline void expect_rejection(const std::string& plugin, const std::vector<const mxArray*>& inputs,
                             int nlhs, const std::string& message)
{
    try {
        host::call_outputs(plugin, inputs, nlhs);
        ADD_FAILURE() << "accepted";
    } catch (const host::PluginError& e) {
        EXPECT_EQ(e.what(), message);
        EXPECT_TRUE(is_identifier_of(e.identifier(), plugin)) << e.identifier();
    }
    EXPECT_EQ(host::arrays_left_behind(), 0);
}

inline void expect_rejections(const std::string& plugin, const std::vector<Rejection>& cases)
{
    for (const Rejection& c : cases) {
        SCOPED_TRACE(plugin + ": " + c.message);
        std::vector<const mxArray*> inputs;
        for (const host::Array& a : c.inputs) inputs.push_back(a);
        expect_rejection(plugin, inputs, c.nlhs, c.message);
    }
}

// What length, shape and size messages append: " (got <rows> x <cols>)".
inline std::string got(std::size_t rows, std::size_t cols)
{
    return " (got " + std::to_string(rows) + " x " + std::to_string(cols) + ")";
}

// The rejections of a level, depth or degree argument `what` at position `at` of otherwise
// valid inputs, whose messages name `named`: empty, NaN or infinite, and beyond the int range.
// A degree is only refused when empty (other values select no method); negatives are left out
// where a range check before these refuses them (the triadic levels below 1).
inline std::vector<Rejection> integer_rejections(const std::string& named,
                                                 const std::vector<host::Array>& inputs,
                                                 std::size_t at, const std::string& what,
                                                 bool negatives = true)
{
    const auto with = [&](host::Array v) {
        std::vector<host::Array> in = inputs;
        in[at] = std::move(v);
        return in;
    };
    const double inf = HUGE_VAL;
    std::vector<Rejection> r = {
        {with(host::Array::zeros(1, 0)), 1, named + " requires a nonempty " + what},
        {with(host::Array::zeros(0, 1)), 1, named + " requires a nonempty " + what}};
    if (what == "degree") return r;
    for (double v : {std::nan(""), inf, -inf}) {
        if (v < 0 && !negatives) continue;
        r.push_back({with(host::Array::scalar(v)), 1, named + " requires a finite " + what});
    }
    for (double v : {3e9, -3e9, 1e300})
        if (v > 0 || negatives)
            r.push_back({with(host::Array::scalar(v)), 1,
                         named + " requires a " + what + " within the int range"});
    return r;
}

// Arrays moved into a vector: a braced list of Arrays copies each one, which an array of 2^30
// zeros (free until touched) cannot afford.
template <class... Arrays>
std::vector<host::Array> moved(Arrays&&... arrays)
{
    std::vector<host::Array> v;
    v.reserve(sizeof...(arrays));
    (v.push_back(std::move(arrays)), ...);
    return v;
}

// Inputs that are not real full double arrays.
inline constexpr host::Kind kWrongKinds[] = {host::Kind::single,        host::Kind::int32,
                                             host::Kind::logical,       host::Kind::chars,
                                             host::Kind::sparse_double, host::Kind::complex_double,
                                             host::Kind::cell,          host::Kind::structure};

}  // namespace testing_support
