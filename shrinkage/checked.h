// Checked calls of the shrinkage functions: the plug-ins hard_threshold, soft_threshold,
// garrote_threshold, noise_sigma, universal_threshold, sure_threshold, ortho_denoise and
// stationary_denoise, on spans instead of host arrays, through the plug-ins' own plans (see
// host/checked.h). An empty optional stands for an option left out.
//
//   const auto d = shrinkage::checked::ortho_denoise(host::checked::row(x), 5, h, "sure");
//   // d.y, d.coefficients, d.thresholds
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "host/checked.h"
#include "shrinkage/plans.h"

namespace shrinkage::checked {

using host::checked::ArrayView;
using host::checked::Matrix;

inline Matrix hard_threshold(const ArrayView& x, const ArrayView& t)
{
    return host::checked::call(plan_hard_threshold, x, t);
}
inline Matrix hard_threshold(const ArrayView& x, double t)
{
    return host::checked::call(plan_hard_threshold, x, t);
}
inline Matrix soft_threshold(const ArrayView& x, const ArrayView& t)
{
    return host::checked::call(plan_soft_threshold, x, t);
}
inline Matrix soft_threshold(const ArrayView& x, double t)
{
    return host::checked::call(plan_soft_threshold, x, t);
}
inline Matrix garrote_threshold(const ArrayView& x, const ArrayView& t)
{
    return host::checked::call(plan_garrote_threshold, x, t);
}
inline Matrix garrote_threshold(const ArrayView& x, double t)
{
    return host::checked::call(plan_garrote_threshold, x, t);
}

// One estimate per signal of wc (a row, a column, or one signal per column).
inline Matrix noise_sigma(const ArrayView& wc) { return host::checked::call(plan_noise_sigma, wc); }
// One estimate from all the values of d: noise_sigma(d, "values").
inline double noise_sigma_of_values(const ArrayView& d)
{
    return host::checked::call(plan_noise_sigma, d, std::string_view("values")).values[0];
}

inline Matrix universal_threshold(const ArrayView& sigma, double n)
{
    return host::checked::call(plan_universal_threshold, sigma, n);
}
inline double universal_threshold(double sigma, double n)
{
    return host::checked::call(plan_universal_threshold, sigma, n).values[0];
}

struct SureThreshold {
    double threshold;
    double risk;
};
// The SURE threshold of d for noise level sigma; with hybrid, the universal one on sparse d.
inline SureThreshold sure_threshold(const ArrayView& d, double sigma, bool hybrid = false)
{
    std::vector<host::plan::Input> in = {host::checked::input(d), host::checked::input(sigma)};
    if (hybrid) in.push_back(host::plan::Input::named("hybrid"));
    const host::plan::Plan plan = plan_sure_threshold({in, 2});
    const double t = host::checked::evaluate(plan).values[0];
    return {t, plan.more[0]->values[0]};
}

// The results of a denoiser: y in x's shape, the thresholded coefficients (ortho_denoise's 1 x n
// row, stationary_denoise's table) and the threshold of level j at thresholds.values[j].
struct Denoised {
    Matrix y;
    Matrix coefficients;
    Matrix thresholds;
};

namespace detail {
inline Denoised denoise(host::plan::Maker make, const ArrayView& x, double L,
                        std::span<const double> h, std::optional<std::string_view> rule,
                        std::optional<std::string_view> kind, std::optional<double> sigma,
                        std::optional<std::string_view> mode = std::nullopt)
{
    namespace hp = host::plan;
    const double none = 0.0;
    std::vector<hp::Input> in = {host::checked::input(x), hp::Input::scalar(L),
                                 host::checked::input(h)};
    in.push_back(rule ? hp::Input::named(std::string(*rule)) : hp::Input::array(&none, 0, 0));
    in.push_back(kind ? hp::Input::named(std::string(*kind)) : hp::Input::array(&none, 0, 0));
    in.push_back(sigma ? hp::Input::scalar(*sigma) : hp::Input::array(&none, 0, 0));
    if (mode) {
        in.push_back(hp::Input::named("mode"));
        in.push_back(hp::Input::named(std::string(*mode)));
    }
    const hp::Plan plan = make({in, 3});
    Denoised d{host::checked::evaluate(plan), {}, {}};
    d.coefficients = std::move(*plan.more[0]);
    d.thresholds = std::move(*plan.more[1]);
    return d;
}
}  // namespace detail

// rule "universal" (default) or "sure"; kind "hard", "soft" or "garrote" (default hard with the
// universal rule, soft with SURE); sigma >= 0, estimated when left out.
inline Denoised ortho_denoise(const ArrayView& x, double L, std::span<const double> h,
                              std::optional<std::string_view> rule = std::nullopt,
                              std::optional<std::string_view> kind = std::nullopt,
                              std::optional<double> sigma = std::nullopt)
{
    return detail::denoise(plan_ortho_denoise, x, L, h, rule, kind, sigma);
}
inline Denoised stationary_denoise(const ArrayView& x, double L, std::span<const double> h,
                                   std::optional<std::string_view> rule = std::nullopt,
                                   std::optional<std::string_view> kind = std::nullopt,
                                   std::optional<double> sigma = std::nullopt)
{
    return detail::denoise(plan_stationary_denoise, x, L, h, rule, kind, sigma);
}

// The same with a mode (extension/extend.h's names, or "periodization"), the plug-ins' ("mode",
// name) pair: x of any n >= 2 samples is extended to the next 2^J, denoised and cropped back;
// coefficients and thresholds are the extension's.
inline Denoised ortho_denoise_extended(const ArrayView& x, double L, std::span<const double> h,
                                       std::string_view mode,
                                       std::optional<std::string_view> rule = std::nullopt,
                                       std::optional<std::string_view> kind = std::nullopt,
                                       std::optional<double> sigma = std::nullopt)
{
    return detail::denoise(plan_ortho_denoise, x, L, h, rule, kind, sigma, mode);
}
inline Denoised stationary_denoise_extended(const ArrayView& x, double L, std::span<const double> h,
                                            std::string_view mode,
                                            std::optional<std::string_view> rule = std::nullopt,
                                            std::optional<std::string_view> kind = std::nullopt,
                                            std::optional<double> sigma = std::nullopt)
{
    return detail::denoise(plan_stationary_denoise, x, L, h, rule, kind, sigma, mode);
}

}  // namespace shrinkage::checked
