// The cosine_type4 plug-in through our host: the kernel's result in the input's shape, and its
// rejections.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "kernels/dct4.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::Near;
using testing_support::random_signal;

Array dct4(const Array& x)
{
    Array out = host::call("cosine_type4", {x});
    EXPECT_EQ(host::arrays_left_behind(), 0);
    return out;
}

std::vector<double> kernel(const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> y(n), work(8 * n);
    kernels::cosine_type4(x.data(), y.data(), work.data(), n);
    return y;
}

TEST(Shapes, RowColumnAndMatrix)
{
    for (int n : {1, 2, 64}) {
        SCOPED_TRACE("n=" + std::to_string(n));
        const std::vector<double> x = random_signal(n, n);
        const Array row = dct4(Array::row(x));
        const Array column = dct4(Array::column(x));
        EXPECT_EQ(row.rows(), 1u);
        EXPECT_EQ(column.cols(), 1u);
        EXPECT_TRUE(BitIdentical(row.values(), kernel(x)));
        EXPECT_TRUE(BitIdentical(column.values(), kernel(x)));
    }
    // A matrix: every column is transformed as a signal of its own.
    const std::vector<double> values = random_signal(16 * 3, 5);
    const Array out = dct4(Array::matrix(16, 3, values));
    ASSERT_EQ(out.rows(), 16u);
    ASSERT_EQ(out.cols(), 3u);
    std::vector<double> expected;
    for (int c = 0; c < 3; ++c) {
        const std::vector<double> column(values.begin() + 16 * c, values.begin() + 16 * (c + 1));
        const std::vector<double> y = kernel(column);
        expected.insert(expected.end(), y.begin(), y.end());
    }
    EXPECT_TRUE(BitIdentical(out.values(), expected));
}

TEST(Shapes, TablesAndWorkAreaKeptBetweenCalls)
{
    // The plug-in keeps the tables of up to 2^22 points between calls, under a bound that 2^20
    // and 2^21 together pass and 2^22 with 2^21 does not, and reuses scratch full of earlier
    // calls' leftovers. Each call gives what the kernel gives on fresh memory.
    for (int n : {4096, 8, 1024, 1 << 20, 1 << 21, 16, 1 << 20, 4096, 2, 1 << 22, 1 << 21, 1024}) {
        SCOPED_TRACE("n=" + std::to_string(n));
        const std::vector<double> x = random_signal(n, 7 * n);
        EXPECT_TRUE(BitIdentical(dct4(Array::column(x)).values(), kernel(x)));
    }
}

TEST(RoundTrip, TwiceIsTheIdentity)
{
    // Two FFTs of 8n values round a few 1e-14 of the input's magnitude at n = 512.
    constexpr double kTwoTransforms = 3e-14;
    for (int n : {1, 8, 512}) {
        const std::vector<double> x = random_signal(n, 3 * n);
        EXPECT_TRUE(Near(dct4(dct4(Array::row(x))).values(), x, kTwoTransforms)) << "n=" << n;
    }
}

struct Rejection {
    std::vector<Array> inputs;
    int nlhs;
    std::string message;
};

TEST(Rejects, MessagesInCheckOrder)
{
    using testing_support::got;
    const Array x = Array::row({1, 2, 3, 4});
    std::vector<Rejection> cases = {
        {{}, 1, "cosine_type4 requires one input arguments."},
        {{x, x}, 1, "cosine_type4 requires one input arguments."},
        {{Array::row({1, 2, 3}), x}, 2, "cosine_type4 requires one input arguments."},
        {{x}, 3, "cosine_type4 requires one output argument."},
        {{x}, 2, "cosine_type4 requires one output argument."},
        {{Array::row({1, 2, 3})}, 2, "cosine_type4 requires one output argument."},
    };
    // 4 x 0 has a power-of-two row count but no samples.
    for (auto [rows, cols] :
         {std::pair{0, 0}, {1, 0}, {0, 1}, {0, 4}, {1, 12}, {12, 2}, {3, 1}, {4, 0}})
        cases.push_back({{Array::zeros(rows, cols)},
                         1,
                         "cosine_type4 requires dyadic length" + got(rows, cols)});
    for (host::Kind kind : {host::Kind::single, host::Kind::int32, host::Kind::logical,
                            host::Kind::chars, host::Kind::sparse_double,
                            host::Kind::complex_double, host::Kind::cell, host::Kind::structure})
        cases.push_back({{Array::zeros(1, 4, kind)}, 1, "cosine_type4 requires real double input"});
    // 2^28 samples fit an int, their 8n doubles of work arrays do not.
    cases.push_back(
        {testing_support::moved(Array::zeros(1, 1 << 28)), 1,
         "cosine_type4 requires n <= 2^27: its work arrays of 8n doubles must have fewer "
         "than 2^31 elements" +
             got(1, 1 << 28)});

    for (const Rejection& r : cases) {
        SCOPED_TRACE(r.message + " (" + std::to_string(r.inputs.size()) + " inputs)");
        std::vector<const mxArray*> inputs(r.inputs.begin(), r.inputs.end());
        testing_support::expect_rejection("cosine_type4", inputs, r.nlhs, r.message);
    }
}

}  // namespace
