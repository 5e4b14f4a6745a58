// The filter bank by name, for C++: the same taps as orthonormal_filters.txt and
// biorthogonal_filters.txt (what orthonormal_filter.m and biorthogonal_filter.m read), compiled
// in from filter_taps.h. Both are written by generate_filters.py, which computes every tap at high
// precision and keeps the double nearest the exact value.
//
//   #include "filters/filter_bank.h"
//   const std::span<const double> h = filters::orthonormal_filter("db4");  // = "daub8", 8 taps
//   const auto pair = filters::biorthogonal_filter("bior4.4");             // the 9/7 pair
//   // pair.analysis: 9 taps, pair.dual: 7 taps
//
// Nothing here allocates except the name lists and a refusal's text; the spans point into static
// storage. An unknown name throws std::invalid_argument with the text Octave and Python give.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "filters/filter_taps.h"

namespace filters {

// The orthonormal low-pass filter called name: "haar", "daubN" (N = 4, 6, .., 76 taps),
// "symmletN" (N = 4, 6, .., 40), "coifletN" (N = 6, 12, .., 102) or "meyer62", or an alias that
// counts vanishing moments, PyWavelets' name: "db1" (haar) .. "db38", "sym2" .. "sym20",
// "coif1" .. "coif17", and "dmey" for meyer62. Even shifts are orthonormal and the taps sum to
// sqrt(2), except that meyer62 (the discrete Meyer table) is orthonormal only to 2.2e-3.
// Throws std::invalid_argument
// "orthonormal_filter: no filter named '<name>'; the filters are ...; their aliases are ..." when
// no filter has that name.
inline std::span<const double> orthonormal_filter(std::string_view name)
{
    for (const taps::Orthonormal& f : taps::orthonormal)
        if (name == f.name || name == f.alias) return {f.taps, static_cast<std::size_t>(f.length)};
    std::string names, aliases;
    for (const taps::Orthonormal& f : taps::orthonormal) {
        names += (names.empty() ? "" : ", ") + std::string(f.name);
        aliases += (aliases.empty() ? "" : ", ") + std::string(f.alias);
    }
    throw std::invalid_argument("orthonormal_filter: no filter named '" + std::string(name) +
                                "'; the filters are " + names + "; their aliases are " + aliases);
}

// Every orthonormal filter's name (not the aliases), in the order of the data file.
inline std::vector<std::string_view> orthonormal_filter_names()
{
    std::vector<std::string_view> names;
    for (const taps::Orthonormal& f : taps::orthonormal) names.emplace_back(f.name);
    return names;
}

// A symmetric biorthogonal pair of odd length: the analysis low-pass filter h and its dual f,
// centred and unpadded, in the order both symmetric transforms take them.
struct BiorthogonalPair {
    std::span<const double> analysis;
    std::span<const double> dual;
};

// The pair called name: "bior2.2" (5/3), "bior2.4", "bior2.6", "bior2.8", "bior4.4" (9/7),
// "bior5.5" or "bior6.8", or the same pair reversed, "rbio2.2" .. "rbio6.8" (analysis and dual
// filters swapped). Each filter sums to sqrt(2). Throws std::invalid_argument "biorthogonal_filter:
// no filter pair named '<name>'; the pairs are ..." when no pair has that name.
inline BiorthogonalPair biorthogonal_filter(std::string_view name)
{
    for (const taps::Biorthogonal& p : taps::biorthogonal)
        if (name == p.name)
            return BiorthogonalPair{{p.h, static_cast<std::size_t>(p.h_length)},
                                    {p.f, static_cast<std::size_t>(p.f_length)}};
    std::string pairs;
    for (const taps::Biorthogonal& p : taps::biorthogonal)
        pairs += (pairs.empty() ? "" : ", ") + std::string(p.name);
    throw std::invalid_argument("biorthogonal_filter: no filter pair named '" + std::string(name) +
                                "'; the pairs are " + pairs);
}

// Every biorthogonal pair's name, in the order of the data file.
inline std::vector<std::string_view> biorthogonal_filter_names()
{
    std::vector<std::string_view> names;
    for (const taps::Biorthogonal& p : taps::biorthogonal) names.emplace_back(p.name);
    return names;
}

}  // namespace filters
