/*
 * Checks the length first, then fills one zeroed vector by the formula matching the name, so a bad
 * length is reported ahead of an unknown name. Either refusal throws through one helper.
 */
#include "shrinkage/classic_signal.h"

#include <cmath>
#include <numbers>
#include <string>

#include "host/plan.h"

namespace shrinkage {

namespace {

[[noreturn]] void refuse(host::Reason reason, const std::string& text)
{
    throw host::plan::Rejected(
        "classic_signal: " + text,
        std::string("multiscale:classic_signal:") + host::reason_name(reason), reason);
}

// Octave's sign: -1, 0 or 1.
double sign(double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; }

// Shared by blocks and bumps: entry k pairs with their height[k] and width[k].
constexpr double position[] = {.1, .13, .15, .23, .25, .40, .44, .65, .76, .78, .81};

}  // namespace

std::vector<double> classic_signal(std::string_view name, double length)
{
    // Infinity equals its own rounding, so isfinite must reject it.
    if (!(std::isfinite(length) && length == std::round(length) && length >= 1))
        refuse(host::Reason::length, "requires a length n >= 1");
    // This bound keeps the cast to int exact.
    if (length > 1 << 30) refuse(host::Reason::size, "requires a length n <= 2^30");
    const int n = static_cast<int>(length);
    std::vector<double> x(n, 0.0);
    const double pi = std::numbers::pi;
    auto t = [n](int i) { return static_cast<double>(i) / n; };
    if (name == "doppler") {
        // The added 0.05 keeps the divisor nonzero at t = 0.
        for (int i = 0; i < n; ++i)
            x[i] = std::sqrt(t(i) * (1 - t(i))) * std::sin(2 * pi * 1.05 / (t(i) + 0.05));
    } else if (name == "blocks") {
        constexpr double height[] = {4, -5, 3, -4, 5, -4.2, 2.1, 4.3, -3.1, 2.1, -4.2};
        // Each step adds nothing before its position, half its height on it and all after: n = 10,
        // i = 1 gives 4 * (1 + 0) / 2 = 2.
        for (int k = 0; k < 11; ++k)
            for (int i = 0; i < n; ++i)
                x[i] = x[i] + height[k] * (1 + sign(t(i) - position[k])) / 2;
    } else if (name == "bumps") {
        constexpr double height[] = {4, 5, 3, 4, 5, 4.2, 2.1, 4.3, 3.1, 5.1, 4.2};
        constexpr double width[] = {.005, .005, .006, .01, .01, .03, .01, .01, .005, .008, .005};
        // One width from its centre a bump falls to 2^-4 of its height.
        for (int k = 0; k < 11; ++k)
            for (int i = 0; i < n; ++i)
                x[i] = x[i] +
                       height[k] * std::pow(1 + std::abs((t(i) - position[k]) / width[k]), -4.0);
    } else if (name == "heavisine") {
        // The sign terms cancel outside 0.3 to 0.72 and sum to -2 between.
        for (int i = 0; i < n; ++i)
            x[i] = 4 * std::sin(4 * pi * t(i)) - sign(t(i) - 0.3) - sign(0.72 - t(i));
    } else {
        refuse(host::Reason::name, "no signal named '" + std::string(name) +
                                       "'; there are doppler, blocks, bumps, heavisine");
    }
    return x;
}

}  // namespace shrinkage
