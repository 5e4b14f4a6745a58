// The plans of the shrinkage plug-ins (host/plan.h): hard_threshold, soft_threshold,
// garrote_threshold, noise_sigma, universal_threshold, sure_threshold, ortho_denoise and
// stationary_denoise. Every host calls these. Unlike the transforms they take integer and single
// arrays (Input::Kind::converted) as the doubles they hold, and answer each refusal in the words
// of its function: "<name>: <what it requires>" under multiscale:<name>:<reason>.
#pragma once

#include <charconv>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "extension/plans.h"
#include "host/plan.h"
#include "shrinkage/denoisers.h"
#include "shrinkage/shrink.h"

namespace shrinkage {

namespace plans {

namespace hp = host::plan;

// The input count within least .. most, then at most `outputs` results. The count message tells
// the count given and the call forms.
inline void require_counts(const hp::Call& call, const hp::Plugin& p, std::size_t least,
                           std::size_t most, int outputs, const std::string& forms)
{
    const std::size_t given = call.inputs.size();
    if (given < least || given > most)
        hp::reject(p, host::message::shrinkage_inputs,
                   " (" + std::to_string(given) + "); the call is " + forms);
    if (call.outputs > outputs) hp::reject(p, host::message::shrinkage_outputs);
}

// A one-row text equal to word.
inline bool is_word(const hp::Input& a, const char* word)
{
    return a.kind == hp::Input::Kind::text && a.rows == 1 && a.text == word;
}

inline bool is_vector(const hp::Input& a) { return a.rows == 1 || a.cols == 1; }

inline bool all_at_least_zero(const hp::Input& a)
{
    for (std::size_t i = 0; i < a.count(); ++i)
        if (!(a.values[i] >= 0)) return false;
    return true;
}

inline bool is_power_of_two(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

using Threshold = void (*)(const double*, std::size_t, const double*, std::size_t, double*);

// (x, t): x any real numeric array, t >= 0 one value or an array of x's shape; y has x's shape.
inline hp::Plan plan_threshold(const hp::Call& call, const hp::Plugin& p, Threshold rule)
{
    require_counts(call, p, 2, 2, 1, std::string("y = ") + p.name + " (x, t)");
    const hp::Input& x = call.inputs[0];
    const hp::Input& t = call.inputs[1];
    if (!(x.numeric() && t.numeric())) hp::reject(p, host::message::threshold_type);
    const bool shaped = t.count() == 1 || (t.rows == x.rows && t.cols == x.cols);
    if (!(x.real_numeric() && t.real_numeric() && t.count() != 0 && shaped && all_at_least_zero(t)))
        hp::reject(p, host::message::threshold_value);
    const double* xv = x.values;
    const double* tv = t.values;
    const std::size_t n = x.count();
    const std::size_t t_count = t.count() == 1 ? 1 : n;
    hp::Plan plan{p, x.rows, x.cols, false, [=](double* y) { rule(xv, n, tv, t_count, y); }};
    plan.dimensions_of = 0;
    return plan;
}

// The level's text in the warning, as Octave's %d prints a double: the integer, "Inf", or the
// shortest form of a value beyond 2^63.
inline std::string level_text(double L)
{
    if (std::isinf(L)) return "Inf";
    if (L < 9.2e18) return std::to_string(static_cast<long long>(L));
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, L).ptr;
    return std::string(text, end);
}

// A denoiser's defaults, those that measured best with it: its rule, and the kind of each rule.
// wiener, where the denoiser takes that rule, with its pilot's kind.
struct Defaults {
    Rule rule;
    Shrink universal, sure, bayes;
    bool takes_wiener = false;
    Shrink wiener = Shrink::soft;
};

// The options of every denoiser, read in one place: rule, kind and sigma, each left out or empty
// for its default. sigma is a value >= 0 or the estimate's source: "finest" (the default),
// "level" or "subband".
inline bool missing(const std::vector<const hp::Input*>& options, std::size_t k)
{
    return k >= options.size() || options[k]->count() == 0;
}

inline Shrinkage shrinkage_options(const std::vector<const hp::Input*>& options,
                                   const hp::Plugin& p, const Defaults& defaults)
{
    Shrinkage s{defaults.rule, Shrink::hard, Noise::finest, std::nan("")};
    if (!missing(options, 0)) {
        if (is_word(*options[0], "universal"))
            s.rule = Rule::universal;
        else if (is_word(*options[0], "sure"))
            s.rule = Rule::sure;
        else if (is_word(*options[0], "bayes"))
            s.rule = Rule::bayes;
        else if (defaults.takes_wiener && is_word(*options[0], "wiener"))
            s.rule = Rule::wiener;
        else
            hp::reject(p, defaults.takes_wiener ? host::message::denoise_image_rule
                                                : host::message::denoise_rule);
    }
    s.kind = s.rule == Rule::universal ? defaults.universal
             : s.rule == Rule::sure    ? defaults.sure
             : s.rule == Rule::bayes   ? defaults.bayes
                                       : defaults.wiener;
    if (!missing(options, 1)) {
        const hp::Input& kind = *options[1];
        if (is_word(kind, "soft"))
            s.kind = Shrink::soft;
        else if (is_word(kind, "hard"))
            s.kind = Shrink::hard;
        else if (is_word(kind, "garrote"))
            s.kind = Shrink::garrote;
        else
            hp::reject(p, host::message::denoise_kind);
    }
    if (!missing(options, 2)) {
        const hp::Input& sigma = *options[2];
        if (sigma.kind == hp::Input::Kind::text) {
            if (is_word(sigma, "finest"))
                s.noise = Noise::finest;
            else if (is_word(sigma, "level"))
                s.noise = Noise::level;
            else if (is_word(sigma, "subband"))
                s.noise = Noise::subband;
            else
                hp::reject(p, host::message::denoise_noise);
            return s;
        }
        if (!sigma.numeric()) hp::reject(p, host::message::denoise_sigma_type);
        if (!(sigma.real_numeric() && sigma.count() == 1 && std::isfinite(sigma.values[0]) &&
              sigma.values[0] >= 0))
            hp::reject(p, host::message::denoise_sigma);
        s.sigma = sigma.values[0];
    }
    return s;
}

// The level L of a denoiser: an integer >= 0; L >= J warns that it leaves x unchanged and is read
// as J.
inline int denoise_level(const hp::Input& level, int J, hp::Plan& plan, bool image)
{
    const hp::Plugin& p = plan.plugin;
    if (!level.numeric()) hp::reject(p, host::message::denoise_level_type);
    const double L = level.count() == 1 && level.real_numeric() ? level.values[0] : -1.0;
    if (!(L == std::round(L) && L >= 0)) hp::reject(p, host::message::denoise_level);
    if (L < J) return static_cast<int>(L);
    const std::string name = p.name;
    plan.warnings.push_back({host::message_identifier(host::message::denoise_level, p.name),
                             name + ": L = " + level_text(L) +
                                 (image ? " >= J = " : " >= log2(n) = ") + std::to_string(J) +
                                 " leaves the " + (image ? "image" : "signal") + " unchanged"});
    return J;
}

inline void require_finite(const hp::Input& x, const hp::Plugin& p)
{
    for (std::size_t i = 0; i < x.count(); ++i)
        if (!std::isfinite(x.values[i])) hp::reject(p, host::message::denoise_finite);
}

// The arguments of a one-dimensional denoiser, checked in the order of their messages.
struct Denoise {
    const double* x;
    int n, J, L;
    const double* h;
    int m;
    Shrinkage s;
    // The mode option: the samples of x taken to the 2^J that n and J above count.
    extension::SignalExtension extension;
};

// The arguments (x, L, h, options...) of the one-dimensional denoisers, which read the signal
// here; `plan` has its plugin set and gets x's shape.
inline Denoise signal_arguments(const hp::Input& x, const hp::Input& level, const hp::Input& h,
                                const std::vector<const hp::Input*>& options, hp::Plan& plan,
                                const Defaults& defaults, const extension::ModeOption& mode = {})
{
    const hp::Plugin& p = plan.plugin;
    Denoise d{};
    if (!x.numeric()) hp::reject(p, host::message::denoise_signal_type);
    const std::size_t n = x.count();
    const bool vector = x.real_numeric() && is_vector(x) && x.pages == 1;
    if (mode.extend) {
        if (!vector || n < 2 || n > (1u << 30))
            hp::reject(p, host::message::denoise_extended_length, host::rules::got(x.rows, x.cols));
    } else if (!vector || n < 2 || !is_power_of_two(n) || n > (1u << 30)) {
        hp::reject(p, host::message::denoise_length, host::rules::got(x.rows, x.cols));
    }
    require_finite(x, p);
    d.x = x.values;
    d.extension = extension::signal_extension(n, mode);
    d.n = static_cast<int>(d.extension.N);
    while ((std::size_t{1} << d.J) < d.extension.N) ++d.J;
    plan.rows = x.rows;
    plan.cols = x.cols;
    d.L = denoise_level(level, d.J, plan, false);
    if (!(h.real_numeric() && is_vector(h) && h.count() != 0 && h.count() <= (1u << 30)))
        hp::reject(p, host::message::denoise_filter);
    d.h = h.values;
    d.m = static_cast<int>(h.count());
    d.s = shrinkage_options(options, p, defaults);
    return d;
}

// The defaults of the one-dimensional denoisers: the least mean rms error over the four classic
// signals (n = 2048, signal-to-noise ratio 7, 20 noise draws, daub8, L = 5), where two came
// within 1% the faster. Hard shrinkage with the universal threshold, garrote with SURE, soft with
// BayesShrink; SURE for ortho_denoise, the universal threshold for stationary_denoise.
inline constexpr Defaults kOrthoDefaults{Rule::sure, Shrink::hard, Shrink::garrote, Shrink::soft};
inline constexpr Defaults kStationaryDefaults{Rule::universal, Shrink::hard, Shrink::garrote,
                                              Shrink::soft};

// The options after a denoiser's (x, L, h), its counts checked first; a ("mode", name) pair may
// end them.
inline std::vector<const hp::Input*> denoiser_options(const hp::Call& call, const hp::Plugin& p,
                                                      extension::ModeOption& mode)
{
    const std::string name = p.name;
    const std::size_t end = extension::mode_option(call.inputs, 3, p, mode);
    require_counts(call, p, 3, end == call.inputs.size() ? 6 : 8, 3,
                   "y = " + name + " (x, L, h) or y = " + name + " (x, L, h, rule, kind, sigma)");
    std::vector<const hp::Input*> options;
    for (std::size_t k = 3; k < end; ++k) options.push_back(&call.inputs[k]);
    return options;
}

inline Denoise denoise_arguments(const hp::Call& call, hp::Plan& plan, const Defaults& defaults)
{
    extension::ModeOption mode;
    const std::vector<const hp::Input*> options = denoiser_options(call, plan.plugin, mode);
    const auto& in = call.inputs;
    return signal_arguments(in[0], in[1], in[2], options, plan, defaults, mode);
}

// A result of rows x cols that the run fills.
inline std::shared_ptr<hp::Matrix> later(std::size_t rows, std::size_t cols)
{
    auto m = std::make_shared<hp::Matrix>();
    m->rows = rows;
    m->cols = cols;
    return m;
}

// The runs of the one-dimensional denoisers, into plan (its plugin and shape set).
inline hp::Plan ortho_plan(const Denoise& d, hp::Plan& plan)
{
    const auto wc = later(1, d.n);
    const auto t = later(1, d.J);
    plan.run = [=](double* y) {
        wc->values.assign(d.n, 0.0);
        t->values.assign(d.J, 0.0);
        d.extension.around(d.x, y, [&](const double* x, double* out) {
            ortho_denoise(x, d.n, d.L, d.h, d.m, d.s, out, wc->values.data(), t->values.data());
        });
    };
    plan.more = {wc, t};
    return plan;
}
inline hp::Plan stationary_plan(const Denoise& d, hp::Plan& plan)
{
    const auto table = later(d.n, static_cast<std::size_t>(d.J - d.L) + 1);
    const auto t = later(1, d.J);
    plan.run = [=](double* y) {
        table->values.assign(table->rows * table->cols, 0.0);
        t->values.assign(d.J, 0.0);
        d.extension.around(d.x, y, [&](const double* x, double* out) {
            stationary_denoise(x, d.n, d.L, d.h, d.m, d.s, out, table->values.data(),
                               t->values.data());
        });
    };
    plan.more = {table, t};
    return plan;
}

}  // namespace plans

// hard_threshold(x, t), soft_threshold(x, t), garrote_threshold(x, t): x any real array, t >= 0
// one value or an array of x's shape; the result has x's shape.
inline host::plan::Plan plan_hard_threshold(const host::plan::Call& call)
{
    return plans::plan_threshold(call, "hard_threshold", hard_threshold);
}
inline host::plan::Plan plan_soft_threshold(const host::plan::Call& call)
{
    return plans::plan_threshold(call, "soft_threshold", soft_threshold);
}
inline host::plan::Plan plan_garrote_threshold(const host::plan::Call& call)
{
    return plans::plan_threshold(call, "garrote_threshold", garrote_threshold);
}

// noise_sigma(wc): the noise level of every signal of a coefficient row, column or matrix (one
// signal per column) of n = 2^J >= 2 values, from its finest details n/2 .. n-1: a row of one
// value per signal. noise_sigma(d, "values"): one value, from all of d.
inline host::plan::Plan plan_noise_sigma(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "noise_sigma";
    plans::require_counts(call, p, 1, 2, 1,
                          "sigma = noise_sigma (wc) or sigma = noise_sigma (d, \"values\")");
    const hp::Input& wc = call.inputs[0];
    if (!wc.real_numeric() || wc.count() == 0) hp::reject(p, host::message::noise_type);
    const double* values = wc.values;
    if (call.inputs.size() == 2) {
        if (!plans::is_word(call.inputs[1], "values")) hp::reject(p, host::message::noise_option);
        const std::size_t count = wc.count();
        return {p, 1, 1, false, [=](double* sigma) {
                    const hp::Scratch work(count);
                    sigma[0] = noise_sigma(values, count, work.data());
                }};
    }
    const std::size_t n = wc.rows == 1 ? wc.cols : wc.rows;
    const std::size_t signals = wc.rows == 1 ? 1 : wc.cols;
    if (n < 2 || !plans::is_power_of_two(n))
        hp::reject(p, host::message::noise_length, host::rules::got(wc.rows, wc.cols));
    return {p, 1, signals, false, [=](double* sigma) {
                const hp::Scratch work(n / 2);
                for (std::size_t c = 0; c < signals; ++c)
                    sigma[c] = noise_sigma(values + c * n + n / 2, n / 2, work.data());
            }};
}

// universal_threshold(sigma, n): sigma >= 0 any array, n >= 1 one value; the result has sigma's
// shape.
inline host::plan::Plan plan_universal_threshold(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "universal_threshold";
    plans::require_counts(call, p, 2, 2, 1, "t = universal_threshold (sigma, n)");
    const hp::Input& sigma = call.inputs[0];
    const hp::Input& n = call.inputs[1];
    if (!(sigma.numeric() && n.numeric())) hp::reject(p, host::message::universal_type);
    if (!(sigma.real_numeric() && plans::all_at_least_zero(sigma)) ||
        !(n.count() == 1 && n.real_numeric() && n.values[0] >= 1))
        hp::reject(p, host::message::universal_value);
    const double* s = sigma.values;
    const std::size_t count = sigma.count();
    const double length = n.values[0];
    hp::Plan plan{p, sigma.rows, sigma.cols, false, [=](double* t) {
                      for (std::size_t i = 0; i < count; ++i)
                          t[i] = universal_threshold(s[i], length);
                  }};
    plan.dimensions_of = 0;
    return plan;
}

// sure_threshold(d, sigma) and sure_threshold(d, sigma, "hybrid"): d nonempty real values, sigma
// > 0 one value; the threshold, and as the second result the risk, each 1 x 1.
inline host::plan::Plan plan_sure_threshold(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "sure_threshold";
    plans::require_counts(call, p, 2, 3, 2,
                          "t = sure_threshold (d, sigma) or t = sure_threshold (d, sigma, "
                          "\"hybrid\")");
    const hp::Input& d = call.inputs[0];
    const hp::Input& sigma = call.inputs[1];
    if (!(d.numeric() && sigma.numeric())) hp::reject(p, host::message::sure_type);
    if (!d.real_numeric() || d.count() == 0 ||
        !(sigma.count() == 1 && sigma.real_numeric() && sigma.values[0] > 0))
        hp::reject(p, host::message::sure_value);
    const bool hybrid = call.inputs.size() == 3;
    if (hybrid && !plans::is_word(call.inputs[2], "hybrid"))
        hp::reject(p, host::message::sure_option);
    const double* values = d.values;
    const std::size_t m = d.count();
    const double s = sigma.values[0];
    const auto risk = plans::later(1, 1);
    hp::Plan plan{p, 1, 1, false, [=](double* t) {
                      const hp::Scratch work(m);
                      const Sure sure = sure_threshold(values, m, s, hybrid, work.data());
                      t[0] = sure.threshold;
                      risk->values = {sure.risk};
                  }};
    plan.more = {risk};
    return plan;
}

// bayes_threshold(d, sigma): d nonempty real values, sigma >= 0 one value; the BayesShrink
// threshold, 1 x 1.
inline host::plan::Plan plan_bayes_threshold(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "bayes_threshold";
    plans::require_counts(call, p, 2, 2, 1, "t = bayes_threshold (d, sigma)");
    const hp::Input& d = call.inputs[0];
    const hp::Input& sigma = call.inputs[1];
    if (!(d.numeric() && sigma.numeric())) hp::reject(p, host::message::sure_type);
    if (!d.real_numeric() || d.count() == 0 ||
        !(sigma.count() == 1 && sigma.real_numeric() && sigma.values[0] >= 0 &&
          std::isfinite(sigma.values[0])))
        hp::reject(p, host::message::bayes_value);
    const double* values = d.values;
    const std::size_t m = d.count();
    const double s = sigma.values[0];
    return {p, 1, 1, false, [=](double* t) { t[0] = bayes_threshold(values, m, s); }};
}

// ortho_denoise(x, L, h [, rule, kind, sigma] [, "mode", mode]): x a row or column of n = 2^J
// finite samples, L an integer >= 0 (L >= J warns and is read as J), h a nonempty real filter,
// rule "universal", "sure" or "bayes", kind "hard", "soft" or "garrote", sigma a finite value
// >= 0 or "finest", "level" or "subband" (an empty option takes its default); with a mode of
// extension/extend.h, x is any n >= 2 samples, extended to the next 2^J, denoised, and cropped
// back. Results: y in x's shape, the thresholded coefficients (1 x 2^J), the thresholds (1 x J).
inline host::plan::Plan plan_ortho_denoise(const host::plan::Call& call)
{
    namespace hp = host::plan;
    hp::Plan plan;
    plan.plugin = "ortho_denoise";
    return plans::ortho_plan(plans::denoise_arguments(call, plan, plans::kOrthoDefaults), plan);
}

// stationary_denoise(x, L, h [, rule, kind, sigma] [, "mode", mode]): the arguments of
// ortho_denoise. Results: y in x's shape, the thresholded table (2^J x (J - L + 1)), the
// thresholds (1 x J).
inline host::plan::Plan plan_stationary_denoise(const host::plan::Call& call)
{
    namespace hp = host::plan;
    hp::Plan plan;
    plan.plugin = "stationary_denoise";
    return plans::stationary_plan(plans::denoise_arguments(call, plan, plans::kStationaryDefaults),
                                  plan);
}

}  // namespace shrinkage
