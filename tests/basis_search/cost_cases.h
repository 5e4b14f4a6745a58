// What the tests of best_basis on 1-D and on 2-D tables share: the costs every search runs with,
// and how closely a basis's cost summed another way may differ. Header only.
#pragma once

#include <cmath>

namespace cost_cases {

// Block costs summed in another order than the search's.
constexpr double kCostSum = 1e-12;

struct Cost {
    const char* name;
    double parameter;  // NaN: called without one
};
inline constexpr Cost kCosts[] = {{"entropy", NAN}, {"log_energy", NAN}, {"lp", 1.0},
                                  {"lp", 0.5},      {"lp", 1.9},         {"threshold", 0.1}};

}  // namespace cost_cases
