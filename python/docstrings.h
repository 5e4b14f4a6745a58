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
        {"planar_packet_decompose", R"(planar_packet_decompose(x, D, h) -> table

The two-dimensional wavelet packet table (quadtree) of a square image to depth
D (0 <= D <= J, rounded as floor(D + 0.5)). x: float64 (n, n), n = 2^J.
Returns (n, n * (D + 1)): table[:, d*n:(d+1)*n] is plane d, its 4^d subbands
of side s = n / 2^d at [i*s:(i+1)*s, j*s:(j+1)*s], in sequency order along
each axis (PyWavelets' WaveletPacket2D get_level(d, order='freq') lists them
in the same rows and columns).

>>> h = multiscale.orthonormal_filter("haar")
>>> multiscale.planar_packet_decompose(np.ones((8, 8)), 2, h).shape
(8, 24))"},
        {"planar_packet_reconstruct", R"(planar_packet_reconstruct(table, h) -> x

Synthesis from a two-dimensional packet table holding one basis (all other
entries zero). table: float64 (n, n * (D + 1)), n = 2^J, 0 <= D <= J.
Returns (n, n).

>>> h = multiscale.orthonormal_filter("daub4"); x = np.arange(64.0).reshape(8, 8)
>>> pruned, blocks = multiscale.best_basis(multiscale.planar_packet_decompose(x, 3, h), "entropy")
>>> blocks.shape[1], np.allclose(multiscale.planar_packet_reconstruct(pruned, h), x)
(3, True))"},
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
Or (n, n * (D + 1)) from planar_packet_decompose: a table of more than J + 1
columns, a multiple of n, is read as two-dimensional and searched as a
quadtree; its blocks are (k, 3) rows (level, block row, block column) in
depth-first order, children top left, top right, bottom left, bottom right.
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
    };
    const auto it = docs.find(name);
    return it == docs.end() ? "" : it->second;
}
