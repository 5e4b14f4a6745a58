// Extension of signals and images to the lengths the dyadic transforms take, with the boundary
// modes of PyWavelets' pywt.pad (and numpy.pad), and the crop that takes a result back to the
// input's length. Plain routines on raw arrays; the plans in extension/plans.h check the calls.
#pragma once

#include <cstddef>
#include <string_view>

namespace extension {

// How the samples beyond each end are made, x being x[0] .. x[n-1] and k = 1, 2, ... the
// distance from the end (PyWavelets' names; numpy.pad's in brackets):
//   zero           0                                      (constant, 0)
//   constant       x[0]; x[n-1]                           (edge)
//   symmetric      x[k-1]; x[n-k]                         (symmetric: half-point)
//   reflect        x[k]; x[n-1-k]                         (reflect: whole-point)
//   periodic       x[n-k]; x[k-1]                         (wrap)
//   smooth         x[0] - k (x[1] - x[0]); x[n-1] + k (x[n-1] - x[n-2])  (linear extrapolation)
//   antisymmetric  -x[k-1]; -x[n-k]
//   antireflect    2 x[0] - x[k]; 2 x[n-1] - x[n-1-k]
// for k < n. A signal of one sample extends as a constant under every mode but zero and
// antisymmetric (PyWavelets' smooth pad of one sample reads past it).
enum class Mode {
    zero,
    constant,
    symmetric,
    reflect,
    periodic,
    smooth,
    antisymmetric,
    antireflect
};

// The mode of a name, or false when the name is none of the eight.
bool mode_named(std::string_view name, Mode& mode);

// The length that n samples are extended to: with no level (L < 0) the next power of two
// 2^J >= n; with a level L >= 0 the next multiple of 2^(J - L) (1 when L >= J), the length that
// J - L halvings take. J = ceil(log2 n); n >= 1.
std::size_t extended_length(std::size_t n, int L);

// The size a rows x cols image is extended to: each side to its next power of two with no level
// (L < 0); with a level L >= 0 each side to the next multiple of 2^(J - L), J = ceil(log2 of the
// shorter side), the size that J - L halvings of both sides take.
void extended_size(std::size_t rows, std::size_t cols, int L, std::size_t& R, std::size_t& C);

// Where the n samples lie in an extension to N >= n: after floor((N - n) / 2) made samples, the
// rest after them.
constexpr std::size_t leading(std::size_t n, std::size_t N) { return (N - n) / 2; }

// y[(i + left) * ystride] = the extension of x at i, for i = -left .. n + right - 1, where x[i]
// is x[i * stride]: the samples of x between left made ones and right made ones. n >= 1; pads of
// n samples or more repeat the rule as numpy.pad does (periodic, symmetric, antisymmetric and
// reflect fold the index, antireflect turns about the samples made so far). y must not overlap
// x, but for x lying in y at the place it is copied to (then only the made samples are written).
void extend(const double* x, std::size_t n, std::size_t stride, std::size_t left, std::size_t right,
            Mode mode, double* y, std::size_t ystride);

// Every column of a rows x cols column-major matrix extended to N rows (N x cols into y), and
// an image's rows to R and its columns to C (R x C into y), each placed as `leading` says. y
// must not overlap x.
void extend_columns(const double* x, std::size_t rows, std::size_t cols, std::size_t N, Mode mode,
                    double* y);
void extend_image(const double* x, std::size_t rows, std::size_t cols, std::size_t R, std::size_t C,
                  Mode mode, double* y);

// The n x cols samples of every column of an N x cols matrix that an extension of n rows to N
// put there (rows leading(n, N) .. leading(n, N) + n - 1), and the rows x cols of an R x C image.
void crop_columns(const double* y, std::size_t N, std::size_t cols, std::size_t n, double* x);
void crop_image(const double* y, std::size_t R, std::size_t C, std::size_t rows, std::size_t cols,
                double* x);

}  // namespace extension
