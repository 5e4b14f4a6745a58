// plugin_digest OUTPUT [--ignore-nan-sign]
//
// Calls every plug-in of the build's plugin_list.txt through our host on one fixed table of
// inputs and writes one line per call to OUTPUT: the plug-in, the inputs, and either the shape
// and a digest of the output's bytes or a digest of the refusal's message. Two builds (native and
// portable, GCC and clang, or one build under another glibc CPU tuning) that compute the same
// bits write the same file, so comparing the files compares the builds byte for byte.
//
// The inputs are made without knowing any plug-in: every signal of a table of shapes and values
// (dyadic, triadic, square, tables, empty; plain, special, huge and tiny values) with every
// combination of the remaining arguments drawn from one pool (levels, degrees, filters, names,
// []), for the argument counts the list allows up to one beyond the minimum (two when there is no
// maximum): the options of the denoisers, six inputs at most, would multiply the calls by the
// pool's size for each.
// Most combinations are refused; each plug-in must answer some of them, or the tool fails.
//
// --ignore-nan-sign clears the sign bit of every NaN before the digest. Which NaN an operation
// on two NaNs returns depends on the order of its operands, which compilers and vector widths
// choose freely: inputs holding NaN and Inf give NaNs of either sign in native and portable, GCC
// and clang builds alike, and nothing else differs.
//
// Prints one summary line per plug-in and exits non-zero when a plug-in answers no call, leaves
// an array behind, or the built plug-ins differ from the list.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/plugin_list.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::PluginEntry;

struct Input {
    std::string name;
    Array array;
};

// 64-bit FNV-1a over bytes.
struct Digest {
    std::uint64_t state = 14695981039346656037ull;
    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            state ^= bytes[i];
            state *= 1099511628211ull;
        }
    }
};

std::string hex(std::uint64_t v)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

enum class Values { plain, special, huge, tiny };

// rows x cols values uniform in [-1, 1), then: special puts NaN, +-Inf, -0.0 and a subnormal at
// every fifth position; huge scales by 2^1020 (near the top of the range, where intermediate
// sums overflow first); tiny scales by 2^-1060 (subnormal results).
Input signal(int rows, int cols, Values kind, std::uint64_t seed)
{
    std::vector<double> v = testing_support::random_signal(rows * cols, seed);
    static const double kSpecial[] = {kNaN, kInf, -kInf, -0.0, 5e-324};
    static const char* const kKind[] = {"", ":special", ":huge", ":tiny"};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (kind == Values::special && i % 5 == 2) v[i] = kSpecial[(i / 5) % 5];
        if (kind == Values::huge) v[i] = std::ldexp(v[i], 1020);
        if (kind == Values::tiny) v[i] = std::ldexp(v[i], -1060);
    }
    return {std::to_string(rows) + "x" + std::to_string(cols) + kKind[static_cast<int>(kind)],
            Array::matrix(rows, cols, v)};
}

// The first input of every call.
std::vector<Input> signals()
{
    struct Shape {
        int rows, cols;
        Values kind;
    };
    static const Shape kShapes[] = {
        // empty, rows but no columns, columns but no rows
        {0, 0, Values::plain},
        {4, 0, Values::plain},
        {0, 3, Values::plain},
        // dyadic rows and columns, past the lengths where the vector kernels take over
        {1, 1, Values::plain},
        {1, 2, Values::plain},
        {1, 8, Values::plain},
        {16, 1, Values::plain},
        {1, 64, Values::special},
        {1, 256, Values::plain},
        {1024, 1, Values::plain},
        {1, 1024, Values::huge},
        {4096, 1, Values::plain},
        {1, 512, Values::tiny},
        {1, 16384, Values::plain},
        // triadic
        {1, 3, Values::plain},
        {9, 1, Values::plain},
        {1, 27, Values::special},
        {1, 81, Values::plain},
        {243, 1, Values::plain},
        {1, 729, Values::huge},
        {1, 2187, Values::plain},
        {1, 243, Values::tiny},
        // triadic pyramids of 2n values
        {1, 6, Values::plain},
        {1, 18, Values::plain},
        {1, 162, Values::special},
        {1, 486, Values::huge},
        {1, 1458, Values::plain},
        // squares, past the transposition tiles
        {2, 2, Values::plain},
        {4, 4, Values::plain},
        {16, 16, Values::plain},
        {32, 32, Values::special},
        {64, 64, Values::plain},
        {128, 128, Values::huge},
        // several columns: matrices and tables of n rows and D + 1 columns
        {8, 3, Values::plain},
        {16, 5, Values::plain},
        {64, 7, Values::plain},
        {256, 9, Values::plain},
        {1024, 4, Values::special},
        {512, 3, Values::huge},
        {27, 4, Values::plain}};
    std::vector<Input> out;
    std::uint64_t seed = 1;
    for (const Shape& s : kShapes) out.push_back(signal(s.rows, s.cols, s.kind, seed++));
    return out;
}

Input row(std::string name, std::vector<double> v) { return {std::move(name), Array::row(v)}; }

// Every input after the first is drawn from this pool.
std::vector<Input> arguments()
{
    std::vector<Input> pool;
    for (double v : {-1.0, 0.0, 1.0, 1.5, 2.0, 3.0, 5.0}) {
        char name[32];
        std::snprintf(name, sizeof name, "%g", v);
        pool.push_back({name, Array::scalar(v)});
    }
    pool.push_back({"[]", Array::zeros(0, 0)});
    for (const char* name : {"entropy", "lp", "threshold"})
        pool.push_back({std::string("'") + name + "'", Array::text(name)});
    for (const char* name : {"haar", "daub4", "daub20"})
        pool.push_back(row(name, testing_support::orthonormal_filter(name)));
    // a symmetric pair (5 and 3 taps), an odd filter of 9 taps, and 40 taps that wrap short signals
    pool.push_back(row("sym5", {-0.125, 0.25, 0.75, 0.25, -0.125}));
    pool.push_back(row("sym3", {0.5, 1.0, 0.5}));
    pool.push_back(row("odd9", testing_support::random_signal(9, 901)));
    pool.push_back(row("long40", testing_support::random_signal(40, 4001)));
    // a mode of the extensions and an image's size for the crop
    pool.push_back({"'symmetric'", Array::text("symmetric")});
    pool.push_back(row("[1 2]", {1, 2}));
    return pool;
}

// Every argument count of the plug-in's range that the table tries.
std::vector<int> counts(const PluginEntry& p)
{
    const int most =
        p.max_inputs >= 0 ? std::min(p.max_inputs, p.min_inputs + 1) : p.min_inputs + 2;
    std::vector<int> c;
    for (int k = std::max(p.min_inputs, 1); k <= most; ++k) c.push_back(k);
    return c;
}

std::uint64_t digest_values(const double* v, std::size_t count, bool ignore_nan_sign)
{
    Digest d;
    for (std::size_t i = 0; i < count; ++i) {
        double x = v[i];
        if (ignore_nan_sign && std::isnan(x)) x = std::fabs(x);
        d.add(&x, sizeof x);
    }
    return d.state;
}

struct Tally {
    long calls = 0, answered = 0, left_behind = 0;
    Digest all;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--ignore-nan-sign") != 0)) {
        std::cerr << "usage: plugin_digest OUTPUT [--ignore-nan-sign]\n";
        return 2;
    }
    const bool ignore_nan_sign = argc == 3;
    if (std::getenv("MULTISCALE_PLUGIN_DIR") == nullptr)
        setenv("MULTISCALE_PLUGIN_DIR", MULTISCALE_PLUGIN_DIR, 1);
    host::set_plugin_dir(std::getenv("MULTISCALE_PLUGIN_DIR"));
    std::ofstream out(argv[1]);
    if (!out) {
        std::cerr << "plugin_digest: cannot write " << argv[1] << "\n";
        return 2;
    }

    const std::vector<PluginEntry> plugins = testing_support::plugin_list();
    int faults = 0;
    std::set<std::string> listed;
    for (const PluginEntry& p : plugins) listed.insert(p.name);
    for (const std::string& name : testing_support::built_plugins()) {
        if (!listed.count(name)) {
            std::cerr << "plugin_digest: " << name << " is built but not listed\n";
            ++faults;
        }
    }

    const std::vector<Input> firsts = signals();
    const std::vector<Input> pool = arguments();
    for (const PluginEntry& plugin : plugins) {
        Tally tally;
        for (int count : counts(plugin)) {
            // Every choice of pool entries for inputs 2 .. count, as the digits of `choice`.
            long choices = 1;
            for (int i = 1; i < count; ++i) choices *= static_cast<long>(pool.size());
            for (const Input& first : firsts) {
                for (long choice = 0; choice < choices; ++choice) {
                    std::vector<const mxArray*> inputs = {first.array};
                    std::string line = plugin.name + " " + first.name;
                    for (long rest = choice, i = 1; i < count; ++i, rest /= pool.size()) {
                        const Input& a = pool[rest % pool.size()];
                        inputs.push_back(a.array);
                        line += " " + a.name;
                    }
                    ++tally.calls;
                    try {
                        const std::vector<Array> result =
                            host::call_outputs(plugin.name, inputs, 1);
                        const Array& y = result.at(0);
                        const std::uint64_t d =
                            digest_values(y.data(), y.rows() * y.cols(), ignore_nan_sign);
                        line += " -> " + std::to_string(y.rows()) + "x" + std::to_string(y.cols()) +
                                " " + hex(d);
                        ++tally.answered;
                    } catch (const host::PluginError& e) {
                        Digest d;
                        d.add(e.what(), std::strlen(e.what()));
                        line += " -> refused " + hex(d.state);
                    }
                    if (host::arrays_left_behind() != 0) {
                        line += " (left arrays behind)";
                        ++tally.left_behind;
                    }
                    out << line << "\n";
                    tally.all.add(line.data(), line.size());
                }
            }
        }
        std::printf("%-28s %7ld calls %6ld answered  %s\n", plugin.name.c_str(), tally.calls,
                    tally.answered, hex(tally.all.state).c_str());
        if (tally.answered == 0) {
            std::cerr << "plugin_digest: no input of the table is accepted by " << plugin.name
                      << "; extend the table\n";
            ++faults;
        }
        if (tally.left_behind != 0) {
            std::cerr << "plugin_digest: " << plugin.name << " left arrays behind in "
                      << tally.left_behind << " calls\n";
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}
