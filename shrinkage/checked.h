// Checked calls of the shrinkage functions: the plug-ins hard_threshold, soft_threshold,
// garrote_threshold, noise_sigma, universal_threshold, sure_threshold, bayes_threshold,
// ortho_denoise, stationary_denoise, planar_denoise, planar_stationary_denoise and denoise, on
// spans instead of host arrays, through the plug-ins' own plans (see
// host/checked.h). An empty optional stands for an option left out.
//
//   const auto d = shrinkage::checked::ortho_denoise(host::checked::row(x), 5, h, "sure");
//   // d.y, d.coefficients, d.thresholds
//   const auto y = shrinkage::checked::denoise({image, rows, cols});  // y.values
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "host/checked.h"
#include "shrinkage/planar_plans.h"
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

// The BayesShrink threshold of d for noise level sigma >= 0.
inline double bayes_threshold(const ArrayView& d, double sigma)
{
    return host::checked::call(plan_bayes_threshold, d, sigma).values[0];
}

// A denoiser's sigma: left out, a value >= 0, or where the estimate comes from ("finest",
// "level", "subband").
struct Sigma {
    std::optional<double> value;
    std::optional<std::string_view> source;
    Sigma() = default;
    Sigma(std::nullopt_t) {}                        // NOLINT: implicit
    Sigma(double v) : value(v) {}                   // NOLINT: implicit
    Sigma(std::optional<double> v) : value(v) {}    // NOLINT: implicit
    Sigma(const char* name) : source(name) {}       // NOLINT: implicit
    Sigma(std::string_view name) : source(name) {}  // NOLINT: implicit
};

// The results of a denoiser: y in x's shape, the thresholded coefficients (ortho_denoise's 1 x n
// row, stationary_denoise's table) and the threshold of level j at thresholds.values[j].
struct Denoised {
    Matrix y;
    Matrix coefficients;
    Matrix thresholds;
};

namespace detail {
// An option's input: its text, its value, or an empty array when left out.
inline host::plan::Input option(std::optional<std::string_view> text)
{
    namespace hp = host::plan;
    return text ? hp::Input::named(std::string(*text)) : hp::Input::array(nullptr, 0, 0);
}
inline host::plan::Input option(const Sigma& sigma)
{
    namespace hp = host::plan;
    if (sigma.source) return hp::Input::named(std::string(*sigma.source));
    return sigma.value ? hp::Input::scalar(*sigma.value) : hp::Input::array(nullptr, 0, 0);
}

inline Denoised denoise(host::plan::Maker make, const ArrayView& x, double L,
                        std::span<const double> h, std::optional<std::string_view> rule,
                        std::optional<std::string_view> kind, const Sigma& sigma,
                        std::size_t pages = 1, std::optional<std::string_view> mode = std::nullopt)
{
    namespace hp = host::plan;
    std::vector<hp::Input> in = {host::checked::input(x),
                                 hp::Input::scalar(L),
                                 host::checked::input(h),
                                 option(rule),
                                 option(kind),
                                 option(sigma)};
    in[0].pages = pages;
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

// rule "universal", "sure" or "bayes" (default "sure" for ortho_denoise, "universal" for
// stationary_denoise); kind "hard", "soft" or "garrote" (default hard with the universal rule,
// garrote with SURE, soft with BayesShrink); sigma >= 0, or estimated as Sigma says.
inline Denoised ortho_denoise(const ArrayView& x, double L, std::span<const double> h,
                              std::optional<std::string_view> rule = std::nullopt,
                              std::optional<std::string_view> kind = std::nullopt,
                              const Sigma& sigma = {})
{
    return detail::denoise(plan_ortho_denoise, x, L, h, rule, kind, sigma);
}
inline Denoised stationary_denoise(const ArrayView& x, double L, std::span<const double> h,
                                   std::optional<std::string_view> rule = std::nullopt,
                                   std::optional<std::string_view> kind = std::nullopt,
                                   const Sigma& sigma = {})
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
                                       const Sigma& sigma = {})
{
    return detail::denoise(plan_ortho_denoise, x, L, h, rule, kind, sigma, 1, mode);
}
inline Denoised stationary_denoise_extended(const ArrayView& x, double L, std::span<const double> h,
                                            std::string_view mode,
                                            std::optional<std::string_view> rule = std::nullopt,
                                            std::optional<std::string_view> kind = std::nullopt,
                                            const Sigma& sigma = {})
{
    return detail::denoise(plan_stationary_denoise, x, L, h, rule, kind, sigma, 1, mode);
}

// The image denoisers: x a rows x cols image, or `pages` of them side by side (rows x cols *
// pages, a colour image's channels), each denoised on its own. Default rule "bayes", kind soft
// with BayesShrink and SURE, hard with the universal rule; planar_stationary_denoise takes
// "wiener" too (the pilot's kind, soft by default) and has it by default. coefficients:
// planar_denoise's coefficients or planar_stationary_denoise's table, per page side by side;
// thresholds: 3 x J per page.
inline Denoised planar_denoise(const ArrayView& x, double L, std::span<const double> h,
                               std::optional<std::string_view> rule = std::nullopt,
                               std::optional<std::string_view> kind = std::nullopt,
                               const Sigma& sigma = {}, std::size_t pages = 1)
{
    return detail::denoise(plan_planar_denoise, x, L, h, rule, kind, sigma, pages);
}
inline Denoised planar_stationary_denoise(const ArrayView& x, double L, std::span<const double> h,
                                          std::optional<std::string_view> rule = std::nullopt,
                                          std::optional<std::string_view> kind = std::nullopt,
                                          const Sigma& sigma = {}, std::size_t pages = 1)
{
    return detail::denoise(plan_planar_stationary_denoise, x, L, h, rule, kind, sigma, pages);
}

// The options of denoise, each left out for its default (see plan_denoise); a filter by name
// (wavelet) or by its taps.
struct DenoiseOptions {
    std::optional<std::string_view> method, rule, kind;
    Sigma sigma;
    std::optional<double> level;
    std::optional<std::string_view> wavelet;
    std::span<const double> taps;
};

// denoise: a row or column is a signal, anything else an image (`pages` side by side).
inline Matrix denoise(const ArrayView& x, const DenoiseOptions& o = {}, std::size_t pages = 1)
{
    namespace hp = host::plan;
    std::vector<hp::Input> in = {host::checked::input(x)};
    in[0].pages = pages;
    const auto pair = [&](const char* name, hp::Input value) {
        in.push_back(hp::Input::named(name));
        in.push_back(std::move(value));
    };
    if (o.method) pair("method", detail::option(o.method));
    if (o.rule) pair("rule", detail::option(o.rule));
    if (o.kind) pair("kind", detail::option(o.kind));
    if (o.sigma.value || o.sigma.source) pair("sigma", detail::option(o.sigma));
    if (o.level) pair("level", hp::Input::scalar(*o.level));
    if (o.wavelet) pair("wavelet", detail::option(o.wavelet));
    if (!o.taps.empty()) pair("wavelet", host::checked::input(o.taps));
    return host::checked::evaluate(plan_denoise({in, 1}));
}

}  // namespace shrinkage::checked
