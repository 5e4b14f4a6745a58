// The docstring of every function of the Python module: call form, shapes, layout, example.
// Indices are 0-based, as in Python; a 1-D array of n values is read as the 1 x n row.
#pragma once

#include <map>
#include <string>

inline const char* docstring(const std::string& name)
{
    static const std::map<std::string, const char*> docs = {
        {"ortho_decompose", R"(ortho_decompose(x, L, h) -> wc

Periodized orthogonal wavelet analysis down to the coarsest level L.

x: float64, 1-D of n = 2^J samples, or 2-D (n, k) with one signal per column.
L: level, rounded as floor(L + 0.5); J - L stages are run.
h: orthonormal low-pass filter (any length); the high-pass is its mirror.
Returns wc in x's shape: coarse block wc[0:2^L], details of level j in
wc[2^j:2^(j+1)] (for j = L .. J-1), per column for a matrix.

PyWavelets: with the same taps, pywt.wavedec(x, w, mode='periodization',
level=J-L) equals ortho_decompose of np.roll(x, -(m/2-1)), its coarse block
rolled back by m/2-1 and its details negated (m = len(h)).

>>> h = multiscale.orthonormal_filter("daub4")
>>> wc = multiscale.ortho_decompose(np.arange(8.0), 1, h)
>>> wc.shape
(8,))"},
        {"ortho_reconstruct", R"(ortho_reconstruct(wc, L, h) -> x

Inverse of ortho_decompose: synthesis from the coarse level L up.

wc: float64, 1-D of n = 2^J values or 2-D (n, k), in ortho_decompose's layout.
L: rounded as floor(L + 0.5); below 0 read as 0, above J as J.
Returns x in wc's shape.

>>> h = multiscale.orthonormal_filter("daub4")
>>> x = np.arange(8.0)
>>> np.allclose(multiscale.ortho_reconstruct(multiscale.ortho_decompose(x, 1, h), 1, h), x)
True)"},
        {"planar_decompose", R"(planar_decompose(x, L, h) -> wc

Two-dimensional periodized orthogonal wavelet analysis of a square image.

x: float64 (n, n), n = 2^J. L rounded as floor(L + 0.5).
Returns (n, n): coarse block wc[0:2^L, 0:2^L]; at level j the three detail
blocks wc[0:2^j, 2^j:2^(j+1)], wc[2^j:2^(j+1), 0:2^j] and
wc[2^j:2^(j+1), 2^j:2^(j+1)].

>>> wc = multiscale.planar_decompose(np.ones((8, 8)), 2, multiscale.orthonormal_filter("haar"))
>>> wc.shape
(8, 8))"},
        {"planar_reconstruct", R"(planar_reconstruct(wc, L, h) -> x

Inverse of planar_decompose. wc: float64 (n, n), n = 2^J; L rounded as
floor(L + 0.5), below 0 read as 0, above J as J. Returns (n, n).

>>> h = multiscale.orthonormal_filter("daub4")
>>> x = np.eye(8)
>>> np.allclose(multiscale.planar_reconstruct(multiscale.planar_decompose(x, 1, h), 1, h), x)
True)"},
        {"decimate_coarse", R"(decimate_coarse(x, h) -> y

One periodized low-pass filter and decimate stage: n/2 values.
x: float64, 1-D of n = 2^J (or the first column of a 2-D array).
Returns 1-D for a 1-D input, else (n/2, 1).

>>> multiscale.decimate_coarse(np.ones(4), multiscale.orthonormal_filter("haar"))
array([1.41421356, 1.41421356]))"},
        {"decimate_detail", R"(decimate_detail(x, h) -> y

One periodized high-pass (mirror of h) filter and decimate stage: n/2 values.
x: float64, 1-D of n = 2^J (or the first column of a 2-D array).

>>> multiscale.decimate_detail(np.ones(4), multiscale.orthonormal_filter("haar"))
array([0., 0.]))"},
        {"interpolate_coarse", R"(interpolate_coarse(x, h) -> y

One periodized upsample and low-pass filter stage: 2n values, the transpose
of decimate_coarse. x: float64, 1-D of n = 2^J (or the first column).

>>> multiscale.interpolate_coarse(np.ones(2), multiscale.orthonormal_filter("haar")).shape
(4,))"},
        {"interpolate_detail", R"(interpolate_detail(x, h) -> y

One periodized upsample and high-pass filter stage: 2n values, the transpose
of decimate_detail. x: float64, 1-D of n = 2^J (or the first column).

>>> multiscale.interpolate_detail(np.ones(2), multiscale.orthonormal_filter("haar")).shape
(4,))"},
        {"symmetric_decompose", R"(symmetric_decompose(x, L, h, f) -> wc

Symmetric biorthogonal wavelet analysis (periodic boundary) down to level L,
with analysis low-pass h and its dual f, both centred.
x: float64, 1-D of n = 2^J or 2-D (n, k). Returns wc in x's shape, in
ortho_decompose's layout.

>>> h = np.array([-0.125, 0.25, 0.75, 0.25, -0.125]); f = np.array([0.5, 1.0, 0.5])
>>> multiscale.symmetric_decompose(np.arange(16.0), 2, h, f).shape
(16,))"},
        {"symmetric_reconstruct", R"(symmetric_reconstruct(wc, L, h, f) -> x

Inverse of symmetric_decompose with the same h and f. L below 0 is read as 0,
above J as J. Returns x in wc's shape.

>>> h = np.array([-0.125, 0.25, 0.75, 0.25, -0.125]); f = np.array([0.5, 1.0, 0.5])
>>> x = np.arange(16.0)
>>> wc = multiscale.symmetric_decompose(x, 2, h, f)
>>> np.allclose(multiscale.symmetric_reconstruct(wc, 2, h, f), x)
True)"},
        {"stationary_decompose", R"(stationary_decompose(x, L, h) -> table

Translation-invariant wavelet transform: the pyramid of x and of all its
circular shifts at once, down to level L (0 <= L < J).
x: float64, 1-D of n = 2^J (or the first column). Returns (n, J - L + 1):
column 0 the coarse values, column d the details of stage d.

>>> multiscale.stationary_decompose(np.arange(16.0), 2, multiscale.orthonormal_filter("haar")).shape
(16, 3))"},
        {"stationary_reconstruct", R"(stationary_reconstruct(table, h) -> x

Synthesis from a translation-invariant table, averaging over the shifts.
table: float64 (n, D + 1), n = 2^J, 0 <= D <= J. Returns 1-D of n.

>>> h = multiscale.orthonormal_filter("daub4"); x = np.arange(16.0)
>>> np.allclose(multiscale.stationary_reconstruct(multiscale.stationary_decompose(x, 2, h), h), x)
True)"},
        {"packet_decompose", R"(packet_decompose(x, D, h) -> table

The wavelet packet table to depth D (0 <= D <= J, rounded as floor(D + 0.5)).
x: float64, 1-D of n = 2^J (or the first column). Returns (n, D + 1): column
d holds the 2^d blocks of level d, each n/2^d long, in sequency order, which
is PyWavelets' order='freq'.

>>> multiscale.packet_decompose(np.arange(8.0), 3, multiscale.orthonormal_filter("haar")).shape
(8, 4))"},
        {"packet_reconstruct", R"(packet_reconstruct(table, h) -> x

Synthesis from a packet table that holds one basis (all other entries zero).
table: float64 (n, D + 1), n = 2^J, 0 <= D <= J. Returns 1-D of n.

>>> h = multiscale.orthonormal_filter("haar"); t = multiscale.packet_decompose(np.arange(8.0), 2, h)
>>> t[:, :2] = 0
>>> np.allclose(multiscale.packet_reconstruct(t, h), np.arange(8.0))
True)"},
        {"cospacket_decompose", R"(cospacket_decompose(x, D) -> table

The cosine packet (local cosine) table to depth D (-1 <= D <= 30, read as
trunc(D + 0.5)): sine-bell folding and the DCT-IV on every block.
x: float64, 1-D of n = 2^J (or the first column). Returns (n, D + 1): column
d holds the 2^d blocks of level d in time order.

>>> multiscale.cospacket_decompose(np.arange(16.0), 2).shape
(16, 3))"},
        {"cospacket_reconstruct", R"(cospacket_reconstruct(table) -> x

Synthesis from a cosine packet table that holds one basis.
table: float64 (n, D + 1), n = 2^J, 0 <= D <= J. Returns 1-D of n.

>>> t = multiscale.cospacket_decompose(np.arange(16.0), 2); t[:, 1:] = 0
>>> np.allclose(multiscale.cospacket_reconstruct(t), np.arange(16.0))
True)"},
        {"cosine_type2", R"(cosine_type2(x) -> y

Orthonormal DCT-II of n = 2^J samples (scipy.fft.dct(x, 2, norm='ortho')).
x: float64, 1-D or 2-D; only the first column of a matrix is transformed,
the rest of the result is zero. Returns y in x's shape.

>>> multiscale.cosine_type2(np.ones(4))
array([2., 0., 0., 0.]))"},
        {"cosine_type3", R"(cosine_type3(x) -> y

Orthonormal DCT-III of n = 2^J samples, the inverse of cosine_type2.
x: float64, 1-D or 2-D (first column only). Returns y in x's shape.

>>> multiscale.cosine_type3(np.array([2.0, 0, 0, 0]))
array([1., 1., 1., 1.]))"},
        {"sine_type2", R"(sine_type2(x) -> y

DST-II of n = 2^J samples: scipy.fft.dst(x, 2, norm='ortho') with y[0]
weighted by sqrt(2) and y[n-1] by 1/sqrt(2). x: float64, 1-D or 2-D (first
column only). Returns y in x's shape.

>>> multiscale.sine_type2(np.ones(4)).shape
(4,))"},
        {"sine_type3", R"(sine_type3(x) -> y

DST-III of n = 2^J samples, the inverse of sine_type2.
x: float64, 1-D or 2-D (first column only). Returns y in x's shape.

>>> x = np.arange(8.0); np.allclose(multiscale.sine_type3(multiscale.sine_type2(x)), x)
True)"},
        {"cosine_type4", R"(cosine_type4(x) -> y

Orthonormal DCT-IV of n = 2^J samples, its own inverse.
x: float64, 1-D or 2-D (first column only). Returns y in x's shape.

>>> x = np.arange(8.0); np.allclose(multiscale.cosine_type4(multiscale.cosine_type4(x)), x)
True)"},
        {"pyramid_decompose", R"(pyramid_decompose(x, L, degree) -> wc

Median-interpolating triadic pyramid of n = 3^J samples down to level L
(1 <= L <= J, truncated), degree 0 (repeat) or 2 (quadratic).
x: float64, 1-D (or a column). Returns 1-D of 2n: coarse part wc[0:3^L],
details of level j in wc[3^j:2*3^j], zeros elsewhere.

>>> multiscale.pyramid_decompose(np.arange(9.0), 1, 2).shape
(18,))"},
        {"pyramid_reconstruct", R"(pyramid_reconstruct(wc, L, degree) -> x

Inverse of pyramid_decompose: wc holds 2n values (an odd last one is
ignored), n = 3^J. Returns 1-D of n.

>>> x = np.arange(9.0); wc = multiscale.pyramid_decompose(x, 1, 2)
>>> np.allclose(multiscale.pyramid_reconstruct(wc, 1, 2), x)
True)"},
        {"nonlinear_triadic_predict", R"(nonlinear_triadic_predict(s, degree) -> f

Median-interpolating refinement: 3 values for each of the n values of s;
degree 2 quadratic (n >= 3), 0 repeats each value, others give zeros.
Returns 1-D of 3n.

>>> multiscale.nonlinear_triadic_predict(np.array([1.0, 2.0]), 0)
array([1., 1., 1., 2., 2., 2.]))"},
        {"average_pyramid_decompose", R"(average_pyramid_decompose(x, L, degree) -> wc

Average-interpolating triadic pyramid (block means) of n = 3^J samples, in
pyramid_decompose's layout and argument rules. Returns 1-D of 2n.

>>> multiscale.average_pyramid_decompose(np.arange(9.0), 1, 2).shape
(18,))"},
        {"average_pyramid_reconstruct", R"(average_pyramid_reconstruct(wc, L, degree) -> x

Inverse of average_pyramid_decompose. Returns 1-D of n.

>>> x = np.arange(9.0); wc = multiscale.average_pyramid_decompose(x, 1, 2)
>>> np.allclose(multiscale.average_pyramid_reconstruct(wc, 1, 2), x)
True)"},
        {"linear_triadic_predict", R"(linear_triadic_predict(s, degree) -> f

Linear point-value triadic refinement: 3 values for each of the n values of
s; degree 2 quadratic (n >= 3), 0 repeats, others give zeros. Returns 1-D of 3n.

>>> multiscale.linear_triadic_predict(np.array([1.0, 2.0]), 0)
array([1., 1., 1., 2., 2., 2.]))"},
        {"best_basis", R"(best_basis(table, cost, parameter=None) -> (pruned, blocks)

The best basis of a wavelet packet or cosine packet table for an additive cost.
table: float64 (n, D + 1) from packet_decompose or cospacket_decompose,
n = 2^J, 0 <= D <= J; column d holds 2^d blocks of n/2^d rows, block b of
column d splitting into blocks 2b and 2b+1 of column d+1 on the same rows.
cost: "entropy", "log_energy", "lp" (parameter 0 < p < 2) or "threshold"
(parameter t >= 0: the count of |c| > t). The search runs bottom-up; ties keep
the parent.
Returns pruned, the table with every entry outside the basis zero (ready for
packet_reconstruct or cospacket_reconstruct), and blocks, float64 (k, 2):
rows (level d, block b), ordered by their first row; block (d, b) covers rows
b*n/2^d .. (b+1)*n/2^d - 1.

>>> h = multiscale.orthonormal_filter("daub8")
>>> x = np.cos(2 * np.pi * 60 * np.arange(512) / 512)
>>> pruned, blocks = multiscale.best_basis(multiscale.packet_decompose(x, 6, h), "entropy")
>>> np.allclose(multiscale.packet_reconstruct(pruned, h), x)
True)"},
        {"hard_threshold", R"(hard_threshold(x, t) -> y

Hard thresholding: keep the values above a threshold, zero the rest.

x: any real array (integers and float32 are read as float64); t >= 0 one
value or an array of x's shape. y[i] = x[i] where |x[i]| > t, else 0, in x's
shape. NaN stays NaN; an infinite threshold zeros every value but NaN.

>>> multiscale.hard_threshold(np.array([-3, -1, 0.5, 2]), 1)
array([-3.,  0.,  0.,  2.]))"},
        {"soft_threshold", R"(soft_threshold(x, t) -> y

Soft thresholding: y = sign(x) * max(|x| - t, 0), in x's shape.

x: any real array (integers and float32 are read as float64); t >= 0 one
value or an array of x's shape. NaN stays NaN; an infinite threshold zeros
every value but NaN.

>>> multiscale.soft_threshold(np.array([-3, -1, 0.5, 2]), 1) + 0.0
array([-2.,  0.,  0.,  1.]))"},
        {"garrote_threshold", R"(garrote_threshold(x, t) -> y

Non-negative garrote thresholding, between hard and soft thresholding:
y = x - t^2 / x where |x| > t, else 0, in x's shape; NaN stays NaN.

x: any real array (integers and float32 are read as float64); t >= 0 one
value or an array of x's shape.

>>> multiscale.garrote_threshold(np.array([-4, -1, 0.5, 2]), 1)
array([-3.75,  0.  ,  0.  ,  1.5 ]))"},
        {"noise_sigma", R"(noise_sigma(wc, how=None) -> sigma

Noise level from the finest wavelet details: median(|d|) / 0.6745.

wc: coefficients of ortho_decompose, 1-D of n = 2^J >= 2 values (a float) or
2-D (n, k) with one signal per column (an array of k values); the finest
details wc[n/2:n] are used. With how="values", all values of wc are used and
the result is a float (for example a detail column of stationary_decompose).

>>> h = multiscale.orthonormal_filter("daub8")
>>> noise = 0.5 * np.random.default_rng(1).standard_normal(4096)
>>> round(multiscale.noise_sigma(multiscale.ortho_decompose(noise, 4, h)), 1)
0.5)"},
        {"universal_threshold", R"(universal_threshold(sigma, n) -> t

The universal threshold sigma * sqrt(2 log n) for n values of noise level
sigma: a float for a number sigma, otherwise an array of sigma's shape.

sigma >= 0 (a number or an array); n >= 1.

>>> round(multiscale.universal_threshold(1, 1024), 4)
3.7233)"},
        {"sure_threshold", R"(sure_threshold(d, sigma, rule=None) -> (t, risk)

The threshold minimising Stein's unbiased risk estimate of soft thresholding
of the values d / sigma, over 0 <= s <= sqrt(2 log m) (m values), and its
risk: t = sigma * s, risk = SURE(s) * sigma^2, both floats.
With rule="hybrid", a sparse d (sum(x^2 - 1) / m <= log2(m)^1.5 / sqrt(m))
gets the universal threshold sigma * sqrt(2 log m) instead.

d: nonempty real values of any shape; sigma > 0.

>>> d = np.r_[10 * np.ones(50), np.zeros(462)] + np.random.default_rng(1).standard_normal(512)
>>> t, risk = multiscale.sure_threshold(d, 1)
>>> 0 < t < np.sqrt(2 * np.log(512))
True)"},
        {"ortho_denoise", R"(ortho_denoise(x, L, h, rule=None, kind=None, sigma=None) -> (y, wc, t)

Wavelet shrinkage of a noisy signal with the orthogonal transform.

x: n = 2^J finite samples, 1-D or a row or column; L: the coarsest level,
0 <= L < J (L >= J leaves x unchanged, with a MultiscaleWarning); h: an
orthonormal low-pass filter. The details of levels L .. J-1 of
ortho_decompose(x, L, h) are thresholded, the coarse block kept, and
ortho_reconstruct gives y.
rule: "universal" (default, sigma sqrt(2 log n)) or "sure" (hybrid SURE per
level); kind: "hard", "soft" or "garrote", by default "hard" with "universal"
and "soft" with "sure"; sigma: the noise level, estimated by noise_sigma when
left out.
Returns y in x's shape, wc the thresholded coefficients (1-D, n) and t the
threshold of level j at t[j] (1-D, J; 0 below L).

>>> rng = np.random.default_rng(1)
>>> n = 2048
>>> clean = np.sin(2 * np.pi * 3 * np.arange(n) / n)
>>> noisy = clean + 0.2 * rng.standard_normal(n)
>>> y, wc, t = multiscale.ortho_denoise(noisy, 5, multiscale.orthonormal_filter("daub8"))
>>> bool(np.linalg.norm(y - clean) < 0.3 * np.linalg.norm(noisy - clean))
True)"},
        {"stationary_denoise",
         R"(stationary_denoise(x, L, h, rule=None, kind=None, sigma=None) -> (y, table, t)

Translation-invariant wavelet shrinkage: thresholding averaged over all
circular shifts.

The arguments of ortho_denoise. The detail columns 1 .. J-L of
stationary_decompose(x, L, h) (column l holds level J-l for every shift) are
thresholded, column 0 kept, and stationary_reconstruct averages the shifts;
sigma is estimated from column 1 when left out.
Returns y in x's shape, the thresholded table (n, J-L+1) and the thresholds t
(1-D, J; 0 below L).

>>> rng = np.random.default_rng(1)
>>> n = 2048
>>> clean = np.sign(np.sin(2 * np.pi * 3 * np.arange(n) / n))
>>> noisy = clean + 0.2 * rng.standard_normal(n)
>>> y, table, t = multiscale.stationary_denoise(noisy, 5, multiscale.orthonormal_filter("haar"))
>>> table.shape, t.shape
((2048, 7), (11,)))"},
    };
    const auto it = docs.find(name);
    return it == docs.end() ? "" : it->second;
}
