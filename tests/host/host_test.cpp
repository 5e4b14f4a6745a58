// Our in-process host and the shape rules and argument readers every gateway shares.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "host/inprocess_host.h"
#include "host/messages.h"
#include "host/rules.h"
#include "host/shape.h"
#include "tests/support/rejections.h"

namespace {

// host_probe is a test fixture, kept apart from the plug-ins.
class FixtureDir : public testing::Environment {
    // GoogleTest runs this once before the first test, so the calls to host_probe below look for
    // it in the fixture directory.
    void SetUp() override { host::set_plugin_dir(MULTISCALE_FIXTURE_DIR); }
};
// The initializer registers the environment during static initialization, before the tests run.
// GoogleTest then owns the object and deletes it, so it must not be deleted here.
testing::Environment* const kFixtureDir = testing::AddGlobalTestEnvironment(new FixtureDir);

TEST(Shape, DyadicAndTriadicExponents)
{
    // An exponent of -1 means that n is not a power of that base. 1 is both 2^0 and 3^0, while 0
    // is a power of neither. 1162261467 is 3^19, the largest power of three that an int holds,
    // since 3^20 is 3486784401.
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
    // With several columns the rows give the length, here 8, and the column count is reported
    // separately.
    EXPECT_EQ(host::dyadic_shape(8, 3).ncols, 3u);
    EXPECT_EQ(host::dyadic_shape(1, 1).n, 1u);
    EXPECT_EQ(host::triadic_shape(9, 1).n, 9u);
    EXPECT_EQ(host::triadic_shape(1, 9).n, 9u);
    // Two rows are no power of three, yet the length is still 9, taken from the columns.
    EXPECT_EQ(host::triadic_shape(2, 9).n, 9u);
}

TEST(Shape, IntSizes)
{
    // A zero dimension makes the product 0, so the largest int passes as the other one.
    EXPECT_TRUE(host::fits_int(0, INT_MAX));
    EXPECT_TRUE(host::fits_int(1, INT_MAX));
    // 46340 squared is 2147395600, just within INT_MAX; 46341 squared would be 2147488281 and
    // exceed it.
    EXPECT_TRUE(host::fits_int(46340, 46340));
    EXPECT_FALSE(host::fits_int(1, std::size_t(INT_MAX) + 1));
    EXPECT_FALSE(host::fits_int(65536, 65536));  // the product wraps in a 32-bit int
    // The product is 0, but each dimension must also fit an int by itself.
    EXPECT_FALSE(host::fits_int(std::size_t(INT_MAX) + 1, 0));
}

// The rules without a host: what each refuses, with which message and what it received.
TEST(Rules, RefusalsWithoutAHost)
{
    namespace rules = host::rules;
    namespace message = host::message;
    // A null expected message means that the rule accepts the input. Some rows sit right at a
    // limit: 8 * 2^28 is 2^31, one more than INT_MAX, while 8 * 2^27 is 2^30 and fits; 3 *
    // 715827883 is 2147483649, two more than INT_MAX. A 4 x 4 table has depth 3, its columns less
    // one, but 4 = 2^2 allows only 2.
    const struct {
        const char* what;
        host::Refusal refusal;
        const host::Message* expected;
        const char* received;
    } cases[] = {
        {"n x 0, every column", rules::dyadic_signal(4, 0).refusal, nullptr, ""},
        {"n x 0, first column", rules::first_column_signal(4, 0).refusal, &message::dyadic_length,
         " (got 4 x 0)"},
        {"not dyadic", rules::dyadic_signal(1, 12).refusal, &message::dyadic_length, " (got 1 x 12)"},
        {"beyond int sizes", rules::dyadic_signal(65536, 65536).refusal, &message::int_size,
         " (got 65536 x 65536)"},
        {"not square", rules::square_image(4, 8).refusal, &message::square, " (got 4 x 8)"},
        {"table too deep", rules::table_depth(rules::dyadic_table(4, 4).value, 4, 4),
         &message::depth_high, " (got 4 x 4)"},
        {"table without columns", rules::table_depth(rules::dyadic_table(4, 0).value, 4, 0),
         &message::depth_low, " (got 4 x 0)"},
        {"packet depth J", rules::packet_depth(3, 3), nullptr, ""},
        {"packet depth J + 1", rules::packet_depth(4, 3), &message::packet_depth_high, ""},
        {"stationary L < 0", rules::stationary_stages(-1, 3).refusal,
         &message::stationary_depth_high, ""},
        {"stationary L > J", rules::stationary_stages(4, 3).refusal, &message::stationary_depth_low, ""},
        {"cosine packet depth 31", rules::cospacket_depth(31), &message::cospacket_depth_high, ""},
        {"8n beyond int", rules::derived_size(8, 1 << 28, message::dct4_work_size, 1, 1 << 28),
         &message::dct4_work_size, " (got 1 x 268435456)"},
        {"8n within int", rules::derived_size(8, 1 << 27, message::dct4_work_size, 1, 1 << 27),
         nullptr, ""},
        {"level of no elements", rules::rounded_level(0, 1.0).refusal, &message::nonempty_level, ""},
        {"triadic level below 1", rules::triadic_level(1, 0.5).refusal,
         &message::triadic_level_low, ""},
        {"triadic level above J",
         rules::triadic_data(1, 9, 3, rules::TriadicLayout::signal).refusal,
         &message::triadic_level_high, ""},
        {"sequence without values, degree 1", rules::refinement_length(0, 5, 1).refusal,
         &message::nonempty_sequence, " (got 0 x 5)"},
        {"3n beyond int", rules::refinement_length(1, INT_MAX / 3 + 1, 1).refusal,
         &message::int_size, " (got 1 x 715827883)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages are compared by address, so a rule must return a pointer to the shared message
        // object itself; a copy with equal text would fail.
        EXPECT_EQ(c.refusal.message, c.expected);
        EXPECT_EQ(c.refusal.received, c.received);
    }
    EXPECT_EQ(host::message_text(message::finite_level, "ortho_decompose"),
              "ortho_decompose requires a finite level");
    EXPECT_EQ(host::message_identifier(message::finite_level, "ortho_decompose"),
              "multiscale:ortho_decompose:level");
    // The text names stationary_transform although stationary_decompose is passed in, so the
    // plug-in's name does not always appear in its message.
    EXPECT_EQ(host::message_text(message::stationary_output, "stationary_decompose"),
              "stationary_transform requires one output argument.");
}

TEST(Host, ReturnsOutputsAndFreesWhatIsLeftBehind)
{
    host::Array out = host::call("host_probe", {host::Array::scalar(0)});
    EXPECT_EQ(out.rows(), 2u);
    EXPECT_EQ(out.cols(), 3u);
    EXPECT_EQ(out.values(), std::vector<double>(6, 0.0));
    EXPECT_EQ(host::arrays_left_behind(), 0);

    // Mode 1 makes a 4 x 1 scratch array that it never returns. The count is of arrays, not
    // elements, so it is 1.
    host::call("host_probe", {host::Array::scalar(1)});
    EXPECT_EQ(host::arrays_left_behind(), 1);
}

TEST(Host, ErrorMessageReachesTheCaller)
{
    try {
        host::call("host_probe", {host::Array::scalar(2)});
        // Reached only if the call did not throw. FAIL also leaves the test, so the later checks
        // are skipped.
        FAIL() << "no error";
    } catch (const host::PluginError& e) {
        EXPECT_STREQ(e.what(), "host_probe failed.");
        // mexErrMsgTxt takes no identifier, so the exception carries an empty one.
        EXPECT_EQ(e.identifier(), "");
    }
    try {
        host::call("host_probe", {host::Array::scalar(5)});
        FAIL() << "no error";
    } catch (const host::PluginError& e) {
        EXPECT_STREQ(e.what(), "host_probe failed 5 times.");
        EXPECT_EQ(e.identifier(), "host_probe:formatted");
    }
    // Modes 2 and 5 fail before host_probe creates its output, so there is nothing to release.
    EXPECT_EQ(host::arrays_left_behind(), 0);
    // The host is usable after an ended call.
    EXPECT_NO_THROW(host::call("host_probe", {host::Array::scalar(0)}));
}

TEST(Host, ArrayTooLargeEndsTheCallAndFreesWhatItMade)
{
    // Mode 3 asks for 2^60 doubles, which is 2^63 bytes: a 64-bit size can still hold that, so the
    // message can state it. Mode 4 asks for 2^64 elements, which wraps to 0 in 64 bits, so the
    // host has to notice the overflow rather than trust the product, and its message gives no byte
    // count.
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
            // Unlike FAIL, this lets the loop go on to the next mode.
            ADD_FAILURE() << "no error";
        } catch (const host::PluginError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The output and the scratch array made before the failure were released by the host
        // (the sanitized build would report them as leaks otherwise).
        EXPECT_EQ(host::arrays_left_behind(), 2);
        // The host left the call: a plain call after it hands back its output and nothing else.
        EXPECT_EQ(host::call("host_probe", {host::Array::scalar(0)}).rows(), 2u);
        // The count describes the latest call only, so the 2 from the failed call is gone.
        EXPECT_EQ(host::arrays_left_behind(), 0);
    }
}

TEST(Host, RefusesNamesThatAreNotPlugins)
{
    // host_probe loads under its plain name, so these rows show that a path or a file extension is
    // not accepted as part of a name.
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
    // A size of 4 leaves room for three characters and the NUL.
    EXPECT_EQ(mxGetString(name, buf, 4), 1);
    EXPECT_STREQ(buf, "log");
    EXPECT_EQ(mxGetString(host::Array::text(""), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");

    const host::Array number = host::Array::scalar(1);
    EXPECT_FALSE(mxIsChar(number));
    // The return value 1 also stands for cut text, so it alone does not tell a number from a
    // buffer that is too short.
    EXPECT_EQ(mxGetString(number, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "");
}

TEST(Arguments, RoundedLevel)
{
    // Halves round upward: 2.5 gives 3 and -0.5 gives 0, while -0.6 gives -1. The range applies to
    // the rounded value, so -2147483648.4 is accepted as INT_MIN.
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
        // A second input makes host_probe return the level as a 1 x 1 array without reading its
        // mode.
        EXPECT_EQ(host::call("host_probe", {host::Array::scalar(0), level}).values()[0], c.level);
    }
}

TEST(Arguments, RejectsLevelsThatAreNoInt)
{
    using host::Array;
    // Input 1 is the level under test; input 0 only fills the mode's place.
    const std::vector<Array> valid = {Array::scalar(0), Array::scalar(1)};
    std::vector<testing_support::Rejection> cases =
        testing_support::integer_rejections("host_probe", valid, 1, "level");
    // Just beyond the int range after rounding, on either side.
    cases.push_back({{Array::scalar(0), Array::scalar(2147483647.5)}, 1,
                     "host_probe requires a level within the int range"});
    // Rounding leaves -2147483649 unchanged, one below INT_MIN. On the other side 2147483647.5
    // rounds up to 2147483648, one above INT_MAX.
    cases.push_back({{Array::scalar(0), Array::scalar(-2147483649.0)}, 1,
                     "host_probe requires a level within the int range"});
    // The arrays are 1 x 1, so only their kind can be the reason for the refusal.
    for (host::Kind kind : testing_support::kWrongKinds)
        cases.push_back({{Array::scalar(0), Array::zeros(1, 1, kind)}, 1,
                         "host_probe requires real double input"});
    testing_support::expect_rejections("host_probe", cases);
}

}  // namespace
