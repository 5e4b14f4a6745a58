// Calls that a plug-in must reject: each case's inputs and output count, and the exact message.
#pragma once

#include <gtest/gtest.h>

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

// Every case must fail with its message and leave no array behind.
inline void expect_rejections(const std::string& plugin, const std::vector<Rejection>& cases)
{
    for (const Rejection& c : cases) {
        SCOPED_TRACE(plugin + ": " + c.message);
        std::vector<const mxArray*> inputs;
        for (const host::Array& a : c.inputs) inputs.push_back(a);
        try {
            host::call_outputs(plugin, inputs, c.nlhs);
            ADD_FAILURE() << "accepted";
        } catch (const host::PluginError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(host::arrays_left_behind(), 0);
    }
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
inline constexpr host::Kind kWrongKinds[] = {
    host::Kind::single,        host::Kind::int32,          host::Kind::logical, host::Kind::chars,
    host::Kind::sparse_double, host::Kind::complex_double, host::Kind::cell,    host::Kind::structure};

}  // namespace testing_support
