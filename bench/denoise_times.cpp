// The C++ faces of denoise timed on an image of the caller's (bench/compare_denoise.py): reads
// n x n doubles, column-major, from a file, and prints, for each rule, the best time in seconds
// of `repeats` calls of shrinkage::checked::denoise(x, {method "ortho", that rule, kind "soft"})
// with denoise's defaults otherwise (a new result each call), then of the driver it runs,
// shrinkage::planar_denoise into the caller's arrays (haar, five levels, the noise level from the
// finest diagonal details, y alone): "checked <rule><TAB>seconds" and "driver <rule><TAB>seconds".
//
//   denoise_times <image file> <n> <repeats> <rule>...

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "filters/filter_bank.h"
#include "shrinkage/checked.h"
#include "shrinkage/denoisers.h"

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: denoise_times <image file> <n> <repeats> <rule>...\n");
        return 2;
    }
    const std::size_t n = std::strtoul(argv[2], nullptr, 10);
    const int repeats = std::atoi(argv[3]);
    std::vector<double> x(n * n);
    std::ifstream file(argv[1], std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(x.data()), x.size() * sizeof(double))) {
        std::fprintf(stderr, "denoise_times: cannot read %zu values from %s\n", x.size(), argv[1]);
        return 1;
    }
    for (int k = 4; k < argc; ++k) {
        double best = std::numeric_limits<double>::infinity();
        for (int r = 0; r < repeats; ++r) {
            const auto start = std::chrono::steady_clock::now();
            const auto y = shrinkage::checked::denoise(
                {x, n, n}, {.method = "ortho", .rule = argv[k], .kind = "soft"});
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            if (y.values.size() != x.size()) return 1;
            best = std::min(best, took.count());
        }
        std::printf("checked %s\t%.6f\n", argv[k], best);
    }
    int J = 0;
    while ((std::size_t{1} << J) < n) ++J;
    const std::span<const double> haar = filters::orthonormal_filter("haar");
    std::vector<double> y(n * n), wc(n * n), t(3 * J);
    for (int k = 4; k < argc; ++k) {
        const std::string rule = argv[k];
        const shrinkage::Shrinkage s{rule == "bayes"  ? shrinkage::Rule::bayes
                                     : rule == "sure" ? shrinkage::Rule::sure
                                                      : shrinkage::Rule::universal,
                                     shrinkage::Shrink::soft, shrinkage::Noise::finest,
                                     std::numeric_limits<double>::quiet_NaN()};
        double best = std::numeric_limits<double>::infinity();
        for (int r = 0; r < repeats; ++r) {
            const auto start = std::chrono::steady_clock::now();
            shrinkage::planar_denoise(x.data(), static_cast<int>(n), static_cast<int>(n),
                                      std::max(J - 5, 0), haar.data(), 2, s, y.data(), wc.data(),
                                      t.data(), false);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        std::printf("driver %s\t%.6f\n", argv[k], best);
    }
    return 0;
}
