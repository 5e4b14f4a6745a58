// Extension and cropping: every mode on a fixture whose made samples are written out (short and
// long pads, one sample), the target lengths and sizes, images as columns then rows, crops that
// undo extensions, the refusals, and the denoisers' mode option equal to extend, denoise, crop.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extension/checked.h"
#include "extension/extend.h"
#include "host/inprocess_host.h"
#include "shrinkage/checked.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::BitIdentical;
using testing_support::random_signal;

// Tests padding of signals and images to the sizes the transforms need, and cropping back, at
// three levels: the extension routines themselves, the plug-ins called through the in-process
// host, and the checked C++ layer. Hand-written samples and sizes fix the modes and the target
// lengths. The later tests then build on the plug-ins, using extend_signal and crop_signal to
// predict what extend_image and the denoisers must return. Comparisons are mostly bit for bit, so
// two routes to a result must also perform the same arithmetic. This helper picks one output of a
// plug-in call by its zero-based index.
std::vector<double> call(const std::string& plugin, const std::vector<Array>& inputs, int nlhs = 1,
                         int result = 0)
{
    const std::vector<const mxArray*> in(inputs.begin(), inputs.end());
    return host::call_outputs(plugin, in, nlhs).at(result).values();
}

// The call must fail with the message under multiscale:<plugin>:<reason>, leaving no array.
void expect_refused(const std::string& plugin, const std::vector<Array>& inputs,
                    const std::string& message, const std::string& reason)
{
    SCOPED_TRACE(plugin + ": " + message);
    const std::vector<const mxArray*> in(inputs.begin(), inputs.end());
    try {
        // One output is requested, so a case can only be refused for its inputs and not for the
        // number of results.
        host::call_outputs(plugin, in, 1);
        ADD_FAILURE() << "accepted";
    } catch (const host::PluginError& e) {
        EXPECT_EQ(std::string(e.what()), message);
        EXPECT_EQ(e.identifier(), "multiscale:" + plugin + ":" + reason);
    }
    // Checked after the handler, so that it covers a refused call, where arrays made before the
    // error must have been released too.
    EXPECT_EQ(host::arrays_left_behind(), 0);
}

// x padded by `left` and `right` samples under a mode, written out by hand (numpy.pad's values).
struct ModeCase {
    const char* mode;
    std::vector<double> x;
    std::size_t left, right;
    // Holds left + x.size() + right samples, with x itself starting at index left.
    std::vector<double> y;
};
// The smooth mode continues the end slopes: after 2, 4 come 6, 8, 10, and before 1, 2 come 0, -1.
// The antireflect mode mirrors through the end sample: after 1, 2, 4 come 2 * 4 - 2 = 6 and 2 * 4
// - 1 = 7. A longer pad then turns about that 7, giving 14 - 6 = 8, 14 - 4 = 10, 12 and 13, and
// next about 13, giving 26 - 12 = 14.
const ModeCase kModes[] = {
    {"zero", {1, 2, 3, 4, 5}, 3, 4, {0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0}},
    {"constant", {1, 2, 3, 4, 5}, 3, 4, {1, 1, 1, 1, 2, 3, 4, 5, 5, 5, 5, 5}},
    {"symmetric", {1, 2, 3, 4, 5}, 3, 4, {3, 2, 1, 1, 2, 3, 4, 5, 5, 4, 3, 2}},
    {"reflect", {1, 2, 3, 4, 5}, 3, 4, {4, 3, 2, 1, 2, 3, 4, 5, 4, 3, 2, 1}},
    {"periodic", {1, 2, 3, 4, 5}, 3, 4, {3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4}},
    {"smooth", {1, 2, 4}, 2, 3, {-1, 0, 1, 2, 4, 6, 8, 10}},
    {"antisymmetric", {1, 2, 3, 4, 5}, 3, 4, {-3, -2, -1, 1, 2, 3, 4, 5, -5, -4, -3, -2}},
    {"antireflect", {1, 2, 4}, 2, 2, {-2, 0, 1, 2, 4, 6, 7}},
    // Pads longer than the signal: folded again, or turned about the samples made so far.
    {"symmetric", {1, 2, 4}, 4, 4, {4, 4, 2, 1, 1, 2, 4, 4, 2, 1, 1}},
    {"reflect", {1, 2, 4}, 4, 4, {1, 2, 4, 2, 1, 2, 4, 2, 1, 2, 4}},
    {"periodic", {1, 2, 4}, 4, 4, {4, 1, 2, 4, 1, 2, 4, 1, 2, 4, 1}},
    {"antisymmetric", {1, 2, 4}, 4, 4, {4, -4, -2, -1, 1, 2, 4, -4, -2, -1, 1}},
    {"antireflect",
     {1, 2, 4},
     7,
     7,
     {-10, -8, -6, -5, -4, -2, 0, 1, 2, 4, 6, 7, 8, 10, 12, 13, 14}},
    // One sample: a constant but for zero and antisymmetric.
    {"reflect", {7}, 2, 1, {7, 7, 7, 7}},
    {"smooth", {7}, 1, 2, {7, 7, 7, 7}},
    {"antireflect", {7}, 2, 2, {7, 7, 7, 7, 7}},
    {"antisymmetric", {7}, 2, 2, {7, -7, 7, -7, 7}},
};

TEST(Known, EveryModeOnWrittenOutPads)
{
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(std::string(c.mode) + ", n = " + std::to_string(c.x.size()) + ", pads " +
                     std::to_string(c.left) + " and " + std::to_string(c.right));
        extension::Mode mode{};
        // Fatal, because an unknown name would leave no meaningful mode for the calls below.
        ASSERT_TRUE(extension::mode_named(c.mode, mode));
        // No expected sample equals -99, so a position the extension fails to write shows up in
        // the comparison.
        std::vector<double> y(c.x.size() + c.left + c.right, -99.0);
        extension::extend(c.x.data(), c.x.size(), 1, c.left, c.right, mode, y.data(), 1);
        EXPECT_TRUE(BitIdentical(y, c.y));
        // Strided, in place: x already where the extension puts it, every other value of y.
        std::vector<double> strided(2 * y.size(), -99.0);
        // Sample i goes to slot left + i, two doubles apart, which is where the result must hold
        // it. Source and destination then overlap, and the pads have to be made without disturbing
        // the samples they are computed from.
        for (std::size_t i = 0; i < c.x.size(); ++i) strided[2 * (c.left + i)] = c.x[i];
        // Source and destination are the same buffer, the source pointer being advanced by left
        // strides of 2.
        extension::extend(strided.data() + 2 * c.left, c.x.size(), 2, c.left, c.right, mode,
                          strided.data(), 2);
        for (std::size_t i = 0; i < y.size(); ++i) EXPECT_EQ(strided[2 * i], c.y[i]) << i;
    }
}

struct LengthCase {
    std::size_t n;
    int L;  // -1: none
    // The length after extension, both pads included.
    std::size_t N;
};
// Without a level the target is the next power of two. With one, let 2^J be that power: the target
// is the next multiple of 2^(J-L). For n = 1001 and L = 7, J is 10 and the multiple is 8, giving
// 1008. From L = J on the multiple is 1, so L = 10 and L = 40 both leave 1000 as it is.
const LengthCase kLengths[] = {
    {1, -1, 1},       {2, -1, 2},       {3, -1, 4},      {5, -1, 8},      {1000, -1, 1024},
    {1024, -1, 1024}, {1000, 0, 1024},  {1000, 5, 1024}, {1000, 7, 1000}, {1001, 7, 1008},
    {1000, 10, 1000}, {1000, 40, 1000}, {3, 1, 4},       {1, 0, 1}};

TEST(Known, TargetLengths)
{
    for (const LengthCase& c : kLengths) {
        SCOPED_TRACE("n = " + std::to_string(c.n) + ", L = " + std::to_string(c.L));
        EXPECT_EQ(extension::extended_length(c.n, c.L), c.N);
        const std::vector<double> x = random_signal(static_cast<int>(c.n), c.n);
        std::vector<Array> in = {Array::row(x), Array::text("symmetric")};
        // The -1 rows leave the argument out altogether, since a negative level is refused by the
        // plug-in.
        if (c.L >= 0) in.push_back(Array::scalar(c.L));
        const std::vector<double> y = call("extend_signal", in);
        ASSERT_EQ(y.size(), c.N);
        // The crop is told only the two lengths, not the pads, so it must split N - n between left
        // and right by the same rule as the extension.
        EXPECT_TRUE(
            BitIdentical(call("crop_signal", {Array::row(y), Array::scalar(double(c.n))}), x));
    }
}

// The shorter side sets J: 286 x 489 (Octave's sample image) at L = 3 gives multiples of 64.
TEST(Known, ImageSizes)
{
    // For 5 x 3 at L = 1 the shorter side gives J = 2, so both sides round up to multiples of
    // 2^(2-1) = 2, which makes 6 x 4. Without a level each side goes to its own next power of two,
    // 8 x 4.
    const struct {
        std::size_t rows, cols;
        int L;
        std::size_t R, C;
    } cases[] = {{286, 489, -1, 512, 512}, {286, 489, 3, 320, 512}, {5, 3, -1, 8, 4},
                 {5, 3, 1, 6, 4},          {1, 7, -1, 1, 8},        {16, 16, -1, 16, 16}};
    for (const auto& c : cases) {
        std::size_t R = 0, C = 0;
        extension::extended_size(c.rows, c.cols, c.L, R, C);
        EXPECT_EQ(R, c.R) << c.rows << " x " << c.cols << ", L = " << c.L;
        EXPECT_EQ(C, c.C) << c.rows << " x " << c.cols << ", L = " << c.L;
    }
}

// An image extends as its columns, then the rows of the result, each as a signal; the crop gives
// it back. A 5 x 3 image under every mode, pads of 1 and 2 rows and 0 and 1 columns.
TEST(RoundTrip, ImageIsColumnsThenRows)
{
    const std::size_t rows = 5, cols = 3, R = 8, C = 4;
    const std::vector<double> x = random_signal(rows * cols, 7);
    for (const char* name : {"zero", "constant", "symmetric", "reflect", "periodic", "smooth",
                             "antisymmetric", "antireflect"}) {
        SCOPED_TRACE(name);
        const std::vector<double> y =
            call("extend_image", {Array::matrix(rows, cols, x), Array::text(name)});
        ASSERT_EQ(y.size(), R * C);
        // Given a matrix, extend_signal pads each column by itself, so this is the R x cols result
        // of the first pass.
        const std::vector<double> columns =
            call("extend_signal", {Array::matrix(rows, cols, x), Array::text(name)});
        // The second pass must run along rows but extend_signal works down columns, so the
        // intermediate image is transposed first. Entry (r, c), stored at r + cR, moves to c + r *
        // cols.
        std::vector<double> transposed(cols * R);
        for (std::size_t r = 0; r < R; ++r)
            for (std::size_t c = 0; c < cols; ++c) transposed[c + r * cols] = columns[r + c * R];
        // The result is still transposed, C x R, which is why the comparison reads it at c + rC
        // while y is read at r + cR.
        const std::vector<double> rows_extended =
            call("extend_signal", {Array::matrix(cols, R, transposed), Array::text(name)});
        // Equality is exact, so the image code must follow the same order of passes; modes that
        // compute their pads, such as smooth, could round differently otherwise.
        for (std::size_t r = 0; r < R; ++r)
            for (std::size_t c = 0; c < C; ++c)
                ASSERT_EQ(y[r + c * R], rows_extended[c + r * C]) << r << ", " << c;
        const double size[] = {double(rows), double(cols)};
        EXPECT_TRUE(BitIdentical(
            call("crop_image", {Array::matrix(R, C, y), Array::row({size[0], size[1]})}), x));
    }
}

TEST(Rejects, ExtensionCalls)
{
    const Array x = Array::row({1, 2, 3});
    const Array mode = Array::text("symmetric");
    // The reason is the last part of the identifier: wrong argument counts give "nargin", unknown
    // or non-text modes "option", and bad sizes "length". Note that "periodization" is no mode for
    // extend_signal, though the denoisers accept it, and that a NaN level has a message of its own
    // apart from a negative one.
    const struct {
        const char* plugin;
        std::vector<Array> inputs;
        const char* message;
        const char* reason;
    } cases[] = {
        {"extend_signal", {x}, "extend_signal requires two or three input arguments.", "nargin"},
        {"extend_signal",
         {x, mode, Array::scalar(1), Array::scalar(1)},
         "extend_signal requires two or three input arguments.",
         "nargin"},
        {"extend_signal",
         {x, Array::text("periodization")},
         "extend_signal requires a mode of 'zero', 'constant', 'symmetric', 'reflect', 'periodic', "
         "'smooth', 'antisymmetric' or 'antireflect'",
         "option"},
        {"extend_signal",
         {x, Array::scalar(1)},
         "extend_signal requires a mode of 'zero', 'constant', 'symmetric', 'reflect', 'periodic', "
         "'smooth', 'antisymmetric' or 'antireflect'",
         "option"},
        {"extend_signal",
         {Array::zeros(1, 0), mode},
         "extend_signal requires a nonempty signal (got 1 x 0)",
         "length"},
        {"extend_signal",
         {x, mode, Array::scalar(-1)},
         "extend_signal requires a level L >= 0",
         "level"},
        {"extend_signal",
         {x, mode, Array::scalar(NAN)},
         "extend_signal requires a finite level",
         "level"},
        {"extend_image",
         {Array::zeros(0, 4), mode},
         "extend_image requires a nonempty image (got 0 x 4)",
         "length"},
        {"extend_image",
         {Array::text("abc"), mode},
         "extend_image requires real double input",
         "type"},
        {"crop_signal",
         {x, Array::scalar(4)},
         "crop_signal requires a length n >= 1 within the signal's length (got 1 x 3)",
         "length"},
        {"crop_signal",
         {x, Array::scalar(1.5)},
         "crop_signal requires a length n >= 1 within the signal's length (got 1 x 3)",
         "length"},
        {"crop_signal",
         {x, Array::scalar(0)},
         "crop_signal requires a length n >= 1 within the signal's length (got 1 x 3)",
         "length"},
        {"crop_image",
         {Array::matrix(2, 2, {1, 2, 3, 4}), Array::row({2, 3})},
         "crop_image requires a size [rows cols] of integers >= 1 within the image's size "
         "(got 2 x 2)",
         "length"},
        {"crop_image",
         {Array::matrix(2, 2, {1, 2, 3, 4}), Array::scalar(2)},
         "crop_image requires a size [rows cols] of integers >= 1 within the image's size "
         "(got 2 x 2)",
         "length"},
    };
    for (const auto& c : cases) expect_refused(c.plugin, c.inputs, c.message, c.reason);
}

// ortho_denoise and stationary_denoise with a mode: extend, denoise the 2^J samples, crop; the
// second and third results are those of the extended signal. A signal of 2^J samples gives the
// bits of a call without the option, whatever the mode.
TEST(Denoise, ModeIsExtendDenoiseCrop)
{
    const Array h = Array::row(testing_support::orthonormal_filter("daub8"));
    for (const char* denoiser : {"ortho_denoise", "stationary_denoise"}) {
        for (const char* mode : {"symmetric", "periodic", "smooth"}) {
            SCOPED_TRACE(std::string(denoiser) + ", " + mode);
            // 1000 samples extend to 1024 = 2^10, so the denoisers get 24 made samples to work
            // with and then to remove.
            const std::vector<double> x = random_signal(1000, 3);
            const std::vector<double> xe =
                call("extend_signal", {Array::row(x), Array::text(mode)});
            for (int k = 0; k < 3; ++k) {
                // The two empty matrices hold the places of optional inputs between the rule and
                // the option pair. The call below leaves them out, so empty must mean the same as
                // absent.
                const std::vector<double> direct = call(
                    denoiser,
                    {Array::row(x), Array::scalar(4), h, Array::text("sure"), Array::zeros(0, 0),
                     Array::zeros(0, 0), Array::text("mode"), Array::text(mode)},
                    3, k);
                std::vector<double> expected = call(
                    denoiser, {Array::row(xe), Array::scalar(4), h, Array::text("sure")}, 3, k);
                // Only the denoised signal returns to 1000 samples; the other two results are
                // compared at the size they have for the extended signal.
                if (k == 0)
                    expected = call("crop_signal", {Array::row(expected), Array::scalar(1000)});
                EXPECT_TRUE(BitIdentical(direct, expected)) << "result " << k + 1;
            }
            // 256 = 2^8 needs no pad, so the mode has nothing to add. Here the option pair follows
            // the filter directly, with no rule before it.
            const std::vector<double> dyadic = random_signal(256, 4);
            EXPECT_TRUE(BitIdentical(call(denoiser, {Array::column(dyadic), Array::scalar(3), h,
                                                     Array::text("mode"), Array::text(mode)}),
                                     call(denoiser, {Array::column(dyadic), Array::scalar(3), h})));
        }
    }
}

TEST(Denoise, ModeRefusals)
{
    const Array h = Array::row({M_SQRT1_2, M_SQRT1_2});
    const Array x = Array::row({1, 2, 3, 4, 5, 6});
    // The mode "periodization" is a valid name that does not extend, so 6 samples meet the same
    // length error as a call without the option. One sample is already 2^0, so extending it adds
    // nothing and it stays below the minimum of 2. The last case has the name without a value, so
    // the word is read as the fourth input, the rule.
    const struct {
        std::vector<Array> inputs;
        const char* message;
        const char* reason;
    } cases[] = {
        {{x, Array::scalar(1), h, Array::text("mode"), Array::text("periodization")},
         "ortho_denoise: requires a signal of n = 2^J samples, J >= 1 (got 1 x 6)",
         "length"},
        {{x, Array::scalar(1), h},
         "ortho_denoise: requires a signal of n = 2^J samples, J >= 1 (got 1 x 6)",
         "length"},
        {{x, Array::scalar(1), h, Array::text("mode"), Array::text("wrap")},
         "ortho_denoise: mode must be \"periodization\", \"zero\", \"constant\", \"symmetric\", "
         "\"reflect\", \"periodic\", \"smooth\", \"antisymmetric\" or \"antireflect\"",
         "option"},
        {{x, Array::scalar(1), h, Array::text("mode"), Array::scalar(1)},
         "ortho_denoise: mode must be \"periodization\", \"zero\", \"constant\", \"symmetric\", "
         "\"reflect\", \"periodic\", \"smooth\", \"antisymmetric\" or \"antireflect\"",
         "option"},
        {{Array::row({1}), Array::scalar(0), h, Array::text("mode"), Array::text("zero")},
         "ortho_denoise: requires a signal of n >= 2 samples (got 1 x 1)",
         "length"},
        // Without the pair, "mode" is a rule as before.
        {{Array::row({1, 2, 3, 4}), Array::scalar(1), h, Array::text("mode")},
         "ortho_denoise: rule must be \"universal\", \"sure\" or \"bayes\"",
         "option"},
    };
    for (const auto& c : cases) expect_refused("ortho_denoise", c.inputs, c.message, c.reason);
}

// The checked layer: the plug-ins' bits.
TEST(Checked, SameAsThePlugins)
{
    const std::vector<double> x = random_signal(11, 9);
    // For 11 samples J is 4, so level 2 asks for a multiple of 2^(4-2) = 4, which is 12.
    const auto xe = extension::checked::extend_signal(host::checked::row(x), "reflect", 2);
    EXPECT_TRUE(BitIdentical(
        xe.values,
        call("extend_signal", {Array::row(x), Array::text("reflect"), Array::scalar(2)})));
    EXPECT_EQ(xe.cols, 12u);
    EXPECT_TRUE(
        BitIdentical(extension::checked::crop_signal({xe.values, xe.rows, xe.cols}, 11).values, x));
    const std::vector<double> noisy = random_signal(100, 10);
    const std::vector<double>& h = testing_support::orthonormal_filter("daub4");
    // 100 samples at level 2 need a multiple of 2^(7-2) = 32, so the transform sees 128. The
    // coefficients keep that length while the signal comes back cropped to 100.
    const auto d =
        shrinkage::checked::ortho_denoise_extended(host::checked::row(noisy), 2, h, "symmetric");
    EXPECT_EQ(d.y.cols, 100u);
    EXPECT_EQ(d.coefficients.cols, 128u);
    EXPECT_TRUE(BitIdentical(
        d.y.values, call("ortho_denoise", {Array::row(noisy), Array::scalar(2), Array::row(h),
                                           Array::text("mode"), Array::text("symmetric")})));
    // The same 11 samples as an image of one row: the row count is already 2^0 and stays 1, while
    // the columns grow to 16.
    const auto im = extension::checked::extend_image({x, 1, 11}, "smooth");
    EXPECT_EQ(im.rows * im.cols, 16u);
    EXPECT_TRUE(BitIdentical(
        extension::checked::crop_image({im.values, im.rows, im.cols}, 1, 11).values, x));
}

}  // namespace
