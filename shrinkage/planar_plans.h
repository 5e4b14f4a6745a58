// The plans of the image denoisers and of denoise (host/plan.h): planar_denoise,
// planar_stationary_denoise, and denoise, which picks one of the four denoisers from its input's
// shape. They read their inputs and options as the one-dimensional denoisers do
// (shrinkage/plans.h); an image of several pages (an m x n x 3 colour image) is denoised page by
// page.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "filters/filter_bank.h"
#include "shrinkage/plans.h"

namespace shrinkage {

namespace plans {

// The defaults of the image denoisers: the least mean rms error over ten grey images at noise
// levels 0.05, 0.1 and 0.2 of their range (symmlet8, four stages), where two came within 1% the
// faster: BayesShrink, soft, for planar_denoise. Hard shrinkage with the universal threshold,
// soft with SURE and BayesShrink. The translation-invariant denoiser takes the Wiener rule too and
// has it by default, with a soft pilot: with haar and five stages, 0.88 of scikit-image's best on
// average over those images (BayesShrink, soft: 1.03), 1.03 at the worst (1.70).
inline constexpr Defaults kPlanarDefaults{Rule::bayes, Shrink::hard, Shrink::soft, Shrink::soft};
inline constexpr Defaults kPlanarStationaryDefaults{Rule::wiener, Shrink::hard, Shrink::soft,
                                                    Shrink::soft, true,         Shrink::soft};

// The arguments of an image denoiser.
struct ImageDenoise {
    const double* x;
    int rows, cols, pages, J, L;
    const double* h;
    int m;
    Shrinkage s;
    // The mode option: each page's pixels taken to the rows x cols above.
    extension::ImageExtension extension;
    // x stored row by row (hp::Input::across).
    bool across = false;
};

// The pixels of an image denoiser's x column by column: x itself, or, when it is stored row by row,
// its copy in `straight` (scratch of x's size, or none).
inline const double* columns_of(const ImageDenoise& d, const hp::Scratch& straight)
{
    if (!d.across) return d.x;
    from_rows(d.x, d.extension.rows, d.extension.cols, straight.data());
    return straight.data();
}

// The arguments (x, L, h, options...) of the image denoisers, which read the image here: x real
// and finite, rows x cols pixels (both powers of two, J = log2 of the shorter side >= 1; square
// when `square`) on each of its pages; with a mode of extension/extend.h, any rows, cols >= 2,
// each page extended to the next powers of two (square: both to the longer side's). `plan` has
// its plugin set and gets x's shape.
inline ImageDenoise image_arguments(const hp::Input& x, const hp::Input& level, const hp::Input& h,
                                    const std::vector<const hp::Input*>& options, hp::Plan& plan,
                                    const Defaults& defaults, bool square,
                                    const extension::ModeOption& mode = {})
{
    const hp::Plugin& p = plan.plugin;
    ImageDenoise d{};
    if (!x.numeric()) hp::reject(p, host::message::image_type);
    const std::size_t pages = x.pages == 0 ? 1 : x.pages;
    const std::size_t rows = x.rows, cols = x.cols / pages;
    const bool sides = rows >= 2 && cols >= 2 && rows <= (1u << 30) && cols <= (1u << 30) &&
                       x.count() <= (1u << 31);
    const bool dyadic = sides && is_power_of_two(rows) && is_power_of_two(cols);
    if (!(x.real_numeric() && (mode.extend ? sides : dyadic)))
        hp::reject(p, host::message::image_sides, host::rules::got(rows, cols));
    d.extension = extension::image_extension(rows, cols, mode, square);
    if (square && d.extension.R != d.extension.C)
        hp::reject(p, host::message::image_square, host::rules::got(rows, cols));
    hp::require(p, host::rules::derived_size(d.extension.R * d.extension.C, 1,
                                             host::message::image_sides, rows, cols));
    d.x = x.values;
    d.across = x.across && pages == 1;
    d.rows = static_cast<int>(d.extension.R);
    d.cols = static_cast<int>(d.extension.C);
    d.pages = static_cast<int>(pages);
    while ((std::size_t{1} << d.J) < static_cast<std::size_t>(std::min(d.rows, d.cols))) ++d.J;
    plan.rows = x.rows;
    plan.cols = x.cols;
    plan.dimensions_of = 0;
    d.L = denoise_level(level, d.J, plan, true);
    // The translation-invariant table of a page, n x n (3 (J - L) + 1), must fit the int lengths
    // of planar_stationary_decompose.
    if (square) {
        const std::size_t planes = 3 * static_cast<std::size_t>(d.J - d.L) + 1;
        hp::require(p,
                    host::rules::derived_size(d.extension.R * planes, d.rows,
                                              host::message::planar_stationary_size, rows, cols));
    }
    if (!(h.real_numeric() && is_vector(h) && h.count() != 0 && h.count() <= (1u << 30)))
        hp::reject(p, host::message::denoise_filter);
    d.h = h.values;
    d.m = static_cast<int>(h.count());
    d.s = shrinkage_options(options, p, defaults);
    require_finite(x, p);  // last: the size checks before it need not read the pixels
    return d;
}

inline ImageDenoise image_denoise_arguments(const hp::Call& call, hp::Plan& plan,
                                            const Defaults& defaults, bool square)
{
    extension::ModeOption mode;
    const std::vector<const hp::Input*> options = denoiser_options(call, plan.plugin, mode);
    const auto& in = call.inputs;
    return image_arguments(in[0], in[1], in[2], options, plan, defaults, square, mode);
}

// The runs of the image denoisers, page by page, into plan (its plugin and shape set). Results:
// y in x's shape, then, with `keep`, the coefficients (planar_denoise: rows x cols per page) or
// the tables (planar_stationary_denoise: n x n (3D + 1) per page) side by side, and the
// thresholds, 3 x J per page side by side. Without, they go to scratch.
inline hp::Plan planar_plan(const ImageDenoise& d, hp::Plan& plan, bool keep)
{
    const std::size_t image = static_cast<std::size_t>(d.rows) * d.cols;
    const std::size_t given = d.extension.rows * d.extension.cols;  // a page of x and of y
    const auto wc = later(d.rows, keep ? static_cast<std::size_t>(d.cols) * d.pages : 0);
    const auto t = later(3, static_cast<std::size_t>(d.J) * d.pages);
    plan.run = [=](double* y) {
        if (keep) wc->values.assign(image * d.pages, 0.0);
        t->values.assign(3 * static_cast<std::size_t>(d.J) * d.pages, 0.0);
        const hp::Scratch scratch(keep ? 0 : image);
        // Rows the analysis reads itself unless the image is extended first.
        const bool across = d.across && image == given;
        const hp::Scratch straight(d.across && !across ? given : 0);
        const double* in = across ? d.x : columns_of(d, straight);
        for (int k = 0; k < d.pages; ++k)
            d.extension.around(in + k * given, y + k * given, [&](const double* x, double* out) {
                planar_denoise(x, d.rows, d.cols, d.L, d.h, d.m, d.s, out,
                               keep ? wc->values.data() + k * image : scratch.data(),
                               t->values.data() + 3 * k * d.J, keep, across);
            });
    };
    if (keep) plan.more = {wc, t};
    return plan;
}
inline hp::Plan planar_stationary_plan(const ImageDenoise& d, hp::Plan& plan, bool keep)
{
    const std::size_t given = d.extension.rows * d.extension.cols;  // a page of x and of y
    const std::size_t size = planar_stationary_table_size(d.rows, d.L);
    const auto table = later(d.rows, keep ? size / d.rows * d.pages : 0);
    const auto t = later(3, static_cast<std::size_t>(d.J) * d.pages);
    plan.run = [=](double* y) {
        if (keep) table->values.assign(size * d.pages, 0.0);
        t->values.assign(3 * static_cast<std::size_t>(d.J) * d.pages, 0.0);
        const hp::Scratch scratch(keep ? 0 : size);
        const hp::Scratch straight(d.across ? given : 0);
        const double* in = columns_of(d, straight);
        for (int k = 0; k < d.pages; ++k)
            d.extension.around(in + k * given, y + k * given, [&](const double* x, double* out) {
                planar_stationary_denoise(x, d.rows, d.L, d.h, d.m, d.s, out,
                                          keep ? table->values.data() + k * size : scratch.data(),
                                          t->values.data() + 3 * k * d.J);
            });
    };
    if (keep) plan.more = {table, t};
    return plan;
}

// The defaults of denoise, measured as the denoisers' (translation-invariant, the better method
// throughout): the filter and the depth, J - L stages, for signals and for images.
inline constexpr const char* kSignalWavelet = "symmlet8";
inline constexpr int kSignalStages = 7;  // L = 4 at n = 2048
inline constexpr const char* kImageWavelet = "haar";
inline constexpr int kImageStages = 5;

}  // namespace plans

// planar_denoise(x, L, h [, rule, kind, sigma] [, "mode", mode]): x an image of 2^a x 2^b pixels
// (a, b >= 1; an N-d array is denoised page by page), finite, of any real class; with a mode, any
// size of at least 2 x 2, extended, denoised and cropped back; L, h and the options as
// ortho_denoise's, with "bayes" the default rule. The thresholds go subband by subband: the
// universal one with N the pixels of a page.
inline host::plan::Plan plan_planar_denoise(const host::plan::Call& call)
{
    namespace hp = host::plan;
    hp::Plan plan;
    plan.plugin = "planar_denoise";
    return plans::planar_plan(
        plans::image_denoise_arguments(call, plan, plans::kPlanarDefaults, false), plan, true);
}

// planar_stationary_denoise(x, L, h [, rule, kind, sigma] [, "mode", mode]): x a square image of
// 2^J x 2^J pixels (with a mode, any size: both sides extended to the longer one's 2^J), otherwise
// as planar_denoise, with one more rule, "wiener", the default (kind: its pilot's, soft by
// default); the table is planar_stationary_decompose's.
inline host::plan::Plan plan_planar_stationary_denoise(const host::plan::Call& call)
{
    namespace hp = host::plan;
    hp::Plan plan;
    plan.plugin = "planar_stationary_denoise";
    return plans::planar_stationary_plan(
        plans::image_denoise_arguments(call, plan, plans::kPlanarStationaryDefaults, true), plan,
        true);
}

// denoise(x, name, value, ...): a vector is a signal, anything else an image (an N-d array page
// by page). Options by name, each once at most, an empty value for its default: "method"
// ("stationary", the default, or "ortho"), "rule", "kind" and "sigma" as the denoisers take them
// (each method's defaults), "level" (L; max(J - 7, 0) for a signal, max(J - 5, 0) for an image,
// J of the shorter side), "wavelet" (an orthonormal filter's name or taps; "symmlet8" for a
// signal, "haar" for an image), "mode" (as the denoisers' pair: any length or size, extended and
// cropped back). One result, y in x's shape.
inline host::plan::Plan plan_denoise(const host::plan::Call& call)
{
    namespace hp = host::plan;
    hp::Plan plan;
    plan.plugin = "denoise";
    const hp::Plugin& p = plan.plugin;
    const auto& in = call.inputs;
    plans::require_counts(call, p, 1, std::numeric_limits<std::size_t>::max(), 1,
                          "y = denoise (x, name, value, ...)");
    if (in.size() % 2 == 0) hp::reject(p, host::message::denoise_pairs);
    const char* names[] = {"method", "rule", "kind", "sigma", "level", "wavelet", "mode"};
    const hp::Input* value[7] = {};
    for (std::size_t k = 1; k < in.size(); k += 2) {
        int found = -1;
        for (int i = 0; i < 7; ++i)
            if (plans::is_word(in[k], names[i])) found = i;
        if (found < 0 || value[found] != nullptr) hp::reject(p, host::message::denoise_pairs);
        value[found] = &in[k + 1];
    }
    const auto given = [&](int i) { return value[i] != nullptr && value[i]->count() != 0; };
    bool stationary = true;
    if (given(0)) {
        if (plans::is_word(*value[0], "ortho"))
            stationary = false;
        else if (!plans::is_word(*value[0], "stationary"))
            hp::reject(p, host::message::denoise_method);
    }
    extension::ModeOption mode;
    if (given(6)) extension::read_mode(*value[6], p, mode);
    const hp::Input& x = in[0];
    const bool signal = plans::is_vector(x) && x.pages <= 1;
    std::vector<const hp::Input*> options = {value[1], value[2], value[3]};
    const hp::Input none = hp::Input::array(nullptr, 0, 0);
    for (const hp::Input*& o : options)
        if (o == nullptr) o = &none;

    hp::Input h = hp::Input::array(nullptr, 0, 0);
    std::span<const double> taps;
    if (!given(5) || value[5]->kind == hp::Input::Kind::text) {
        try {
            taps = filters::orthonormal_filter(given(5) ? value[5]->text
                                               : signal ? plans::kSignalWavelet
                                                        : plans::kImageWavelet);
        } catch (const std::invalid_argument&) {
            hp::reject(p, host::message::denoise_wavelet);
        }
        h = hp::Input::array(taps.data(), taps.size(), 1);
    } else if (value[5]->real_numeric() && plans::is_vector(*value[5])) {
        h = *value[5];
    } else {
        hp::reject(p, host::message::denoise_wavelet);
    }

    // The depth: the shorter side's J less the default stages, found before the image's own checks
    // (which refuse what has no J) so the level reads as given.
    double level = 0;
    hp::Input L = hp::Input::scalar(level);
    if (given(4)) {
        L = *value[4];
    } else {
        std::size_t side =
            signal ? x.count() : std::min(x.rows, x.cols / std::max<std::size_t>(x.pages, 1));
        int J = 0;
        while ((std::size_t{1} << J) < side && J < 62) ++J;
        level = std::max(J - (signal ? plans::kSignalStages : plans::kImageStages), 0);
    }
    if (signal) {
        const plans::Denoise d = plans::signal_arguments(
            x, L, h, options, plan, stationary ? plans::kStationaryDefaults : plans::kOrthoDefaults,
            mode);
        hp::Plan made = stationary ? plans::stationary_plan(d, plan) : plans::ortho_plan(d, plan);
        made.more.clear();  // the run keeps what it writes
        return made;
    }
    const plans::ImageDenoise d = plans::image_arguments(
        x, L, h, options, plan,
        stationary ? plans::kPlanarStationaryDefaults : plans::kPlanarDefaults, stationary, mode);
    return stationary ? plans::planar_stationary_plan(d, plan, false)
                      : plans::planar_plan(d, plan, false);
}

}  // namespace shrinkage
