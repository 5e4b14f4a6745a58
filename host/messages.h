// Every message a plug-in ends a call with, in one table, and the identifier each one carries.
//
// A text holds "%s" at most once, standing for the plug-in's name; grep the words after it. Texts
// that name another function or read oddly are written out whole: callers match them as they
// stand, so they stay as they are. A failed call reports the text, followed by " (got R x C)"
// for the length, shape and size messages, under the identifier multiscale:<plugin>:<reason>.
// Header only, no host needed: the gateways and a checked C++ layer share it.
#pragma once

#include <string>
#include <string_view>

namespace host {

enum class Reason {
    nargin,        // number of inputs
    nargout,       // number of outputs
    type,          // not a real full double array
    length,        // the signal's length (or, for a table, its rows), or no values to read
    shape,         // the array's shape, e.g. not square
    size,          // the input, the output or the scratch does not fit 32-bit int lengths
    level,         // a level or depth: empty, not finite, not an int, or out of its range
    degree,        // a triadic refinement degree
    cost,          // best_basis: the name of its cost
    value,         // a value: best_basis's table (NaN), the shrinkage functions' samples or sigma
    parameter,     // best_basis: the parameter of its cost
    memory,        // the scratch or the result could not be allocated
    first_column,  // a warning: only the first column of a matrix is read
    threshold,     // a thresholding rule's array or threshold
    option,        // a named option of the shrinkage functions
    filter,        // the denoisers' filter
    block,         // a block number of the coefficient layouts, or a block's values
    name           // the name of a test signal
};

constexpr const char* reason_name(Reason r)
{
    switch (r) {
        case Reason::nargin:
            return "nargin";
        case Reason::nargout:
            return "nargout";
        case Reason::type:
            return "type";
        case Reason::length:
            return "length";
        case Reason::shape:
            return "shape";
        case Reason::size:
            return "size";
        case Reason::level:
            return "level";
        case Reason::degree:
            return "degree";
        case Reason::cost:
            return "cost";
        case Reason::value:
            return "value";
        case Reason::parameter:
            return "parameter";
        case Reason::memory:
            return "memory";
        case Reason::first_column:
            return "first_column";
        case Reason::threshold:
            return "threshold";
        case Reason::option:
            return "option";
        case Reason::filter:
            return "filter";
        case Reason::block:
            return "block";
        case Reason::name:
            return "name";
    }
    return "unknown";
}

struct Message {
    Reason reason;
    const char* text;
};

// The text with the plug-in's name in place of "%s".
inline std::string message_text(const Message& m, std::string_view plugin)
{
    std::string text = m.text;
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, plugin);
    return text;
}

// multiscale:<plugin>:<reason>.
inline std::string message_identifier(const Message& m, std::string_view plugin)
{
    return "multiscale:" + std::string(plugin) + ":" + reason_name(m.reason);
}

namespace message {

// Input and output counts. A statement call (no output) is answered; two or more are refused.
inline constexpr Message one_input{Reason::nargin, "%s requires one input argument."};
inline constexpr Message two_inputs{Reason::nargin, "%s requires two input arguments."};
inline constexpr Message three_inputs{Reason::nargin, "%s requires three input arguments."};
inline constexpr Message four_inputs{Reason::nargin, "%s requires four input arguments."};
inline constexpr Message planar_inputs{Reason::nargin, "%s requires 3 input arguments."};
// "arguments" after "one", as the DCT-IV gateway has always said; callers match it as it is.
inline constexpr Message cosine_type4_inputs{Reason::nargin,
                                             "cosine_type4 requires one input arguments."};
inline constexpr Message one_output{Reason::nargout, "%s requires one output argument."};
// stationary_decompose answers its output count and length under the name of the transform it
// computes; its depth messages name the analysis routine. Callers match these texts as they are.
inline constexpr Message stationary_output{Reason::nargout,
                                           "stationary_transform requires one output argument."};

// Types and sizes of inputs.
inline constexpr Message real_double{Reason::type, "%s requires real double input"};
inline constexpr Message int_size{Reason::size, "%s requires fewer than 2^31 elements"};

// Lengths and shapes.
inline constexpr Message dyadic_length{Reason::length, "%s requires dyadic length"};
inline constexpr Message stationary_dyadic_length{Reason::length,
                                                  "stationary_transform requires dyadic length"};
inline constexpr Message square{Reason::shape, "%s requires a square array"};
inline constexpr Message dyadic_sides{Reason::length, "%s requires dyadic length sides"};
// planar_reconstruct's length message names the short form of its name; kept as callers see it.
inline constexpr Message planar_reconstruct_sides{Reason::length,
                                                  "planar_recon requires dyadic length sides"};
// The planar translation-invariant table: n x n planes side by side, 3D + 1 of them.
inline constexpr Message planar_stationary_table{Reason::shape,
                                                 "%s requires n rows and n (3D + 1) columns"};
inline constexpr Message triadic_length{Reason::length, "%s requires triadic length input"};
inline constexpr Message triadic_coefficients{Reason::length,
                                              "Input WC to %s is of incompatible size"};
inline constexpr Message nonempty_signal{Reason::length, "%s requires a nonempty signal"};
inline constexpr Message nonempty_coefficients{Reason::length,
                                               "%s requires a nonempty coefficient row"};
inline constexpr Message nonempty_sequence{Reason::length, "%s requires a nonempty sequence"};
inline constexpr Message three_values{Reason::length,
                                      "%s requires at least three values for degree 2"};

// Sizes derived from the length: outputs and work arrays addressed with int lengths.
inline constexpr Message interpolation_size{
    Reason::size, "%s requires n <= 2^29: its 2n outputs must have fewer than 2^31 elements"};
inline constexpr Message dct4_work_size{
    Reason::size,
    "%s requires n <= 2^27: its work arrays of 8n doubles must have fewer than 2^31 elements"};
inline constexpr Message cospacket_analysis_work_size{
    Reason::size,
    "%s requires n <= 2^27: its work arrays of 13n doubles must have fewer than 2^31 elements"};
inline constexpr Message planar_stationary_size{
    Reason::size, "%s requires n^2 (3D + 1) < 2^31: its table must have fewer than 2^31 elements"};
inline constexpr Message cospacket_synthesis_work_size{
    Reason::size,
    "%s requires n <= 2^27: its work arrays of 14n doubles must have fewer than 2^31 elements"};

// Level, depth and degree arguments, read from their first element.
inline constexpr Message nonempty_level{Reason::level, "%s requires a nonempty level"};
inline constexpr Message finite_level{Reason::level, "%s requires a finite level"};
inline constexpr Message level_in_int_range{Reason::level,
                                            "%s requires a level within the int range"};
inline constexpr Message nonempty_depth{Reason::level, "%s requires a nonempty depth"};
inline constexpr Message finite_depth{Reason::level, "%s requires a finite depth"};
inline constexpr Message depth_in_int_range{Reason::level,
                                            "%s requires a depth within the int range"};
inline constexpr Message nonempty_degree{Reason::degree, "%s requires a nonempty degree"};
inline constexpr Message degree_0_or_2{Reason::degree, "%s requires a degree of 0 or 2"};

// Level and depth ranges.
inline constexpr Message triadic_level_low{Reason::level, "In %s: L must be >= 1"};
inline constexpr Message triadic_level_high{Reason::level, "In %s: L must be <= log3(n)"};
// packet_decompose accepts D = log2(n) although its text says "<".
inline constexpr Message packet_depth_high{Reason::level, "%s requires D < log_2(n)"};
inline constexpr Message depth_high{Reason::level, "%s requires D <= log_2(n)"};
inline constexpr Message depth_low{Reason::level, "%s requires D >= 0"};
inline constexpr Message stationary_depth_high{Reason::level, "TIWTAnalysis requires D < log_2(n)"};
inline constexpr Message stationary_depth_low{Reason::level, "TIWTAnalysis requires D >= 0"};
inline constexpr Message cospacket_depth_high{Reason::level, "%s requires D <= 30"};
inline constexpr Message cospacket_depth_low{Reason::level, "%s requires D >= -1"};

// Two-dimensional packet tables: n rows and n (D + 1) columns, fewer than 2^31 values.
inline constexpr Message planar_table_columns{
    Reason::shape, "%s requires a table of n rows and n (D + 1) columns"};
inline constexpr Message planar_table_size{
    Reason::size, "%s requires n^2 (D + 1) < 2^31: the table must have fewer than 2^31 elements"};

// Tables of rectangular images, R x C x (D + 1) or R x C x (3D + 1) arrays (R != C, both powers
// of two), and their depth, bounded by the shorter side.
inline constexpr Message rectangle_table{
    Reason::shape, "%s requires a table of R x C x (D + 1) values, R and C powers of two"};
inline constexpr Message rectangle_stationary_table{
    Reason::shape, "%s requires a table of R x C x (3D + 1) values, R and C powers of two"};
inline constexpr Message rectangle_depth_high{Reason::level,
                                              "%s requires D <= log_2 of the shorter side"};
inline constexpr Message rectangle_table_size{
    Reason::size, "%s requires R C (D + 1) < 2^31: the table must have fewer than 2^31 elements"};
inline constexpr Message rectangle_stationary_size{
    Reason::size, "%s requires R C (3D + 1) < 2^31: the table must have fewer than 2^31 elements"};

// best_basis, the one plug-in with a second output and a cost named by a string.
inline constexpr Message two_or_three_inputs{Reason::nargin,
                                             "%s requires two or three input arguments."};
inline constexpr Message one_or_two_outputs{Reason::nargout,
                                            "%s requires one or two output arguments."};
inline constexpr Message basis_cost{
    Reason::cost, "%s requires a cost of 'entropy', 'log_energy', 'lp' or 'threshold'"};
inline constexpr Message cost_parameter{Reason::parameter,
                                        "%s requires a parameter for the lp and threshold costs"};
inline constexpr Message nonempty_parameter{Reason::parameter, "%s requires a nonempty parameter"};
inline constexpr Message lp_exponent{Reason::parameter, "%s requires 0 < p < 2"};
inline constexpr Message count_threshold{Reason::parameter, "%s requires a finite threshold >= 0"};
inline constexpr Message table_without_nan{Reason::value, "%s requires a table without NaN"};

// The shrinkage functions (thresholds, noise level, denoisers), in the words their Octave forms
// have always used. The count message is followed by " (<count>); the call is <call forms>", the
// length messages by what was received.
inline constexpr Message shrinkage_inputs{Reason::nargin, "%s: wrong number of inputs"};
inline constexpr Message shrinkage_outputs{Reason::nargout,
                                           "%s: function called with too many outputs"};
inline constexpr Message threshold_type{Reason::type,
                                        "%s: requires a numeric array x and a numeric threshold t"};
inline constexpr Message threshold_value{Reason::threshold,
                                         "%s: requires a real array and a threshold t >= 0"};
inline constexpr Message noise_type{Reason::type, "%s: requires real, nonempty coefficients"};
inline constexpr Message noise_option{Reason::option, "%s: the second argument must be \"values\""};
inline constexpr Message noise_length{Reason::length,
                                      "%s: requires a coefficient length n = 2^J >= 2"};
inline constexpr Message universal_type{Reason::type, "%s: requires a numeric sigma and n"};
inline constexpr Message universal_value{Reason::value, "%s: requires sigma >= 0 and n >= 1"};
inline constexpr Message sure_type{Reason::type,
                                   "%s: requires numeric values d and a numeric sigma"};
inline constexpr Message sure_value{Reason::value,
                                    "%s: requires nonempty real values and sigma > 0"};
inline constexpr Message sure_option{Reason::option, "%s: the third argument must be \"hybrid\""};
inline constexpr Message denoise_signal_type{Reason::type, "%s: requires a numeric signal x"};
inline constexpr Message denoise_length{Reason::length,
                                        "%s: requires a signal of n = 2^J samples, J >= 1"};
inline constexpr Message denoise_finite{Reason::value,
                                        "%s: requires finite samples; x holds NaN or Inf"};
inline constexpr Message denoise_level_type{Reason::type, "%s: requires a numeric level L"};
inline constexpr Message denoise_level{Reason::level, "%s: requires an integer level L >= 0"};
inline constexpr Message denoise_filter{
    Reason::filter, "%s: requires a nonempty real filter h, such as orthonormal_filter ('daub8')"};
inline constexpr Message denoise_rule{Reason::option,
                                      "%s: rule must be \"universal\", \"sure\" or \"bayes\""};
inline constexpr Message denoise_image_rule{
    Reason::option, "%s: rule must be \"universal\", \"sure\", \"bayes\" or \"wiener\""};
inline constexpr Message denoise_kind{Reason::option,
                                      "%s: kind must be \"soft\", \"hard\" or \"garrote\""};
inline constexpr Message denoise_sigma_type{Reason::type,
                                            "%s: requires a numeric noise level sigma"};
inline constexpr Message denoise_sigma{
    Reason::value, "%s: requires a noise level sigma: a finite real scalar >= 0, or empty"};
// Extension and cropping (extend_signal, extend_image, crop_signal, crop_image), and the mode
// option of the denoisers, which extend through them; the length and size messages are followed
// by what was received.
inline constexpr Message extension_mode{
    Reason::option,
    "%s requires a mode of 'zero', 'constant', 'symmetric', 'reflect', "
    "'periodic', 'smooth', 'antisymmetric' or 'antireflect'"};
inline constexpr Message extension_level{Reason::level, "%s requires a level L >= 0"};
inline constexpr Message nonempty_image{Reason::length, "%s requires a nonempty image"};
inline constexpr Message image_one_page{
    Reason::shape, "%s requires a 2-D image; take the pages (colour channels) one by one"};
inline constexpr Message crop_length{Reason::length,
                                     "%s requires a length n >= 1 within the signal's length"};
inline constexpr Message crop_size{
    Reason::length, "%s requires a size [rows cols] of integers >= 1 within the image's size"};
inline constexpr Message denoise_mode{
    Reason::option,
    "%s: mode must be \"periodization\", \"zero\", \"constant\", \"symmetric\", "
    "\"reflect\", \"periodic\", \"smooth\", \"antisymmetric\" or \"antireflect\""};
inline constexpr Message denoise_extended_length{Reason::length,
                                                 "%s: requires a signal of n >= 2 samples"};
// BayesShrink, the image denoisers and denoise.
inline constexpr Message bayes_value{Reason::value,
                                     "%s: requires nonempty real values and a finite sigma >= 0"};
inline constexpr Message denoise_noise{
    Reason::option, "%s: sigma must be a value >= 0 or \"finest\", \"level\" or \"subband\""};
inline constexpr Message image_type{Reason::type, "%s: requires a numeric image x"};
inline constexpr Message image_sides{Reason::length,
                                     "%s: requires an image of 2^a x 2^b pixels, a, b >= 1"};
inline constexpr Message image_square{Reason::shape,
                                      "%s: requires a square image of 2^J x 2^J pixels, J >= 1"};
inline constexpr Message denoise_pairs{
    Reason::option,
    "%s: options come as name-value pairs; the names are \"method\", \"rule\", "
    "\"kind\", \"sigma\", \"level\" and \"wavelet\""};
inline constexpr Message denoise_method{Reason::option,
                                        "%s: method must be \"ortho\" or \"stationary\""};
inline constexpr Message denoise_wavelet{
    Reason::filter, "%s: wavelet must be the name of an orthonormal filter or its taps"};

// Out of memory, followed by the bytes asked for: " (N bytes)".
inline constexpr Message memory{Reason::memory, "%s failed to allocate memory"};

// A warning, not a refusal, followed by the matrix's shape: " R x C matrix".
inline constexpr Message first_column{Reason::first_column, "%s uses only the first column of a"};

}  // namespace message
}  // namespace host
