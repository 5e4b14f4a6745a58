// Prints one line per call of the trigonometric and cosine packet plug-ins on a fixed table of
// inputs: the call and a 64-bit digest of its output's bytes. Two runs that compute the same
// bits print the same lines (tests/trigonometric/same_without_fma.sh compares a run on this CPU
// with one where glibc is told that the CPU lacks FMA and AVX2).

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/testing.h"

namespace {

std::uint64_t digest(const std::vector<double>& values)
{
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a over the bytes
    for (double v : values) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ULL;
    }
    return h;
}

void print(const std::string& call, const host::Array& out)
{
    std::printf("%s %016llx\n", call.c_str(), static_cast<unsigned long long>(digest(out.values())));
}

}  // namespace

int main()
{
    for (int m = 0; m <= 16; ++m) {
        const int n = 1 << m;
        const host::Array x = host::Array::column(testing_support::random_signal(n, 31 + m));
        for (const char* plugin :
             {"cosine_type2", "cosine_type3", "sine_type2", "sine_type3", "cosine_type4"})
            print(std::string(plugin) + " n=" + std::to_string(n), host::call(plugin, {x}));
        for (int D = 0; D <= 6 && D <= m; D += 2) {
            const host::Array table =
                host::call("cospacket_decompose", {x, host::Array::scalar(D), x});
            const std::string at = " n=" + std::to_string(n) + " D=" + std::to_string(D);
            print("cospacket_decompose" + at, table);
            print("cospacket_reconstruct" + at, host::call("cospacket_reconstruct", {table}));
        }
    }
}
