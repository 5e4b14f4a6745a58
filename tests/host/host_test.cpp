// Our in-process host and the shape rules and argument readers every gateway shares.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "host/inprocess_host.h"
#include "host/shape.h"

namespace {

// host_probe is a test fixture, kept apart from the plug-ins.
class FixtureDir : public testing::Environment {
    void SetUp() override { host::set_plugin_dir(MULTISCALE_FIXTURE_DIR); }
};
testing::Environment* const kFixtureDir = testing::AddGlobalTestEnvironment(new FixtureDir);

TEST(Shape, DyadicAndTriadicExponents)
{
    const struct {
        std::size_t n;
        int dyadic;
        int triadic;
    } cases[] = {{0, -1, -1},
                 {1, 0, 0},
                 {2, 1, -1},
                 {3, -1, 1},
                 {4, 2, -1},
                 {9, -1, 2},
                 {12, -1, -1},
                 {27, -1, 3},
                 {1u << 30, 30, -1},
                 {1162261467, -1, 19},
                 {(1u << 30) + 1, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(host::dyadic_exponent(c.n), c.dyadic);
        EXPECT_EQ(host::triadic_exponent(c.n), c.triadic);
    }
}

TEST(Shape, LengthFromRowsOrColumns)
{
    EXPECT_EQ(host::dyadic_shape(1, 8).n, 8u);
    EXPECT_EQ(host::dyadic_shape(8, 1).n, 8u);
    EXPECT_EQ(host::dyadic_shape(8, 3).ncols, 3u);
    EXPECT_EQ(host::dyadic_shape(1, 1).n, 1u);
    EXPECT_EQ(host::triadic_shape(9, 1).n, 9u);
    EXPECT_EQ(host::triadic_shape(1, 9).n, 9u);
    EXPECT_EQ(host::triadic_shape(2, 9).n, 9u);
}

TEST(Shape, IntSizes)
{
    EXPECT_TRUE(host::fits_int(0, INT_MAX));
    EXPECT_TRUE(host::fits_int(1, INT_MAX));
    EXPECT_TRUE(host::fits_int(46340, 46340));
    EXPECT_FALSE(host::fits_int(1, std::size_t(INT_MAX) + 1));
    EXPECT_FALSE(host::fits_int(65536, 65536));  // the product wraps in a 32-bit int
    EXPECT_FALSE(host::fits_int(std::size_t(INT_MAX) + 1, 0));
}

TEST(Host, ReturnsOutputsAndFreesWhatIsLeftBehind)
{
    host::Array out = host::call("host_probe", {host::Array::scalar(0)});
    EXPECT_EQ(out.rows(), 2u);
    EXPECT_EQ(out.cols(), 3u);
    EXPECT_EQ(out.values(), std::vector<double>(6, 0.0));
    EXPECT_EQ(host::arrays_left_behind(), 0);

    host::call("host_probe", {host::Array::scalar(1)});
    EXPECT_EQ(host::arrays_left_behind(), 1);
}

TEST(Host, ErrorMessageReachesTheCaller)
{
    try {
        host::call("host_probe", {host::Array::scalar(2)});
        FAIL() << "no error";
    } catch (const host::PluginError& e) {
        EXPECT_STREQ(e.what(), "host_probe failed.");
        EXPECT_EQ(e.identifier(), "");
    }
    try {
        host::call("host_probe", {host::Array::scalar(5)});
        FAIL() << "no error";
    } catch (const host::PluginError& e) {
        EXPECT_STREQ(e.what(), "host_probe failed 5 times.");
        EXPECT_EQ(e.identifier(), "host_probe:formatted");
    }
    EXPECT_EQ(host::arrays_left_behind(), 0);
    // The host is usable after an ended call.
    EXPECT_NO_THROW(host::call("host_probe", {host::Array::scalar(0)}));
}

TEST(Host, ArrayTooLargeEndsTheCallAndFreesWhatItMade)
{
    const struct {
        double mode;
        const char* message;
    } cases[] = {
        {3, "failed to allocate 9223372036854775808 bytes of memory"},
        {4, "failed to allocate an array whose size in bytes exceeds the address space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        try {
            host::call("host_probe", {host::Array::scalar(c.mode)});
            ADD_FAILURE() << "no error";
        } catch (const host::PluginError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The output and the scratch array made before the failure were released by the host
        // (the sanitized build would report them as leaks otherwise).
        EXPECT_EQ(host::arrays_left_behind(), 2);
        // The host left the call: a plain call after it hands back its output and nothing else.
        EXPECT_EQ(host::call("host_probe", {host::Array::scalar(0)}).rows(), 2u);
        EXPECT_EQ(host::arrays_left_behind(), 0);
    }
}

TEST(Host, RefusesNamesThatAreNotPlugins)
{
    for (const char* name : {"", "../host_probe", "host_probe.so", "no_such_plugin"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(host::call(name, {host::Array::scalar(0)}), std::runtime_error);
    }
}

// Char arrays carry a cost name or an option: the text comes back whole, or cut to the buffer
// with a NUL and the return value 1; a number is no text.
TEST(Host, TextArrays)
{
    const host::Array name = host::Array::text("log_energy");
    EXPECT_TRUE(mxIsChar(name));
    EXPECT_FALSE(mxIsDouble(name));
    char buf[16];
    EXPECT_EQ(mxGetString(name, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "log_energy");
    EXPECT_EQ(mxGetString(name, buf, 4), 1);
    EXPECT_STREQ(buf, "log");
    EXPECT_EQ(mxGetString(host::Array::text(""), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    const host::Array number = host::Array::scalar(1);
    EXPECT_FALSE(mxIsChar(number));
    EXPECT_EQ(mxGetString(number, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "");
}

TEST(Arguments, RoundedLevel)
{
    const struct {
        double v;
        double level;
    } cases[] = {{2.5, 3},
                 {2.49, 2},
                 {-0.5, 0},
                 {-0.6, -1},
                 {2147483647.0, 2147483647.0},
                 {-2147483648.4, -2147483648.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        host::Array level = host::Array::row({c.v, 99});  // only the first element is read
        EXPECT_EQ(host::call("host_probe", {host::Array::scalar(0), level}).values()[0], c.level);
    }
}

TEST(Arguments, RejectsLevelsThatAreNoInt)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        host::Array level;
        const char* message;
    } cases[] = {
        {host::Array::zeros(0, 0), "host_probe requires a nonempty level"},
        {host::Array::zeros(1, 0), "host_probe requires a nonempty level"},
        {host::Array::scalar(std::nan("")), "host_probe requires a finite level"},
        {host::Array::scalar(inf), "host_probe requires a finite level"},
        {host::Array::scalar(-inf), "host_probe requires a finite level"},
        {host::Array::scalar(2147483647.5), "host_probe requires a level within the int range"},
        {host::Array::scalar(-2147483649.0), "host_probe requires a level within the int range"},
        {host::Array::zeros(1, 1, host::Kind::int32), "host_probe requires real double input"},
        {host::Array::zeros(1, 1, host::Kind::complex_double),
         "host_probe requires real double input"},
        {host::Array::zeros(1, 1, host::Kind::sparse_double),
         "host_probe requires real double input"},
        {host::Array::zeros(1, 1, host::Kind::cell), "host_probe requires real double input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            host::call("host_probe", {host::Array::scalar(0), c.level});
            ADD_FAILURE() << "accepted";
        } catch (const host::PluginError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
