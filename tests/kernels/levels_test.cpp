// The choice of instruction-set level, and every level's kernels against the baseline's, bit for
// bit, in one process: each kernel of kernels/levels.txt at every level this CPU runs.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kernels/arrays.h"
#include "kernels/columns.h"
#include "kernels/direct_split.h"
#include "kernels/filters.h"
#include "kernels/lanes.h"
#include "kernels/levels.h"
#include "tests/support/testing.h"

namespace {

using kernels::Level;
using testing_support::BitIdentical;
using testing_support::random_signal;

// One row of the table: choose_level(forced, best) must return chosen. The CPU's level is an
// argument rather than something detected, so rows for every kind of CPU are checked on whatever
// machine runs the test.
struct ChoiceCase {
    const char* forced;  // MULTISCALE_CPU, nullptr for unset
    Level best;          // what the CPU runs
    Level chosen;
};
// Names are matched exactly. The prefix "avx", the capitals of "AVX2" and the trailing space of
// "avx2 " each make an unknown name, and an unknown name acts as if the variable were unset: "avx2
// " on an avx512 CPU gives avx512, where "avx2" gives avx2.
const ChoiceCase kChoices[] = {{nullptr, Level::avx512, Level::avx512},
                               {nullptr, Level::baseline, Level::baseline},
                               {"baseline", Level::avx512, Level::baseline},
                               {"avx2", Level::avx512, Level::avx2},
                               {"avx512", Level::avx512, Level::avx512},
                               {"avx2", Level::avx2, Level::avx2},
                               // a level the CPU lacks is lowered to the best it has, never run
                               {"avx512", Level::avx2, Level::avx2},
                               {"avx512", Level::baseline, Level::baseline},
                               {"avx2", Level::baseline, Level::baseline},
                               // anything else: the best
                               {"", Level::avx2, Level::avx2},
                               {"AVX2", Level::avx512, Level::avx512},
                               {"sse2", Level::avx512, Level::avx512},
                               {"avx", Level::avx2, Level::avx2},
                               {"avx2 ", Level::avx512, Level::avx512}};

TEST(Levels, ChoiceFromTheEnvironmentAndTheCpu)
{
    for (const ChoiceCase& c : kChoices) {
        // A null forced must not reach the string concatenation, which would read through it,
        // hence the "(unset)" in its place.
        SCOPED_TRACE(std::string("MULTISCALE_CPU=") + (c.forced ? c.forced : "(unset)") +
                     ", CPU runs " + kernels::level_name(c.best));
        EXPECT_EQ(kernels::choose_level(c.forced, c.best), c.chosen);
    }
}

TEST(Levels, NamesAreTheValuesOfTheVariable)
{
    // A round trip from level to name and back. The best level is given as avx512 so that nothing
    // is lowered on the way. A name that choose_level did not know would come back as avx512,
    // which fails the check for baseline and avx2.
    for (Level l : {Level::baseline, Level::avx2, Level::avx512})
        EXPECT_EQ(kernels::choose_level(kernels::level_name(l), Level::avx512), l);
}

TEST(Levels, TheLevelInUseIsOneTheCpuRuns)
{
    // The comparison relies on the enumerators rising from baseline through avx2 to avx512. It is
    // "at most" and not "equal" because the environment may have forced a level below the CPU's
    // best.
    EXPECT_LE(static_cast<int>(kernels::level()), static_cast<int>(kernels::best_level()));
}

#ifdef MULTISCALE_DISPATCH
}  // namespace

namespace kernels {
// These declarations stand outside the unnamed namespace, which is closed above and reopened
// below: inside it they would declare new functions local to this file instead of naming the
// library's kernels. A kernel needs its line here before MULTISCALE_VERSIONS can name it.
MULTISCALE_LEVEL_DECLARE(downlo)
MULTISCALE_LEVEL_DECLARE(downhi)
MULTISCALE_LEVEL_DECLARE(uplo)
MULTISCALE_LEVEL_DECLARE(uphi)
MULTISCALE_LEVEL_DECLARE(analysis_stage)
MULTISCALE_LEVEL_DECLARE(synthesis_stage)
MULTISCALE_LEVEL_DECLARE(downlo_lanes_part)
MULTISCALE_LEVEL_DECLARE(downhi_lanes_part)
MULTISCALE_LEVEL_DECLARE(uplo_lanes)
MULTISCALE_LEVEL_DECLARE(uplo_add_lanes)
MULTISCALE_LEVEL_DECLARE(uphi_add_lanes)
MULTISCALE_LEVEL_DECLARE(downlo_segments)
MULTISCALE_LEVEL_DECLARE(downhi_segments)
MULTISCALE_LEVEL_DECLARE(segments_to_lanes_part)
MULTISCALE_LEVEL_DECLARE(to_lanes_part)
MULTISCALE_LEVEL_DECLARE(from_lanes_part)
MULTISCALE_LEVEL_DECLARE(split_column)
MULTISCALE_LEVEL_DECLARE(merge_column)
MULTISCALE_LEVEL_DECLARE(split_block_in_place)
MULTISCALE_LEVEL_DECLARE(split_block_shifted)
MULTISCALE_LEVEL_DECLARE(streamdouble)
MULTISCALE_LEVEL_DECLARE(adddouble)
MULTISCALE_LEVEL_DECLARE(copyadd)
}  // namespace kernels

namespace {

// A kernel's outputs on fixed inputs for one size n and tap count m, run by the kernel of the
// given level (its three versions: baseline, avx2, avx512).
using Outputs = std::function<std::vector<double>(int level, int n, int m)>;

// F is a function type, so the three pointers share one signature, and a level whose kernel
// differs in its parameters does not compile here.
template <class F>
struct Versions {
    F* at[3];
};
template <class F>
Versions<F> versions(F* baseline, F* avx2, F* avx512)
{
    // The order matters: at[] is indexed by the integer value of Level, so baseline must be entry
    // 0, avx2 entry 1 and avx512 entry 2.
    return {{baseline, avx2, avx512}};
}
// Only addresses are taken here, so building the table is possible on a CPU that lacks a level;
// its instructions run only when at[l] is called.
#define MULTISCALE_VERSIONS(name) \
    versions(kernels::baseline::name, kernels::avx2::name, kernels::avx512::name)

// The seed depends on m alone, so every level gets the same taps. Kernels with two filters take
// filter(m) and filter(m + 1): different values, the second one tap longer than the m passed to
// the kernel, so both hold at least m.
std::vector<double> filter(int m) { return random_signal(m, 300 + m); }

struct KernelCase {
    const char* name;
    Outputs run;
};

// Each closure keeps its Versions by value, since the lists looped over are gone when the cases
// run. It builds its inputs and outputs anew on every call, so nothing one level wrote can reach
// the next. Outputs start at zero and are returned whole, so elements that only one of two levels
// writes show up as well.
std::vector<KernelCase> kernel_cases()
{
    std::vector<KernelCase> cases;
    // One-signal stages: n inputs, n/2 or 2n outputs.
    for (const auto& stage : {std::tuple{"downlo", MULTISCALE_VERSIONS(downlo), false},
                              std::tuple{"downhi", MULTISCALE_VERSIONS(downhi), false},
                              std::tuple{"uplo", MULTISCALE_VERSIONS(uplo), true},
                              std::tuple{"uphi", MULTISCALE_VERSIONS(uphi), true}})
        cases.push_back({std::get<0>(stage),
                         [f = std::get<1>(stage), grow = std::get<2>(stage)](int l, int n, int m) {
                             const auto x = random_signal(n, n);
                             std::vector<double> out(grow ? 2 * n : n / 2);
                             // The temporary vector from filter(m) lives until the end of the full
                             // expression, so its data() stays valid for the whole call but must
                             // not be kept beyond it.
                             f.at[l](x.data(), n, filter(m).data(), m, out.data());
                             return out;
                         }});
    cases.push_back(
        {"analysis_stage", [f = MULTISCALE_VERSIONS(analysis_stage)](int l, int n, int m) {
             const auto x = random_signal(n, n);
             std::vector<double> out(n);
             // The two results share one buffer, each taking n/2 values: for n = 6, the first at 0
             // to 2 and the second at 3 to 5.
             f.at[l](x.data(), n, filter(m).data(), filter(m + 1).data(), m, out.data(),
                     out.data() + n / 2);
             return out;
         }});
    cases.push_back(
        {"synthesis_stage", [f = MULTISCALE_VERSIONS(synthesis_stage)](int l, int n, int m) {
             const auto a = random_signal(n, n), d = random_signal(n, n + 1);
             std::vector<double> out(2 * n);
             f.at[l](a.data(), d.data(), n, filter(m).data(), filter(m + 1).data(), m, out.data());
             return out;
         }});
    // Eight lanes of n positions.
    for (const auto& pair :
         {std::pair{"downlo_lanes_part", MULTISCALE_VERSIONS(downlo_lanes_part)},
          std::pair{"downhi_lanes_part", MULTISCALE_VERSIONS(downhi_lanes_part)}})
        cases.push_back({pair.first, [f = pair.second](int l, int n, int m) {
                             const auto x = random_signal(8 * n, n);
                             // Eight lanes of n/2 positions make 4n values: for n = 6, 48 go in
                             // and 24 come out.
                             std::vector<double> out(4 * n);
                             f.at[l](x.data(), n, filter(m).data(), m, 1, 0, n / 2, out.data());
                             return out;
                         }});
    cases.push_back({"uplo_lanes", [f = MULTISCALE_VERSIONS(uplo_lanes)](int l, int n, int m) {
                         const auto x = random_signal(8 * n, n);
                         std::vector<double> out(16 * n);
                         f.at[l](x.data(), n, filter(m).data(), m, out.data());
                         return out;
                     }});
    for (const auto& pair : {std::pair{"uplo_add_lanes", MULTISCALE_VERSIONS(uplo_add_lanes)},
                             std::pair{"uphi_add_lanes", MULTISCALE_VERSIONS(uphi_add_lanes)}})
        cases.push_back({pair.first, [f = pair.second](int l, int n, int m) {
                             const auto x = random_signal(8 * n, n);
                             // The sum starts from random values, not zeros, so that a level which
                             // overwrote instead of adding would give other bits.
                             std::vector<double> acc = random_signal(16 * n, 7);
                             f.at[l](x.data(), n, filter(m).data(), m, 1, acc.data());
                             return acc;
                         }});
    for (const auto& pair : {std::pair{"downlo_segments", MULTISCALE_VERSIONS(downlo_segments)},
                             std::pair{"downhi_segments", MULTISCALE_VERSIONS(downhi_segments)}})
        cases.push_back({pair.first, [f = pair.second](int l, int n, int m) {
                             // The input has 2 (m + 1) values beyond n for each of the eight
                             // lanes: with n = 16 and m = 4, 8 * 26 = 208 values in and 64 out.
                             const auto x = random_signal(8 * (n + 2 * m + 2), n);
                             std::vector<double> out(4 * n);
                             f.at[l](x.data(), m + 1, n / 2, filter(m).data(), m, out.data());
                             return out;
                         }});
    cases.push_back({"segments_to_lanes_part",
                     [f = MULTISCALE_VERSIONS(segments_to_lanes_part)](int l, int n, int m) {
                         // The output grows with m while the input does not: n = 2 and m = 1100
                         // give 16 values in and 8 * 2202 = 17616 out.
                         const int w = 8 * n, positions = n + 2 * m;
                         const auto x = random_signal(w, n);
                         std::vector<double> lanes(8 * positions);
                         f.at[l](x.data(), w, m, 0, positions, lanes.data());
                         return lanes;
                     }});
    for (const auto& pair : {std::pair{"to_lanes_part", MULTISCALE_VERSIONS(to_lanes_part)},
                             std::pair{"from_lanes_part", MULTISCALE_VERSIONS(from_lanes_part)}})
        cases.push_back({pair.first, [f = pair.second](int l, int n, int) {
                             // The tap count is ignored, so the sweep over kTaps repeats the same
                             // run for each size.
                             const auto x = random_signal(8 * n, n);
                             std::vector<double> out(8 * n);
                             f.at[l](x.data(), n, 0, n, out.data());
                             return out;
                         }});
    // One column of 2n values, n >= 1.
    cases.push_back({"split_column", [f = MULTISCALE_VERSIONS(split_column)](int l, int n, int m) {
                         const auto x = random_signal(2 * n, n);
                         std::vector<double> column(2 * n);
                         // The scratch size comes from the library and depends on the full column
                         // length 2n and on m.
                         std::vector<double> scratch(kernels::column_scratch(2 * n, m));
                         f.at[l](x.data(), column.data(), 2 * n, filter(m).data(),
                                 filter(m + 1).data(), m, scratch.data());
                         return column;
                     }});
    cases.push_back({"merge_column", [f = MULTISCALE_VERSIONS(merge_column)](int l, int n, int m) {
                         // The column is both input and output, so it must be made afresh for each
                         // call; otherwise a level would start from the previous level's result.
                         std::vector<double> column = random_signal(2 * n, n);
                         std::vector<double> scratch(kernels::column_scratch(2 * n, m));
                         f.at[l](column.data(), n, filter(m).data(), filter(m + 1).data(), m,
                                 scratch.data());
                         return column;
                     }});
    for (const auto& pair :
         {std::pair{"split_block_in_place", MULTISCALE_VERSIONS(split_block_in_place)},
          std::pair{"split_block_shifted", MULTISCALE_VERSIONS(split_block_shifted)}})
        cases.push_back({pair.first, [f = pair.second](int l, int n, int m) {
                             const auto x = random_signal(2 * n, n);
                             std::vector<double> out(2 * n);
                             // The filters come in the opposite order to split_column: filter(m +
                             // 1) first, then filter(m). The two halves of out receive n values
                             // each.
                             f.at[l](x.data(), 2 * n, filter(m + 1).data(), filter(m).data(), m, 0,
                                     n, out.data(), out.data() + n);
                             return out;
                         }});
    // Copies and sums of n values.
    cases.push_back({"streamdouble", [f = MULTISCALE_VERSIONS(streamdouble)](int l, int n, int) {
                         const auto x = random_signal(n, n);
                         // The extra element in front is not part of the copy but is returned with
                         // it, so a level that wrote before its start would be caught.
                         std::vector<double> out(n + 1);
                         f.at[l](x.data(), out.data() + 1, n);  // an odd start: the aligned part
                         kernels::stream_fence();
                         return out;
                     }});
    cases.push_back({"adddouble", [f = MULTISCALE_VERSIONS(adddouble)](int l, int n, int) {
                         const auto a = random_signal(n, n), b = random_signal(n, n + 1);
                         std::vector<double> out(n);
                         f.at[l](a.data(), b.data(), n, out.data());
                         return out;
                     }});
    cases.push_back({"copyadd", [f = MULTISCALE_VERSIONS(copyadd)](int l, int n, int) {
                         const auto x = random_signal(n, n);
                         std::vector<double> acc = random_signal(n, n + 2);
                         f.at[l](x.data(), acc.data(), n);
                         return acc;
                     }});
    return cases;
}

// Sizes: below one vector, odd numbers of vectors, past the gather tiles of the stages; tap
// counts: none, odd, the short filters, long ones and one past the stages' gather span.
const int kSizes[] = {2, 6, 16, 40, 264, 1030};
// With m = 0 the filter is empty and its data() may be null, so a kernel must not read a tap then.
// Many pairs have more taps than samples, up to n = 2 with m = 1100.
const int kTaps[] = {0, 1, 4, 7, 8, 20, 40, 1100};

TEST(Levels, EveryLevelTheCpuRunsGivesTheBaselineBits)
{
    // Levels above this one are not called, since their instructions would be illegal on this CPU.
    const int best = static_cast<int>(kernels::best_level());
    // Without a higher level there is nothing to compare, and a skip says so where an empty loop
    // would pass.
    if (best == 0) GTEST_SKIP() << "this CPU runs the baseline only";
    for (const KernelCase& k : kernel_cases())
        for (int n : kSizes)
            for (int m : kTaps) {
                // The baseline runs once for each kernel, size and tap count, and serves as the
                // reference for all higher levels.
                const std::vector<double> expected = k.run(0, n, m);
                for (int l = 1; l <= best; ++l) {
                    SCOPED_TRACE(std::string(k.name) + " at " +
                                 kernels::level_name(static_cast<Level>(l)) +
                                 " n=" + std::to_string(n) + " m=" + std::to_string(m));
                    // Bits are compared because == would take 0.0 and -0.0 as equal and a NaN as
                    // different from itself. EXPECT rather than ASSERT lets the remaining
                    // combinations run after a mismatch.
                    EXPECT_TRUE(BitIdentical(k.run(l, n, m), expected));
                }
            }
}
#endif

}  // namespace
