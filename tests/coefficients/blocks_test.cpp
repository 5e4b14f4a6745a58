// The C++ block positions: they tile their layouts, mean what the transforms put there, and
// refuse levels and blocks out of range with the Octave functions' identifiers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "coefficients/blocks.h"
#include "filters/filter_bank.h"
#include "orthogonal/checked.h"
#include "packets/checked.h"
#include "stationary/checked.h"

namespace {

using coefficients::Part;
using host::checked::ArrayView;
using host::checked::row;

// Checks the index arithmetic that says where each coefficient block of a transform lies. The
// first test counts how often blocks cover their layouts and pins a few positions by hand. The
// second uses the positions to read a stationary table and compares what it finds with orthogonal
// transforms of shifted copies of the signal made here. The last one calls the functions with bad
// arguments and matches the identifier and the start of the message of each exception.
std::vector<double> signal(int n)
{
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = std::sin(0.37 * i * i) + 0.1 * i;
    return x;
}

TEST(Blocks, TileTheirLayoutsOnce)
{
    std::vector<int> wavelet(64, 0);
    // Counting visits instead of setting a flag tells both errors apart: a gap leaves 0 and an
    // overlap leaves 2, so demanding 1 everywhere proves an exact tiling.
    auto mark = [](std::vector<int>& count, coefficients::Span s) {
        for (int k = s.first; k < s.first + s.count; ++k) ++count[k];
    };
    mark(wavelet, coefficients::wavelet_coarse(64, 2));
    // With n = 64 the detail levels end at 5, so the dyadic sizes are 4 for the coarse part and 4
    // + 8 + 16 + 32 for the details, 64 in all.
    for (int j = 2; j < 6; ++j) mark(wavelet, coefficients::wavelet_block(64, j));
    EXPECT_TRUE(std::all_of(wavelet.begin(), wavelet.end(), [](int c) { return c == 1; }));

    // An 8 x 32 rectangle down to level 0 (J = 3): every pixel in one block.
    std::vector<int> image(8 * 32, 0);
    // The image is stored by columns with 8 rows, so row q of column c is entry q + 8c.
    auto cover = [&](coefficients::Rectangle r) {
        for (int c = r.cols.first; c < r.cols.first + r.cols.count; ++c)
            for (int q = r.rows.first; q < r.rows.first + r.rows.count; ++q) ++image[q + 8 * c];
    };
    cover(coefficients::planar_block(8, 32, 0, Part::coarse));
    for (int j = 0; j < 3; ++j)
        for (Part p : {Part::columns, Part::rows, Part::both})
            cover(coefficients::planar_block(8, 32, j, p));
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](int c) { return c == 1; }));

    // Triadic: 3^j .. 2 3^j - 1, zeros between.
    EXPECT_EQ(coefficients::triadic_block(27, 3), (coefficients::Span{27, 27}));
    // Level 1 covers entries 3 to 5 and level 2 starts at 9, which leaves 6 to 8 outside the
    // blocks; a count of visits like the ones above would therefore not be 1 everywhere.
    EXPECT_EQ(coefficients::triadic_block(27, 1), (coefficients::Span{3, 3}));
    EXPECT_EQ(coefficients::triadic_coarse(27, 2), (coefficients::Span{0, 9}));
    // A packet block's children share its rows in the next column.
    const auto parent = coefficients::packet_block(64, 4, 2, 3);
    // Block b splits into blocks 2b and 2b + 1 one depth further down, so block 3 gives 6 and 7.
    const auto left = coefficients::packet_block(64, 4, 3, 6),
               right = coefficients::packet_block(64, 4, 3, 7);
    // At depth 2 a block has 64 / 4 = 16 rows, so block 3 starts at row 48.
    EXPECT_EQ(parent, (coefficients::TableBlock{2, {48, 16}}));
    EXPECT_EQ(left.rows.first, parent.rows.first);
    EXPECT_EQ(right.rows.first + right.rows.count, parent.rows.first + parent.rows.count);
    // Blocks at depth 2 have side 16 / 4 = 4. Block row 1 starts at row 4; block column 3 starts
    // at 12, moved by the 2 * 16 = 32 columns of the shallower depths, which gives 44.
    EXPECT_EQ(coefficients::planar_packet_block(16, 2, 2, 1, 3),
              (coefficients::Rectangle{{4, 4}, {44, 4}}));
}

TEST(Blocks, StationaryBlocksAreTransformsOfShifts)
{
    const auto h = filters::orthonormal_filter("daub4");
    const int n = 32, L = 2, D = 3;
    const auto x = signal(n);
    const auto table = stationary::checked::stationary_decompose(row(x), L, h);
    for (int l = 0; l <= D; ++l)
        for (int b = 0; b < (1 << (l ? l : D)); ++b) {
            const auto where = coefficients::stationary_block(n, D, l, b);
            std::vector<double> shifted(n);
            for (int i = 0; i < n; ++i) shifted[(i + where.shift) % n] = x[i];
            // Stage 1 holds the finest details, level 4 of a 2^5 signal, and stage 3 holds level
            // 2, which is L. Stage 0 is the coarse part, so its transform runs down to L.
            const int level = l ? 5 - l : L;
            const auto wc = orthogonal::checked::ortho_decompose(row(shifted), level, h);
            const auto in_wc =
                l ? coefficients::wavelet_block(n, level) : coefficients::wavelet_coarse(n, L);
            // A fatal check, because this count bounds the indices used in both tables below.
            ASSERT_EQ(in_wc.count, where.block.rows.count);
            // The values are compared exactly, so the stationary transform has to round just as
            // the orthogonal one does on the shifted signal.
            for (int k = 0; k < in_wc.count; ++k)
                ASSERT_EQ(table.values[where.block.rows.first + k + n * where.block.column],
                          wc.values[in_wc.first + k])
                    << "stage " << l << " block " << b;
        }
}

TEST(Blocks, RefuseWhatTheOctaveFunctionsRefuse)
{
    // Each call breaks one limit: 12 is no power of two, level 4 is one past the last level of 16
    // samples, and depth 2 has only blocks 0 to 3. The coarse functions report under the name of
    // the matching block function.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { coefficients::wavelet_block(12, 1); }, "multiscale:wavelet_block:length"},
        {[] { coefficients::wavelet_block(16, 4); }, "multiscale:wavelet_block:level"},
        {[] { coefficients::wavelet_coarse(16, -1); }, "multiscale:wavelet_block:level"},
        {[] { coefficients::planar_block(8, 6, 1, Part::both); }, "multiscale:planar_block:length"},
        {[] { coefficients::planar_block(8, 8, 3, Part::rows); }, "multiscale:planar_block:level"},
        {[] { coefficients::packet_block(8, 2, 2, 4); }, "multiscale:packet_block:block"},
        {[] { coefficients::packet_block(8, 2, 3, 0); }, "multiscale:packet_block:level"},
        {[] { coefficients::stationary_block(8, 4, 1, 0); }, "multiscale:stationary_block:length"},
        {[] { coefficients::planar_packet_block(4, 1, 1, 0, 2); },
         "multiscale:planar_packet_block:block"},
        {[] { coefficients::triadic_block(27, 0); }, "multiscale:triadic_block:level"},
        {[] { coefficients::triadic_coarse(24, 0); }, "multiscale:triadic_block:length"},
    };
    for (const auto& [call, identifier] : cases) {
        try {
            call();
            ADD_FAILURE() << identifier << ": accepted";
        } catch (const host::plan::Rejected& e) {
            EXPECT_EQ(e.identifier(), identifier);
            // The prefix "multiscale:" has 11 characters, so the name runs from there to the last
            // colon: "multiscale:wavelet_block:level" gives "wavelet_block".
            const std::string function = identifier.substr(11, identifier.rfind(':') - 11);
            // Searching backwards from position 0 can only match at the start, so this tests for a
            // prefix and leaves the rest of the message free.
            EXPECT_EQ(std::string(e.what()).rfind(function + ": requires", 0), 0u) << e.what();
        }
    }
}

}  // namespace
