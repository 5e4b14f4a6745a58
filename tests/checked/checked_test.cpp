// The checked C++ layer against the plug-ins through our host: for every plug-in, a table of
// calls that must give the same bits, and of calls that must fail with the same message.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "average_pyramid/checked.h"
#include "basis_search/checked.h"
#include "biorthogonal/checked.h"
#include "cosine_packets/checked.h"
#include "extension/checked.h"
#include "host/inprocess_host.h"
#include "median_pyramid/checked.h"
#include "orthogonal/checked.h"
#include "packets/checked.h"
#include "shrinkage/checked.h"
#include "stationary/checked.h"
#include "tests/support/plugin_list.h"
#include "tests/support/rejections.h"
#include "tests/support/testing.h"
#include "trigonometric/checked.h"

namespace {

using host::Array;
using host::checked::ArrayView;
using host::checked::Matrix;
using testing_support::moved;

// An array of more than two dimensions comes with its pages (a rectangle's planar table).
ArrayView view(const Array& a)
{
    // The product of the dimensions from the third on: a 32x8x4 array gives 4, and a matrix has
    // only two dimensions, so the loop does not run and pages stays 1. The bit comparison below
    // also uses this to get the page count of the plug-in's result.
    std::size_t pages = 1;
    const std::vector<std::size_t> dims = a.dimensions();
    for (std::size_t k = 2; k < dims.size(); ++k) pages *= dims[k];
    // The view holds a span over the array's own values and owns nothing, so the Array must
    // outlive every use of it.
    return {{a.data(), a.rows() * a.cols()}, a.rows(), a.cols(), pages};
}
// Reads every element whatever the orientation, so filters given as rows and as columns reach the
// checked layer alike. A 0x0 input becomes an empty span, which is how the tables pass a call with
// no filter. The span points into the array and must not outlive it.
std::span<const double> taps(const Array& a) { return {a.data(), a.rows() * a.cols()}; }
// Reads the first element without looking at the size, so the input must hold at least one value.
// Callers that accept an empty input test for it first, as sigma_of does.
double scalar(const Array& a) { return a.data()[0]; }
// Copies a character array into a string. An input that mxGetString cannot read as text becomes
// the literal "(no text)" instead of stopping the test.
std::string text(const Array& a)
{
    // One char more than the element count leaves room for the terminating null; with a shorter
    // buffer mxGetString would cut the text and return nonzero.
    std::vector<char> buf(a.rows() * a.cols() + 1);
    return mxGetString(a, buf.data(), buf.size()) == 0 ? std::string(buf.data())
                                                       : std::string("(no text)");
}

using Checked = std::function<Matrix(const std::vector<Array>&)>;
using A = const std::vector<Array>&;

// The thresholding rules take one threshold or an array of them.
template <Matrix (*by_array)(const ArrayView&, const ArrayView&),
          Matrix (*by_value)(const ArrayView&, double)>
Matrix shrink_form(A a)
{
    // The element count makes the choice, not the type of the input: s(0.5) has one element and
    // goes to the double overload, while a row of six thresholds goes to the array overload. A row
    // of two against four values also takes the array path, so the refusal of that shape comes
    // from the checked function itself.
    return a[1].rows() * a[1].cols() == 1 ? by_value(view(a[0]), scalar(a[1]))
                                          : by_array(view(a[0]), view(a[1]));
}

// A denoiser's options: texts, then a number or a text, each left out when the input is empty.
using Denoiser = shrinkage::checked::Denoised (*)(const ArrayView&, double, std::span<const double>,
                                                  std::optional<std::string_view>,
                                                  std::optional<std::string_view>,
                                                  const shrinkage::checked::Sigma&);
using ImageDenoiser = shrinkage::checked::Denoised (*)(
    const ArrayView&, double, std::span<const double>, std::optional<std::string_view>,
    std::optional<std::string_view>, const shrinkage::checked::Sigma&, std::size_t);
// Gives the text at position k, or nothing when the input is absent, empty or not characters. The
// result owns its characters, so callers can keep it in a local and pass views of it on.
std::optional<std::string> option_text(A a, std::size_t k)
{
    // The size test has to stay first: short calls such as the three-input ortho_denoise have no
    // a[3], and the later tests would index past the end of the vector.
    if (a.size() > k && a[k].rows() * a[k].cols() != 0 && mxIsChar(a[k])) return text(a[k]);
    return std::nullopt;
}
// Builds the sigma option from the sixth input. A text wins, then a nonempty number, and otherwise
// the value-initialised Sigma stands for an option that was not given.
shrinkage::checked::Sigma sigma_of(A a, const std::optional<std::string>& word)
{
    // The view points into the caller's string, so word is taken by reference and has to live
    // until the denoiser has returned. A copy local to this function would leave the view
    // dangling.
    if (word) return std::string_view(*word);
    // Only reached when the sixth input is not a text. The emptiness test keeps scalar from
    // reading the first element of a 0x0 array.
    if (a.size() > 5 && a[5].rows() * a[5].cols() != 0) return scalar(a[5]);
    return {};
}
// Adapts a plug-in's positional inputs to an image denoiser: the data, the level, the filter, then
// the rule, the kind and sigma, which may be left out.
Matrix image_denoise_form(ImageDenoiser denoise, A a)
{
    // Named locals, because the denoiser takes optional string_views: the strings behind them must
    // stay alive for the whole call.
    const std::optional<std::string> rule = option_text(a, 3), kind = option_text(a, 4),
                                     word = option_text(a, 5);
    // ImageDenoiser has one std::size_t parameter more than Denoiser, held at 1 here. Only the y
    // member is kept, as host::call returns a single array to compare with.
    return denoise(view(a[0]), scalar(a[1]), taps(a[2]), rule, kind, sigma_of(a, word), 1).y;
}
// Turns the name and value pairs that follow the data into a DenoiseOptions. For the inputs x,
// "sigma", "level", "wavelet", d4, "level", 2 the loop visits k = 1, 3 and 5, and sets sigma to
// the text "level", taps to the filter and the level to 2. An option that is not named keeps its
// default.
Matrix denoise_pairs_form(A a)
{
    shrinkage::checked::DenoiseOptions o;
    std::vector<std::string> texts;
    // The options keep string_views into these strings. If the vector grew it would move them, and
    // a short string may store its characters inside the object, so earlier views would dangle.
    // There is at most one push for each pair, so a.size() slots are more than enough and no
    // reallocation takes place.
    texts.reserve(a.size());
    // Position 0 holds the data, so names sit at odd positions with their values right after them.
    // The bound k + 1 < a.size() keeps a[k + 1] in range; a call with the data alone skips the
    // loop.
    for (std::size_t k = 1; k + 1 < a.size(); k += 2) {
        const std::string name = text(a[k]);
        const bool is_text = mxIsChar(a[k + 1]);
        // A numeric value pushes an empty string too, so that back() below always belongs to the
        // current pair and never to the one before.
        texts.push_back(is_text ? text(a[k + 1]) : "");
        const std::string_view value = texts.back();
        if (name == "method") o.method = value;
        if (name == "rule") o.rule = value;
        if (name == "kind") o.kind = value;
        // Sigma is either a word or a number. Naming Sigma in the first branch gives both branches
        // one type, to which the double of the second is converted.
        if (name == "sigma")
            o.sigma = is_text ? shrinkage::checked::Sigma(value) : scalar(a[k + 1]);
        if (name == "level") o.level = scalar(a[k + 1]);
        // The wavelet comes either as a name or as the filter itself, and each form has its own
        // field. A call sets one of them according to the type of the value, which leaves the
        // other at its default.
        if (name == "wavelet" && is_text) o.wavelet = value;
        if (name == "wavelet" && !is_text) o.taps = taps(a[k + 1]);
    }
    // The options still refer to texts and to the inputs here; both outlive this call, so the
    // views are valid while the denoiser reads them.
    return shrinkage::checked::denoise(view(a[0]), o);
}
// The counterpart of image_denoise_form for denoisers without the extra size argument. The inputs
// have the same positions, so a 0x0 array can hold the place of a rule or kind while sigma follows
// it.
Matrix denoise_form(Denoiser denoise, A a)
{
    const std::optional<std::string> rule = option_text(a, 3), kind = option_text(a, 4),
                                     word = option_text(a, 5);
    return denoise(view(a[0]), scalar(a[1]), taps(a[2]), rule, kind, sigma_of(a, word)).y;
}

// Each plug-in's checked form, called with the plug-in's inputs.
const std::map<std::string, Checked>& checked_forms()
{
    namespace o = orthogonal::checked;
    // Built on the first call and shared by the tests. The key is the plug-in's name, the same
    // string host::call receives, so one Case drives both sides. The lambdas index their inputs
    // without checking the count: a table row must carry each input its form reads.
    static const std::map<std::string, Checked> forms = {
        {"ortho_decompose",
         [](A a) { return o::ortho_decompose(view(a[0]), scalar(a[1]), taps(a[2])); }},
        {"ortho_reconstruct",
         [](A a) { return o::ortho_reconstruct(view(a[0]), scalar(a[1]), taps(a[2])); }},
        {"planar_decompose",
         [](A a) { return o::planar_decompose(view(a[0]), scalar(a[1]), taps(a[2])); }},
        {"planar_reconstruct",
         [](A a) { return o::planar_reconstruct(view(a[0]), scalar(a[1]), taps(a[2])); }},
        {"decimate_coarse", [](A a) { return o::decimate_coarse(view(a[0]), taps(a[1])); }},
        {"decimate_detail", [](A a) { return o::decimate_detail(view(a[0]), taps(a[1])); }},
        {"interpolate_coarse", [](A a) { return o::interpolate_coarse(view(a[0]), taps(a[1])); }},
        {"interpolate_detail", [](A a) { return o::interpolate_detail(view(a[0]), taps(a[1])); }},
        {"symmetric_decompose",
         [](A a) {
             // The two filters are the third and fourth inputs and must keep the plug-in's order.
             // They may differ in length, as the five and three taps of the accepted cases do.
             return biorthogonal::checked::symmetric_decompose(view(a[0]), scalar(a[1]), taps(a[2]),
                                                               taps(a[3]));
         }},
        {"symmetric_reconstruct",
         [](A a) {
             return biorthogonal::checked::symmetric_reconstruct(view(a[0]), scalar(a[1]),
                                                                 taps(a[2]), taps(a[3]));
         }},
        {"planar_symmetric_decompose",
         [](A a) {
             return biorthogonal::checked::planar_symmetric_decompose(view(a[0]), scalar(a[1]),
                                                                      taps(a[2]), taps(a[3]));
         }},
        {"planar_symmetric_reconstruct",
         [](A a) {
             return biorthogonal::checked::planar_symmetric_reconstruct(view(a[0]), scalar(a[1]),
                                                                        taps(a[2]), taps(a[3]));
         }},
        {"stationary_decompose",
         [](A a) {
             return stationary::checked::stationary_decompose(view(a[0]), scalar(a[1]), taps(a[2]));
         }},
        {"stationary_reconstruct",
         [](A a) { return stationary::checked::stationary_reconstruct(view(a[0]), taps(a[1])); }},
        {"planar_stationary_decompose",
         [](A a) {
             return stationary::checked::planar_stationary_decompose(view(a[0]), scalar(a[1]),
                                                                     taps(a[2]));
         }},
        {"planar_stationary_reconstruct",
         [](A a) {
             return stationary::checked::planar_stationary_reconstruct(view(a[0]), taps(a[1]));
         }},
        {"packet_decompose",
         [](A a) {
             return packets::checked::packet_decompose(view(a[0]), scalar(a[1]), taps(a[2]));
         }},
        {"packet_reconstruct",
         [](A a) { return packets::checked::packet_reconstruct(view(a[0]), taps(a[1])); }},
        {"planar_packet_decompose",
         [](A a) {
             return packets::checked::planar_packet_decompose(view(a[0]), scalar(a[1]), taps(a[2]));
         }},
        {"planar_packet_reconstruct",
         [](A a) { return packets::checked::planar_packet_reconstruct(view(a[0]), taps(a[1])); }},
        {"cospacket_decompose",
         [](A a) {
             // The table rows for this plug-in carry a third input, s(0), which goes to the
             // plug-in only: the checked form takes just the data and the level.
             return cosine_packets::checked::cospacket_decompose(view(a[0]), scalar(a[1]));
         }},
        {"cospacket_reconstruct",
         [](A a) { return cosine_packets::checked::cospacket_reconstruct(view(a[0])); }},
        {"cosine_type2", [](A a) { return trigonometric::checked::cosine_type2(view(a[0])); }},
        {"cosine_type3", [](A a) { return trigonometric::checked::cosine_type3(view(a[0])); }},
        {"sine_type2", [](A a) { return trigonometric::checked::sine_type2(view(a[0])); }},
        {"sine_type3", [](A a) { return trigonometric::checked::sine_type3(view(a[0])); }},
        {"cosine_type4", [](A a) { return trigonometric::checked::cosine_type4(view(a[0])); }},
        {"pyramid_decompose",
         [](A a) {
             return median_pyramid::checked::pyramid_decompose(view(a[0]), scalar(a[1]),
                                                               scalar(a[2]));
         }},
        {"pyramid_reconstruct",
         [](A a) {
             return median_pyramid::checked::pyramid_reconstruct(view(a[0]), scalar(a[1]),
                                                                 scalar(a[2]));
         }},
        {"nonlinear_triadic_predict",
         [](A a) {
             return median_pyramid::checked::nonlinear_triadic_predict(view(a[0]), scalar(a[1]));
         }},
        {"average_pyramid_decompose",
         [](A a) {
             return average_pyramid::checked::average_pyramid_decompose(view(a[0]), scalar(a[1]),
                                                                        scalar(a[2]));
         }},
        {"average_pyramid_reconstruct",
         [](A a) {
             return average_pyramid::checked::average_pyramid_reconstruct(view(a[0]), scalar(a[1]),
                                                                          scalar(a[2]));
         }},
        {"linear_triadic_predict",
         [](A a) {
             return average_pyramid::checked::linear_triadic_predict(view(a[0]), scalar(a[1]));
         }},
        {"best_basis",
         [](A a) {
             namespace b = basis_search::checked;
             // The cost parameter is passed on only when the call has one, so that a cost given
             // without it meets the checked layer's own handling, as "lp" does in the rejected
             // table. Only pruned is compared here; the blocks have a test of their own below.
             return a.size() > 2 ? b::best_basis(view(a[0]), text(a[1]), scalar(a[2])).pruned
                                 : b::best_basis(view(a[0]), text(a[1])).pruned;
         }},
        {"hard_threshold",
         [](A a) {
             // The same name appears twice on purpose: the two template parameters have different
             // function pointer types, and each one picks the matching overload, first the array
             // form and then the single value.
             return shrink_form<shrinkage::checked::hard_threshold,
                                shrinkage::checked::hard_threshold>(a);
         }},
        {"soft_threshold",
         [](A a) {
             return shrink_form<shrinkage::checked::soft_threshold,
                                shrinkage::checked::soft_threshold>(a);
         }},
        {"garrote_threshold",
         [](A a) {
             return shrink_form<shrinkage::checked::garrote_threshold,
                                shrinkage::checked::garrote_threshold>(a);
         }},
        {"noise_sigma",
         [](A a) {
             // The number of inputs selects the function. With one input the result is already a
             // Matrix; with a second, all the values give one double, which is wrapped as a 1x1
             // matrix so that it can be compared like the others.
             if (a.size() == 1) return shrinkage::checked::noise_sigma(view(a[0]));
             return Matrix{{shrinkage::checked::noise_sigma_of_values(view(a[0]))}, 1, 1};
         }},
        {"universal_threshold",
         [](A a) { return shrinkage::checked::universal_threshold(view(a[0]), scalar(a[1])); }},
        {"sure_threshold",
         [](A a) {
             // The presence of a third input becomes the boolean argument. The result is a
             // structure, from which only the threshold is compared.
             const auto r =
                 shrinkage::checked::sure_threshold(view(a[0]), scalar(a[1]), a.size() > 2);
             return Matrix{{r.threshold}, 1, 1};
         }},
        {"ortho_denoise", [](A a) { return denoise_form(shrinkage::checked::ortho_denoise, a); }},
        {"stationary_denoise",
         [](A a) { return denoise_form(shrinkage::checked::stationary_denoise, a); }},
        {"extend_signal",
         [](A a) {
             // The optional size is passed as a double, without a cast, so a fractional value such
             // as the 1.4 of the accepted table is handled by the checked function itself.
             return a.size() == 2
                        ? extension::checked::extend_signal(view(a[0]), text(a[1]))
                        : extension::checked::extend_signal(view(a[0]), text(a[1]), scalar(a[2]));
         }},
        {"extend_image",
         [](A a) {
             return a.size() == 2
                        ? extension::checked::extend_image(view(a[0]), text(a[1]))
                        : extension::checked::extend_image(view(a[0]), text(a[1]), scalar(a[2]));
         }},
        {"crop_signal",
         [](A a) {
             // The cast happens before the checked layer sees the value, and converting a negative
             // number, a NaN or one too large to std::size_t is undefined in C++. Cases for the
             // crop functions must therefore use sizes that fit, such as 13 of 16, or 9 of 8 for a
             // refusal.
             return extension::checked::crop_signal(view(a[0]),
                                                    static_cast<std::size_t>(scalar(a[1])));
         }},
        {"crop_image",
         [](A a) {
             // Both sizes travel in one input, the first and the second element of a row such as
             // {7, 9}, so that input needs at least two values.
             return extension::checked::crop_image(view(a[0]),
                                                   static_cast<std::size_t>(a[1].data()[0]),
                                                   static_cast<std::size_t>(a[1].data()[1]));
         }},
        {"bayes_threshold",
         [](A a) {
             return Matrix{{shrinkage::checked::bayes_threshold(view(a[0]), scalar(a[1]))}, 1, 1};
         }},
        {"planar_denoise",
         [](A a) { return image_denoise_form(shrinkage::checked::planar_denoise, a); }},
        {"planar_stationary_denoise",
         [](A a) { return image_denoise_form(shrinkage::checked::planar_stationary_denoise, a); }},
        {"denoise", denoise_pairs_form},
    };
    return forms;
}

// The count is cast to int for random_signal, so rows * cols must stay below 2^31. The longest
// signal in the tables has 2^23 values.
Array signal(std::size_t rows, std::size_t cols, std::uint64_t seed)
{
    return Array::matrix(rows, cols,
                         testing_support::random_signal(static_cast<int>(rows * cols), seed));
}
// Like signal, for a three-dimensional array: 32x8 with 4 pages draws 1024 values. The product of
// all three sizes must fit an int.
Array pages(std::size_t rows, std::size_t cols, std::size_t count, std::uint64_t seed)
{
    return Array::pages(
        rows, cols, count,
        testing_support::random_signal(static_cast<int>(rows * cols * count), seed));
}
Array filter(const char* name) { return Array::column(testing_support::orthonormal_filter(name)); }
Array s(double v) { return Array::scalar(v); }

// One call, run once through the host and once through checked_forms(). The inputs are in the
// plug-in's order, and both sides read the same arrays.
struct Case {
    std::string plugin;
    std::vector<Array> inputs;
};

// Calls covering each plug-in's shapes, level roundings and clamps, and filters longer than
// the signal; every call of the second table fails at one check.
std::vector<Case> accepted()
{
    const Array d4 = filter("daub4"), d8 = filter("daub8"), haar = filter("haar");
    // Both filters have an odd number of taps and read the same from either end, as the symmetric
    // transforms expect. Their taps are exact binary fractions, so no rounding enters when they
    // are written down.
    const Array sym_h = Array::row({-0.125, 0.25, 0.75, 0.25, -0.125});
    const Array sym_f = Array::row({0.25, 0.5, 0.25});
    // Planar tables come in two layouts. A square one sets its planes side by side: 8x56 is seven
    // 8x8 planes, three details for each of two levels and one coarse plane. A rectangle of 8x16
    // holds its seven planes as pages instead. New cases for planar transforms should cover both.
    return {
        {"ortho_decompose", {signal(1, 16, 1), s(1.4), d4}},
        {"ortho_decompose", {signal(16, 3, 2), s(0), d8}},
        {"ortho_decompose", {signal(1, 8, 3), s(2), d8}},  // the filter is longer than the signal
        {"ortho_reconstruct", {signal(16, 2, 4), s(7), d4}},  // clamped to J
        {"ortho_reconstruct", {signal(1, 32, 5), s(-3), haar}},
        {"planar_decompose", {signal(16, 16, 6), s(1), d4}},
        {"planar_decompose", {signal(8, 32, 6), s(1), d4}},
        {"planar_reconstruct", {signal(32, 4, 7), s(0), d8}},
        {"planar_reconstruct", {signal(8, 8, 7), s(9), d8}},
        {"decimate_coarse", {signal(1, 16, 8), d4}},
        {"decimate_detail", {signal(16, 3, 9), d4}},
        {"interpolate_coarse", {signal(8, 1, 10), d8}},
        {"interpolate_detail", {signal(1, 8, 11), d4}},
        {"symmetric_decompose", {signal(32, 2, 12), s(2), sym_h, sym_f}},
        {"symmetric_reconstruct", {signal(1, 32, 13), s(2), sym_h, sym_f}},
        {"planar_symmetric_decompose", {signal(16, 16, 44), s(1.5), sym_h, sym_f}},
        {"planar_symmetric_reconstruct", {signal(8, 8, 45), s(-2), sym_h, sym_f}},
        {"planar_symmetric_decompose", {signal(4, 32, 46), s(0), sym_h, sym_f}},
        {"planar_symmetric_reconstruct", {signal(32, 8, 47), s(1), sym_h, sym_f}},
        {"stationary_decompose", {signal(1, 32, 14), s(2), d4}},
        {"stationary_reconstruct", {signal(16, 3, 15), d4}},
        {"planar_stationary_decompose", {signal(16, 16, 44), s(2.4), d4}},
        {"planar_stationary_reconstruct", {signal(8, 56, 45), d8}},
        {"packet_decompose", {signal(1, 32, 16), s(3), d8}},
        {"packet_decompose", {signal(16, 1, 17), s(4), haar}},
        {"packet_reconstruct", {signal(32, 4, 18), d4}},
        {"planar_packet_decompose", {signal(16, 16, 22), s(2), d8}},
        {"planar_packet_reconstruct", {signal(8, 24, 23), d4}},
        // Rectangles: their tables have a page per plane.
        {"planar_packet_decompose", {signal(8, 32, 24), s(2), d8}},
        {"planar_packet_reconstruct", {pages(32, 8, 4, 25), d4}},
        {"planar_stationary_decompose", {signal(64, 16, 46), s(2), d4}},
        {"planar_stationary_reconstruct", {pages(8, 16, 7, 47), d8}},
        {"best_basis", {pages(16, 4, 3, 42), Array::text("entropy")}},
        {"cospacket_decompose", {signal(1, 32, 19), s(2.5), s(0)}},
        {"cospacket_decompose", {signal(16, 2, 20), s(-1), s(0)}},
        {"cospacket_reconstruct", {signal(32, 3, 21)}},
        {"cosine_type2", {signal(1, 64, 22)}},
        {"cosine_type3", {signal(32, 2, 23)}},
        {"sine_type2", {signal(16, 1, 24)}},
        {"sine_type3", {signal(1, 128, 25)}},
        {"cosine_type4", {signal(1, 64, 26)}},
        {"cosine_type2", {signal(1, std::size_t{1} << 21, 42)}},  // long tables kept
        {"sine_type3", {signal(std::size_t{1} << 23, 1, 43)}},    // tables too long to keep
        {"cosine_type4", {signal(16, 3, 27)}},
        {"pyramid_decompose", {signal(1, 27, 28), s(1), s(2)}},
        {"pyramid_decompose", {signal(81, 1, 29), s(2.9), s(0)}},
        {"pyramid_reconstruct", {signal(1, 54, 30), s(1), s(2)}},
        {"nonlinear_triadic_predict", {signal(1, 5, 31), s(2)}},
        {"nonlinear_triadic_predict", {signal(4, 1, 32), s(0)}},
        {"average_pyramid_decompose", {signal(1, 81, 33), s(2), s(2)}},
        {"average_pyramid_reconstruct", {signal(1, 55, 34), s(1), s(0)}},
        {"linear_triadic_predict", {signal(1, 6, 35), s(2)}},
        {"linear_triadic_predict", {signal(1, 6, 36), s(1)}},  // no method: zeros
        {"best_basis", {signal(16, 4, 37), Array::text("entropy")}},
        {"best_basis", {signal(16, 5, 38), Array::text("lp"), s(0.7)}},
        {"best_basis", {signal(8, 2, 39), Array::text("threshold"), s(0.2)}},
        {"best_basis", {signal(1, 1, 40), Array::text("log_energy"), s(5)}},  // parameter not read
        {"best_basis", {signal(8, 24, 41), Array::text("lp"), s(1.2)}},       // a 2-D table
        {"hard_threshold", {signal(4, 3, 41), s(0.5)}},
        {"hard_threshold", {signal(1, 6, 42), Array::row({0, 1, 0.2, 9, 0.1, 0.3})}},
        {"soft_threshold", {signal(8, 1, 43), s(0.3)}},
        {"garrote_threshold", {signal(2, 2, 44), Array::matrix(2, 2, {0.1, 0.2, 0.3, 0})}},
        {"noise_sigma", {signal(16, 3, 45)}},
        {"noise_sigma", {signal(3, 5, 46), Array::text("values")}},
        {"universal_threshold", {Array::row({0, 1.5, 2}), s(1024)}},
        {"sure_threshold", {signal(1, 100, 47), s(0.4)}},
        {"sure_threshold", {signal(50, 1, 48), s(2), Array::text("hybrid")}},
        {"ortho_denoise", {signal(1, 64, 49), s(2), d8}},
        {"ortho_denoise",
         {signal(32, 1, 50), s(1), d4, Array::text("sure"), Array::text("garrote")}},
        {"ortho_denoise",
         {signal(1, 16, 51), s(0), haar, Array::zeros(0, 0), Array::zeros(0, 0), s(0.3)}},
        {"stationary_denoise", {signal(1, 64, 52), s(3), d4, Array::text("sure")}},
        {"bayes_threshold", {signal(1, 100, 53), s(0.4)}},
        {"ortho_denoise",
         {signal(1, 32, 54), s(1), d4, Array::text("bayes"), Array::zeros(0, 0),
          Array::text("level")}},
        {"planar_denoise", {signal(8, 16, 55), s(1), d4}},
        {"planar_denoise",
         {signal(16, 16, 56), s(2), haar, Array::text("sure"), Array::text("hard"),
          Array::text("subband")}},
        {"planar_stationary_denoise", {signal(16, 16, 57), s(2), d4}},
        {"planar_stationary_denoise",
         {signal(8, 8, 58), s(1), haar, Array::text("universal"), Array::zeros(0, 0), s(0.5)}},
        {"denoise", {signal(1, 64, 59)}},
        {"denoise", {signal(16, 16, 60), Array::text("method"), Array::text("ortho")}},
        {"denoise",
         {signal(64, 1, 61), Array::text("sigma"), Array::text("level"), Array::text("wavelet"), d4,
          Array::text("level"), s(2)}},
        {"stationary_denoise",
         {signal(16, 1, 53), s(1), haar, Array::text("universal"), Array::text("soft"), s(1)}},
        {"extend_signal", {signal(1, 1000, 54), Array::text("symmetric")}},
        {"extend_signal", {signal(13, 2, 55), Array::text("smooth"), s(1.4)}},
        {"extend_image", {signal(5, 9, 56), Array::text("antireflect")}},
        {"extend_image", {signal(5, 9, 56), Array::text("periodic"), s(0)}},
        {"crop_signal", {signal(16, 3, 57), s(13)}},
        {"crop_image", {signal(8, 16, 58), Array::row({7, 9})}},
    };
}

std::vector<Case> rejected()
{
    const Array d4 = filter("daub4");
    // NaN makes every ordered comparison false, so a check such as level < 0 alone would let it
    // through. The table therefore puts it in levels, thresholds and data.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Most rows break one condition of a call that would otherwise do: 12 is not a power of two,
    // 3e9 is above the largest int, 2147483647, level 5 is too deep for 16 = 2^4 samples, and 24
    // is not a power of three.
    std::vector<Case> cases = {
        {"ortho_decompose", {signal(1, 12, 1), s(1), d4}},
        {"ortho_decompose", {signal(1, 16, 1), s(nan), d4}},
        {"ortho_decompose", {signal(1, 16, 1), s(3e9), d4}},
        {"ortho_reconstruct", {signal(6, 2, 1), s(1), d4}},
        {"planar_decompose", {signal(8, 12, 1), s(1), d4}},
        {"planar_decompose", {signal(6, 6, 1), s(1), d4}},
        {"planar_reconstruct", {signal(6, 6, 1), s(1), d4}},
        {"decimate_detail", {signal(1, 10, 1), d4}},
        {"interpolate_coarse", {Array::zeros(0, 0), d4}},
        {"symmetric_reconstruct", {signal(1, 24, 1), s(1), d4, d4}},
        {"planar_symmetric_decompose", {signal(8, 12, 1), s(1), d4, d4}},
        {"planar_symmetric_reconstruct", {signal(6, 6, 1), s(1), d4, d4}},
        {"stationary_decompose", {signal(1, 16, 1), s(-1), d4}},
        {"stationary_decompose", {signal(1, 16, 1), s(5), d4}},
        {"stationary_decompose", {signal(1, 12, 1), s(1), d4}},
        {"stationary_reconstruct", {signal(4, 4, 1), d4}},
        {"stationary_reconstruct", {Array::zeros(8, 0), d4}},
        {"planar_stationary_decompose", {signal(8, 16, 1), s(-1), d4}},
        {"planar_stationary_decompose", {signal(8, 8, 1), s(4), d4}},
        {"planar_stationary_reconstruct", {signal(4, 8, 1), d4}},
        {"planar_stationary_reconstruct", {signal(2, 14, 1), d4}},
        {"packet_decompose", {signal(1, 16, 1), s(5), d4}},
        {"packet_decompose", {signal(1, 16, 1), s(-1), d4}},
        {"packet_reconstruct", {signal(4, 4, 1), d4}},
        {"planar_packet_decompose", {signal(4, 8, 1), s(3), d4}},
        {"planar_packet_reconstruct", {signal(4, 6, 1), d4}},
        {"cospacket_decompose", {signal(1, 16, 1), s(31), s(0)}},
        {"cospacket_decompose", {signal(1, 16, 1), s(-3), s(0)}},
        {"cospacket_decompose", {Array::zeros(16, 0), s(1), s(0)}},
        {"cospacket_reconstruct", {signal(4, 4, 1)}},
        {"cosine_type2", {signal(1, 12, 1)}},
        {"sine_type3", {Array::zeros(8, 0)}},
        {"cosine_type4", {Array::zeros(8, 0)}},
        {"pyramid_decompose", {signal(1, 27, 1), s(0), s(2)}},
        {"pyramid_decompose", {signal(1, 27, 1), s(4), s(2)}},
        {"pyramid_decompose", {signal(1, 24, 1), s(1), s(2)}},
        {"pyramid_decompose", {signal(1, 27, 1), s(1), s(1)}},
        {"pyramid_decompose", {Array::zeros(0, 27), s(1), s(2)}},
        {"pyramid_reconstruct", {signal(1, 50, 1), s(1), s(2)}},
        {"nonlinear_triadic_predict", {signal(1, 2, 1), s(2)}},
        {"nonlinear_triadic_predict", {Array::zeros(0, 4), s(0)}},
        {"average_pyramid_decompose", {signal(1, 27, 1), s(nan), s(2)}},
        {"average_pyramid_reconstruct", {signal(1, 54, 1), s(2), s(3)}},
        {"linear_triadic_predict", {signal(1, 2, 1), s(2)}},
        {"linear_triadic_predict", {Array::zeros(0, 4), s(1)}},  // no values, whatever the degree
        {"hard_threshold", {signal(1, 4, 1), s(-1)}},
        {"soft_threshold", {signal(1, 4, 1), Array::row({1, 2})}},
        {"garrote_threshold", {signal(2, 2, 1), Array::matrix(2, 2, {1, 0, nan, 1})}},
        {"noise_sigma", {signal(1, 6, 1)}},
        {"noise_sigma", {Array::zeros(0, 0)}},
        {"universal_threshold", {s(-1), s(8)}},
        {"universal_threshold", {s(1), s(0.5)}},
        {"sure_threshold", {signal(1, 4, 1), s(0)}},
        {"ortho_denoise", {signal(1, 6, 1), s(1), d4}},
        {"bayes_threshold", {signal(1, 4, 1), s(-1)}},
        {"planar_denoise", {signal(6, 8, 1), s(1), d4}},
        {"planar_stationary_denoise", {signal(8, 16, 1), s(1), d4}},
        {"denoise", {signal(1, 8, 1), Array::text("method"), Array::text("planar")}},
        {"ortho_denoise", {Array::row({1, nan, 3, 4}), s(1), d4}},
        {"ortho_denoise", {signal(1, 8, 1), s(1.5), d4}},
        {"ortho_denoise", {signal(1, 8, 1), s(1), Array::zeros(0, 0)}},
        {"stationary_denoise", {signal(1, 8, 1), s(1), d4, Array::text("visu")}},
        {"stationary_denoise",
         {signal(1, 8, 1), s(1), d4, Array::text("sure"), Array::text("firm")}},
        {"stationary_denoise",
         {signal(1, 8, 1), s(1), d4, Array::text("sure"), Array::text("soft"), s(-1)}},
        {"extend_signal", {signal(1, 8, 1), Array::text("wrap")}},
        {"extend_image", {Array::zeros(0, 3), Array::text("zero")}},
        {"crop_signal", {signal(1, 8, 1), s(9)}},
        {"crop_image", {signal(4, 4, 1), Array::row({4, 5})}},
        {"best_basis", {signal(6, 2, 1), Array::text("entropy")}},
        {"best_basis", {signal(2, 3, 1), Array::text("entropy")}},
        {"best_basis", {signal(4, 16, 1), Array::text("entropy")}},
        {"best_basis", {Array::zeros(8, 0), Array::text("entropy")}},
        {"best_basis", {signal(8, 2, 1), Array::text("shannon")}},
        {"best_basis", {signal(8, 2, 1), Array::text("lp")}},
        {"best_basis", {signal(8, 2, 1), Array::text("lp"), s(2)}},
        {"best_basis", {signal(8, 2, 1), Array::text("threshold"), s(nan)}},
        {"best_basis", {signal(8, 2, 1), Array::text("threshold"), s(-1)}},
        {"best_basis", {Array::matrix(4, 2, {1, 2, 3, 4, 5, nan, 7, 8}), Array::text("lp"), s(1)}},
    };
    // Sizes whose work arrays or outputs pass 2^31 elements; zeros cost nothing untouched.
    // They are moved in: a braced list would copy them.
    cases.push_back(
        Case{"interpolate_coarse", moved(Array::zeros(1, std::size_t{1} << 30), Array(d4))});
    // The 2^28 values of the input itself still fit an int count, so the refusal has to come from
    // the sizes derived from it.
    cases.push_back(Case{"cosine_type4", moved(Array::zeros(std::size_t{1} << 28, 1))});
    cases.push_back(
        Case{"cospacket_decompose", moved(Array::zeros(1, std::size_t{1} << 28), s(0), s(0))});
    // Here the output is what grows too large: levels 0 to 15 make 16 columns, and 2^27 * 16 =
    // 2^31 is one more than the largest int. At level 0 the same signal would give a single
    // column.
    cases.push_back(
        Case{"cospacket_decompose", moved(Array::zeros(1, std::size_t{1} << 27), s(15), s(0))});
    cases.push_back(Case{"cospacket_reconstruct", moved(Array::zeros(std::size_t{1} << 28, 1))});
    cases.push_back(
        Case{"nonlinear_triadic_predict", moved(Array::zeros(1, std::size_t{1} << 30), s(0))});
    // Returning the local vector moves it or builds it in place, so the huge arrays are not copied
    // on the way out either.
    return cases;
}

// Labels a failure with the plug-in and the shapes of its inputs, not their values:
// "cospacket_decompose(1x32 1x1 1x1 )". Rows that differ only in a scalar get the same label.
std::string describe(const Case& c)
{
    std::string d = c.plugin + "(";
    for (const Array& a : c.inputs)
        d += std::to_string(a.rows()) + "x" + std::to_string(a.cols()) + " ";
    return d + ")";
}

// Collects the arrays in call order for the host. The pointers own nothing, so the inputs must
// outlive the call. Passing pointers also spares a copy of the very large arrays.
std::vector<const mxArray*> pointers(const std::vector<Array>& inputs)
{
    std::vector<const mxArray*> p;
    for (const Array& a : inputs) p.push_back(a);
    return p;
}

TEST(CheckedLayer, GivesThePluginsBits)
{
    // The range-for keeps the returned vector alive for the whole loop, so c and the views made
    // from its inputs stay valid in each pass.
    for (const Case& c : accepted()) {
        SCOPED_TRACE(describe(c));
        // The plug-in's result is the reference. The name is then looked up with at(), which
        // throws for a plug-in without a checked form, so a missing entry shows up as a failed
        // test.
        const Array expected = host::call(c.plugin, pointers(c.inputs));
        const Matrix got = checked_forms().at(c.plugin)(c.inputs);
        // The shape is compared apart from the values, since a row and a column of the same
        // numbers hold identical data and would otherwise pass for each other.
        EXPECT_EQ(got.rows, expected.rows());
        EXPECT_EQ(got.cols, expected.cols());
        EXPECT_EQ(got.pages, view(expected).pages);
        // Comparing doubles with == would not do for the same bits: it holds 0.0 and -0.0 equal,
        // and a NaN unequal to itself.
        EXPECT_TRUE(testing_support::BitIdentical(got.values, expected.values()));
    }
}

TEST(CheckedLayer, RejectsWithThePluginsMessage)
{
    for (const Case& c : rejected()) {
        SCOPED_TRACE(describe(c));
        // The marker stays in place when the call does not throw, so an accepted call shows up by
        // name in the failure text.
        std::string expected = "(accepted)", expected_id;
        try {
            host::call(c.plugin, pointers(c.inputs));
        } catch (const host::PluginError& e) {
            // Only PluginError counts as a refusal. Another exception, such as a failed
            // allocation, leaves the loop and fails the test.
            expected = e.what();
            expected_id = e.identifier();
        }
        std::string got = "(accepted)", got_id;
        try {
            checked_forms().at(c.plugin)(c.inputs);
        } catch (const host::checked::Rejected& e) {
            got = e.what();
            got_id = e.identifier();
        }
        // Needed beside the two comparisons below: if both sides accepted the call, both strings
        // would still be "(accepted)" and both identifiers empty, and the comparisons would pass.
        EXPECT_NE(expected, "(accepted)");
        EXPECT_EQ(got, expected);
        // The identifier is compared as well as the text, because callers can branch on it without
        // reading the message.
        EXPECT_EQ(got_id, expected_id);
    }
}

// The second output of best_basis, the chosen blocks, is the checked layer's blocks list.
TEST(CheckedLayer, BestBasisListsThePluginsBlocks)
{
    // 64 samples at level 4 give a table of 64x5, one column for each level from 0 to 4. The
    // arrays in the braces are temporaries that live until the end of the full expression, so they
    // are still there while the plug-in runs.
    const Array table = host::call("packet_decompose", {signal(1, 64, 41), s(4), filter("daub4")});
    for (const char* cost : {"entropy", "log_energy"}) {
        SCOPED_TRACE(cost);
        const std::vector<Array> out =
            host::call_outputs("best_basis", {table, Array::text(cost)}, 2);
        // An ASSERT and not an EXPECT, since the lines below read out[1] and must not run when the
        // second output is missing.
        ASSERT_EQ(out.size(), 2u);
        const Matrix blocks = basis_search::checked::best_basis(view(table), cost).blocks;
        EXPECT_EQ(blocks.rows, out[1].rows());
        // Checked against a fixed width, so the list must have two columns whatever the plug-in
        // returns; the number of rows is the part that depends on the basis chosen.
        EXPECT_EQ(blocks.cols, 2u);
        EXPECT_EQ(blocks.values, out[1].values());
    }
}

// 2^30 rows and no columns hold no signal: the checked forms, like the plug-ins, allocate no
// scratch for them (8 GiB each) and return the empty result.
TEST(CheckedLayer, NoColumnsTakeNoScratch)
{
    const std::vector<double> none;
    // 2^30 rows times 0 columns is 0 values, so the empty span does fill the shape it claims and
    // passes the consistency check tested below. The vector is a named local because the view only
    // points to it.
    const ArrayView empty{none, std::size_t{1} << 30, 0};
    const std::vector<double> h = testing_support::orthonormal_filter("daub4");
    const std::vector<double> f = {0.5, 1.0, 0.5};
    for (const Matrix& m : {orthogonal::checked::ortho_decompose(empty, 3, h),
                            orthogonal::checked::ortho_reconstruct(empty, 3, h),
                            biorthogonal::checked::symmetric_decompose(empty, 3, f, f),
                            biorthogonal::checked::symmetric_reconstruct(empty, 3, f, f)}) {
        // The result keeps the row count: it is 2^30x0, not 0x0, although it holds no values.
        EXPECT_EQ(m.rows, std::size_t{1} << 30);
        EXPECT_EQ(m.cols, 0u);
        EXPECT_TRUE(m.values.empty());
    }
}

// A span that does not fill the shape it claims is refused before any work.
TEST(CheckedLayer, RefusesAnInconsistentView)
{
    const std::vector<double> x(8, 1.0);
    // Eight values claim a 4x4 shape, which needs 16. Four rows, level 1 and the haar filter are
    // otherwise an ordinary call, so the mismatch is the only ground for the exception; reading on
    // would run past the end of x.
    const ArrayView wrong{x, 4, 4};
    EXPECT_THROW(
        orthogonal::checked::ortho_decompose(wrong, 1, testing_support::orthonormal_filter("haar")),
        std::invalid_argument);
}

// Every plug-in the build made has a checked form.
TEST(CheckedLayer, CoversEveryPlugin)
{
    // Looks only at the map, and reports each missing name without stopping at the first. A new
    // plug-in needs an entry in checked_forms() to pass here, and rows in accepted() and
    // rejected() to have its results and messages compared.
    for (const testing_support::PluginEntry& p : testing_support::plugin_list())
        EXPECT_TRUE(checked_forms().count(p.name)) << p.name;
}

}  // namespace
