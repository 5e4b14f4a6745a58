// What the faces of the plans add to a plug-in call, through our host: the warning of a plug-in
// that reads only the first column of a matrix (the checked C++ layer gives the same), and the
// identifier of a call that runs out of memory.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "packets/checked.h"
#include "tests/support/testing.h"

namespace {

using host::Array;

struct FirstColumnCase {
    const char* plugin;
    std::vector<Array> rest;  // the inputs after the signal
    bool warns;               // false: the plug-in reads every column
};

std::vector<FirstColumnCase> first_column_cases()
{
    const Array haar = Array::row({0.7071067811865476, 0.7071067811865476});
    const Array level = Array::scalar(2);
    return {{"packet_decompose", {level, haar}, true},
            {"stationary_decompose", {level, haar}, true},
            {"cospacket_decompose", {level, Array::zeros(0, 0)}, true},
            {"decimate_coarse", {haar}, true},
            {"decimate_detail", {haar}, true},
            {"interpolate_coarse", {haar}, true},
            {"interpolate_detail", {haar}, true},
            {"ortho_decompose", {level, haar}, false},
            {"cosine_type2", {}, false},
            {"cosine_type4", {}, false}};
}

std::vector<host::HostWarning> warnings_of(const char* plugin, const Array& x,
                                           const std::vector<Array>& rest)
{
    std::vector<const mxArray*> inputs = {x};
    for (const Array& a : rest) inputs.push_back(a);
    host::call(plugin, inputs);
    return host::warnings_of_last_call();
}

TEST(FirstColumn, MatricesWarnOnceVectorsNever)
{
    const std::vector<double> values = testing_support::random_signal(32, 3);
    const Array matrix = Array::matrix(16, 2, values);
    const Array column = Array::column(std::vector<double>(values.begin(), values.begin() + 16));
    const Array row = Array::row(std::vector<double>(values.begin(), values.begin() + 16));
    for (const FirstColumnCase& c : first_column_cases()) {
        SCOPED_TRACE(c.plugin);
        const std::vector<host::HostWarning> w = warnings_of(c.plugin, matrix, c.rest);
        if (c.warns) {
            ASSERT_EQ(w.size(), 1u);
            EXPECT_EQ(w[0].identifier, std::string("multiscale:") + c.plugin + ":first_column");
            EXPECT_EQ(w[0].text,
                      std::string(c.plugin) + " uses only the first column of a 16 x 2 matrix");
        } else {
            EXPECT_TRUE(w.empty());
        }
        EXPECT_TRUE(warnings_of(c.plugin, column, c.rest).empty());
        EXPECT_TRUE(warnings_of(c.plugin, row, c.rest).empty());
    }
}

TEST(FirstColumn, CheckedLayerHandsTheSameWarningToItsHandler)
{
    std::vector<host::plan::Warning> seen;
    const host::checked::WarningHandler before = host::checked::warning_handler();
    host::checked::set_warning_handler([&](const host::plan::Warning& w) { seen.push_back(w); });
    const std::vector<double> x = testing_support::random_signal(32, 4);
    const std::vector<double> haar = {0.7071067811865476, 0.7071067811865476};
    packets::checked::packet_decompose({x, 16, 2}, 2, haar);
    packets::checked::packet_decompose({x, 1, 32}, 2, haar);
    host::checked::set_warning_handler(before);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].identifier, "multiscale:packet_decompose:first_column");
    EXPECT_EQ(seen[0].text, "packet_decompose uses only the first column of a 16 x 2 matrix");
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// In a child process whose address space is bounded: 0 when the call fails with the plug-in's
// memory message under multiscale:<plugin>:memory, 1 otherwise.
int memory_outcome(const char* plugin, const std::vector<Array>& inputs, const std::string& text)
{
    const rlimit limit{std::size_t{1} << 30, std::size_t{1} << 30};
    if (setrlimit(RLIMIT_AS, &limit) != 0) return 2;
    try {
        host::call(plugin, std::vector<const mxArray*>(inputs.begin(), inputs.end()));
    } catch (const host::PluginError& e) {
        return e.identifier() == std::string("multiscale:") + plugin + ":memory" && e.what() == text
                   ? 0
                   : 1;
    }
    return 1;
}

TEST(OutOfMemory, ResultAndScratchFailUnderTheMemoryIdentifier)
{
    // AddressSanitizer and ThreadSanitizer reserve more address space than the bound.
    if (kSanitized) GTEST_SKIP() << "sanitizers reserve the address space the bound denies";
    const Array haar = Array::row({0.7071067811865476, 0.7071067811865476});
    // A table of 2^23 x 24 doubles: the result the host cannot make.
    const Array long_signal = Array::zeros(1, std::size_t{1} << 23);
    EXPECT_EXIT(
        std::exit(memory_outcome("packet_decompose", {long_signal, Array::scalar(23), haar},
                                 "packet_decompose failed to allocate memory (1610612736 bytes)")),
        testing::ExitedWithCode(0), "");
    // No table (D = -1), but 8n doubles of work for n = 2^24: the scratch.
    const Array longer = Array::zeros(1, std::size_t{1} << 24);
    EXPECT_EXIT(std::exit(memory_outcome(
                    "cospacket_decompose", {longer, Array::scalar(-1), Array::zeros(0, 0)},
                    "cospacket_decompose failed to allocate memory (1073741824 bytes)")),
                testing::ExitedWithCode(0), "");
}

}  // namespace
