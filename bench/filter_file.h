// The orthonormal filters of filters/orthonormal_filters.txt, for the benchmarks.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench_support {

// The filter with m taps: "haar" for m = 2, "daub<m>" otherwise.
inline std::vector<double> orthonormal_filter(int m)
{
    const std::string name = m == 2 ? "haar" : "daub" + std::to_string(m);
    std::ifstream in(MULTISCALE_FILTER_FILE);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first != name) continue;
        std::vector<double> taps;
        for (double v; words >> v;) taps.push_back(v);
        return taps;
    }
    throw std::runtime_error("no filter " + name);
}

}  // namespace bench_support
