// libFuzzer harness: calls one plug-in ($MULTISCALE_FUZZ_PLUGIN) through our in-process host with
// an argument count, and arguments of a class, shape and content, that the fuzzer chooses. Built
// with the address and undefined-behaviour sanitizers, so any read or write outside an array, and
// any undefined operation, ends the run. Beyond that, every call must either answer with the
// outputs asked for or fail with a message and an identifier, leave no array behind and leave its
// inputs as they were.
//
// An input is read front to back, one byte at a time (missing bytes read as 0, so the all-zero
// input is a valid call with the smallest accepted argument count):
//   byte 0          output count: 1, 0 or 2 (value % 3)
//   byte 1          input count: the accepted counts from the fewest up, then one fewer than the
//                   fewest and one more than the most (value % how many there are)
//   per input       class byte: below 0xF0 a real double array, else one of the other classes
//                   rows, columns: one size each (see read_size)
//                   content byte and its parameters (see fill); a char array reads its
//                   shape and content as read_text says
// fuzz/make_seeds.py writes the seed corpus in this encoding. With MULTISCALE_FUZZ_SHOW set, each
// call is described on stderr before it is made (plugin_fuzzer <input file> replays one).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/inprocess_host.h"

namespace {

// Calls of more input elements than this are skipped: they cost time, not coverage. So are calls
// whose signal times its longest other argument (a filter, say) exceeds kMaxWork, since the
// transforms' cost grows with that product.
constexpr std::uint64_t kMaxElements = 1u << 16;
constexpr std::uint64_t kMaxWork = 1u << 22;

struct Plugin {
    std::string name;
    int min_inputs = 0;
    int max_inputs = 0;  // -1: no upper limit
};
Plugin g_plugin;
bool g_show = false;

[[noreturn]] void fault(const std::string& what)
{
    std::fprintf(stderr, "fault: %s: %s\n", g_plugin.name.c_str(), what.c_str());
    std::abort();
}

// Reads the plug-in's accepted input counts from the build's plug-in list
// ("<name> <family> <min inputs> <max inputs> <max outputs>" per line).
Plugin find_plugin(const std::string& list_path, const std::string& name)
{
    std::ifstream list(list_path);
    if (!list) fault("cannot read the plug-in list " + list_path);
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        Plugin p;
        std::string family;
        fields >> p.name >> family >> p.min_inputs >> p.max_inputs;
        if (fields && p.name == name) return p;
    }
    fault("not in " + list_path);
}

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint16_t next16() { return static_cast<std::uint16_t>(next() | next() << 8); }
    double next_double()
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= std::uint64_t{next()} << (8 * i);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    bool empty() const { return pos_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// One dimension: 0x00-0x3F as it stands, 0x40-0x7F 2^k (k = low five bits, at most 30),
// 0x80-0xBF 3^k (k at most 19), 0xC0-0xFF a 16-bit size from the next two bytes.
std::uint64_t read_size(Bytes& in)
{
    const std::uint8_t b = in.next();
    switch (b >> 6) {
        case 0:
            return b & 63u;
        case 1:
            return std::uint64_t{1} << std::min(b & 31u, 30u);
        case 2: {
            std::uint64_t v = 1;
            for (unsigned k = std::min(b & 31u, 19u); k > 0; --k) v *= 3;
            return v;
        }
        default:
            return in.next16();
    }
}

const double kPalette[] = {0,
                           1,
                           2,
                           3,
                           4,
                           5,
                           -1,
                           -2,
                           0.5,
                           -0.5,
                           1.5,
                           2.5,
                           0.49999999999999994,
                           7,
                           8,
                           19,
                           20,
                           30,
                           31,
                           32,
                           64,
                           1e9,
                           -1e9,
                           2147483647.0,
                           2147483648.0,
                           -2147483648.0,
                           -2147483649.0,
                           4294967296.0,
                           1e300,
                           -1e300,
                           1e308,
                           -1e308,
                           5e-324,
                           -0.0,
                           0.7071067811865476,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
constexpr int kPaletteSize = static_cast<int>(std::size(kPalette));

double palette(std::uint8_t b) { return kPalette[b % kPaletteSize]; }

// A fixed-seed generator for the bulk of a signal, uniform in [-1, 1).
struct Uniform {
    std::uint64_t state;
    double next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * 0x1p-52 - 1.0;
    }
};

// The content of count doubles: 0 uniform from a 16-bit seed, 1 one palette value throughout,
// 2 doubles taken raw from the input (cycling), 3 uniform with one in eight values a palette
// value, 4 the ramp 0, s, 2s, ... for a palette step s, 5 small integers from the input's bytes.
void fill(Bytes& in, double* v, std::uint64_t count)
{
    const std::uint8_t mode = in.next() % 6;
    switch (mode) {
        case 0:
        case 3: {
            Uniform u{in.next16() + 1ull};
            for (std::uint64_t i = 0; i < count; ++i) v[i] = u.next();
            if (mode == 3) {
                for (std::uint64_t i = 0; i < count; ++i) {
                    const auto pick = static_cast<std::uint8_t>(u.state >> 48);
                    if ((u.state >> 40) % 8 == 0) v[i] = palette(pick);
                    u.next();
                }
            }
            break;
        }
        case 1: {
            const double c = palette(in.next());
            for (std::uint64_t i = 0; i < count; ++i) v[i] = c;
            break;
        }
        case 2: {
            const std::uint8_t taken = in.next();  // how many doubles the input holds; they repeat
            std::vector<double> raw;
            for (int i = 0; i < taken; ++i) raw.push_back(in.next_double());
            for (std::uint64_t i = 0; i < count; ++i)
                v[i] = raw.empty() ? 0.0 : raw[i % raw.size()];
            break;
        }
        case 4: {
            const double step = palette(in.next());
            for (std::uint64_t i = 0; i < count; ++i) v[i] = static_cast<double>(i) * step;
            break;
        }
        default: {
            const std::uint8_t taken = in.next();
            std::vector<double> small;
            for (int i = 0; i < taken; ++i) small.push_back(static_cast<std::int8_t>(in.next()));
            for (std::uint64_t i = 0; i < count; ++i)
                v[i] = small.empty() ? 0.0 : small[i % small.size()];
            break;
        }
    }
}

const host::Kind kOtherKinds[] = {host::Kind::complex_double, host::Kind::sparse_double,
                                  host::Kind::single,         host::Kind::int32,
                                  host::Kind::logical,        host::Kind::chars,
                                  host::Kind::cell,           host::Kind::structure};

// Texts a char argument may hold: the names plug-ins take, near misses and an empty text; then
// the extension modes and the word of the denoisers' mode option.
const char* const kWords[] = {"entropy",   "log_energy", "lp",   "threshold",    "",
                              "Entropy",   "entropy ",   "l",    "thresholds",   "log_energy\x01",
                              "symmetric", "zero",       "mode", "periodization"};

// A char array: below 0x80 one word of kWords as a row, otherwise a read shape whose characters
// come from the input's bytes. Characters are 16-bit; the high byte stays zero.
host::Array read_text(Bytes& in, std::uint64_t& elements, bool& fits)
{
    const std::uint8_t b = in.next();
    if (b < 0x80) {
        const std::string_view word = kWords[b % std::size(kWords)];
        elements += word.size();
        fits = elements <= kMaxElements;
        return host::Array::text(word);
    }
    const std::uint64_t rows = read_size(in);
    const std::uint64_t cols = read_size(in);
    fits = (rows == 0 || cols <= kMaxElements / rows) && (elements += rows * cols) <= kMaxElements;
    if (!fits) return host::Array::zeros(0, 0);
    host::Array a = host::Array::zeros(rows, cols, host::Kind::chars);
    auto* chars = reinterpret_cast<std::uint8_t*>(a.data());
    const std::uint8_t taken = in.next();  // how many characters the input holds; they repeat
    std::vector<std::uint8_t> raw;
    for (int i = 0; i < taken; ++i) raw.push_back(in.next());
    for (std::uint64_t i = 0; i < rows * cols && !raw.empty(); ++i)
        chars[2 * i] = raw[i % raw.size()];
    return a;
}

// One argument, or false when its shape is too large to be worth a call.
bool read_argument(Bytes& in, std::vector<host::Array>& args, std::vector<bool>& holds_doubles,
                   std::vector<host::Kind>& kinds, std::uint64_t& elements)
{
    const std::uint8_t k = in.next();
    const host::Kind kind = k < 0xF0 ? host::Kind::real_double : kOtherKinds[(k - 0xF0) % 8];
    if (kind == host::Kind::chars) {
        bool fits = false;
        args.push_back(read_text(in, elements, fits));
        kinds.push_back(kind);
        holds_doubles.push_back(false);
        return fits;
    }
    const std::uint64_t rows = read_size(in);
    const std::uint64_t cols = read_size(in);
    if (rows != 0 && cols > kMaxElements / rows) return false;
    elements += rows * cols;
    if (elements > kMaxElements) return false;
    args.push_back(host::Array::zeros(rows, cols, kind));
    kinds.push_back(kind);
    // The classes stored as doubles get content; the others but text keep their zero bytes.
    holds_doubles.push_back(kind == host::Kind::real_double || kind == host::Kind::complex_double ||
                            kind == host::Kind::sparse_double);
    if (holds_doubles.back()) fill(in, args.back().data(), rows * cols);
    return true;
}

std::vector<int> input_counts(const Plugin& p)
{
    const int most = p.max_inputs < 0 ? p.min_inputs + 3 : p.max_inputs;
    std::vector<int> counts;
    for (int c = p.min_inputs; c <= most; ++c) counts.push_back(c);
    if (p.min_inputs > 0) counts.push_back(p.min_inputs - 1);
    counts.push_back(most + 1);
    return counts;
}

std::vector<std::uint64_t> bits_of(const host::Array& a)
{
    const std::size_t count = a.rows() * a.cols();
    std::vector<std::uint64_t> bits(count);
    if (count != 0) std::memcpy(bits.data(), a.data(), count * sizeof(double));
    return bits;
}

const char* kind_name(host::Kind kind)
{
    static const char* const kNames[] = {"double",  "complex", "sparse", "single", "int32",
                                         "logical", "char",    "cell",   "struct"};
    return kNames[static_cast<int>(kind)];
}

// "name, 1 output: 1x32 double [0.25 -0.5 ...], 1x1 double [2]" on stderr.
void show(int nlhs, const std::vector<host::Array>& args, const std::vector<host::Kind>& kinds)
{
    std::string line = g_plugin.name + ", " + std::to_string(nlhs) + " outputs:";
    for (std::size_t i = 0; i < args.size(); ++i) {
        line += (i == 0 ? " " : ", ") + std::to_string(args[i].rows()) + "x" +
                std::to_string(args[i].cols()) + " " + kind_name(kinds[i]);
        const std::size_t count = args[i].rows() * args[i].cols();
        if (kinds[i] == host::Kind::chars) {
            const auto* chars = reinterpret_cast<const std::uint8_t*>(args[i].data());
            line += " '";
            for (std::size_t k = 0; k < std::min<std::size_t>(count, 16); ++k) {
                const bool printable = chars[2 * k] >= 32 && chars[2 * k] < 127;
                line += printable ? static_cast<char>(chars[2 * k]) : '?';
            }
            line += count > 16 ? "...'" : "'";
        }
        if (kinds[i] != host::Kind::real_double || count == 0) continue;
        line += " [";
        for (std::size_t k = 0; k < std::min<std::size_t>(count, 4); ++k) {
            char value[32];
            std::snprintf(value, sizeof value, "%s%.17g", k ? " " : "", args[i].data()[k]);
            line += value;
        }
        line += count > 4 ? " ...]" : "]";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* name = std::getenv("MULTISCALE_FUZZ_PLUGIN");
    const char* list = std::getenv("MULTISCALE_PLUGIN_LIST");
    if (name == nullptr || list == nullptr) {
        std::fprintf(stderr,
                     "set MULTISCALE_FUZZ_PLUGIN, MULTISCALE_PLUGIN_LIST and "
                     "MULTISCALE_PLUGIN_DIR\n");
        std::abort();
    }
    g_plugin.name = name;
    g_plugin = find_plugin(list, name);
    g_show = std::getenv("MULTISCALE_FUZZ_SHOW") != nullptr;
    // Load the module now, so its coverage counters are known from the first input on.
    try {
        host::call_outputs(g_plugin.name, {}, 1);
    } catch (const host::PluginError&) {
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    static const int kOutputCounts[] = {1, 0, 2};
    const int nlhs = kOutputCounts[in.next() % 3];
    const std::vector<int> counts = input_counts(g_plugin);
    const int nrhs = counts[in.next() % counts.size()];

    std::vector<host::Array> args;
    std::vector<bool> holds_doubles;
    std::vector<host::Kind> kinds;
    std::uint64_t elements = 0;
    for (int i = 0; i < nrhs; ++i) {
        if (!read_argument(in, args, holds_doubles, kinds, elements)) return -1;
    }
    std::uint64_t longest_other = 1;
    for (std::size_t i = 1; i < args.size(); ++i)
        longest_other = std::max<std::uint64_t>(longest_other, args[i].rows() * args[i].cols());
    if (!args.empty() && args[0].rows() * args[0].cols() * longest_other > kMaxWork) return -1;
    std::vector<std::vector<std::uint64_t>> before;
    for (std::size_t i = 0; i < args.size(); ++i)
        before.push_back(holds_doubles[i] ? bits_of(args[i]) : std::vector<std::uint64_t>{});
    const std::vector<const mxArray*> inputs(args.begin(), args.end());
    if (g_show) show(nlhs, args, kinds);

    try {
        const std::vector<host::Array> out = host::call_outputs(g_plugin.name, inputs, nlhs);
        if (g_show) std::fprintf(stderr, "  answered with %zu outputs\n", out.size());
        const auto asked = static_cast<std::size_t>(std::max(nlhs, 1));
        if (out.size() != asked && !(nlhs == 0 && out.empty()))
            fault("answered with " + std::to_string(out.size()) + " outputs for " +
                  std::to_string(nlhs) + " asked");
        // The warnings a plug-in gives: only the first column of a matrix is read, or (the
        // denoisers) a level that leaves the signal unchanged.
        const std::string prefix = "multiscale:" + g_plugin.name + ":";
        for (const host::HostWarning& w : host::warnings_of_last_call()) {
            if (w.identifier == prefix + "first_column") {
                if (args.empty() || args[0].rows() < 2 || args[0].cols() < 2)
                    fault("warned of a first column without a matrix: " + w.text);
            } else if (w.identifier != prefix + "level") {
                fault("warned under " + w.identifier);
            }
        }
        if (host::warnings_of_last_call().size() > 1) fault("warned more than once");
    } catch (const host::PluginError& e) {
        if (g_show) std::fprintf(stderr, "  failed: %s (%s)\n", e.what(), e.identifier().c_str());
        const std::string message = e.what();
        if (message.empty()) fault("failed without a message");
        // A plug-in names its errors multiscale:<plug-in>:<reason>, running out of memory
        // included; only the host's own failures to make an array carry none.
        const bool host_memory =
            message == "out of memory" || message.rfind("failed to allocate", 0) == 0;
        if (!host_memory && e.identifier().rfind("multiscale:", 0) != 0)
            fault("failed without a multiscale: identifier: " + message);
    }
    if (host::arrays_left_behind() != 0)
        fault(std::to_string(host::arrays_left_behind()) + " arrays left behind");
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (holds_doubles[i] && bits_of(args[i]) != before[i])
            fault("input " + std::to_string(i + 1) + " changed");
    }
    return 0;
}
