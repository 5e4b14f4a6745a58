// The docstring of every function and class of the Python module: what it computes, every
// parameter, the result's layout and a tested example. module.cpp puts each function's signature
// before its text. Indices are 0-based, as in Python. Signals run along `axis` (the last by
// default), every other axis is a batch; a table of one signal is (D + 1, n), levels first.
#pragma once

#include <map>
#include <string>

// Looks up the help text of one Python-visible name, function or exception class, in a table built
// into the program, and hands back a pointer to its characters. The table is made on the first
// call and only read afterwards, so later calls cost one ordered-map search and share the same
// data. The pointer leads into a string literal, which lives as long as the program: the caller
// may keep it but must not free or write it. A name that has no entry gives an empty text instead
// of a null pointer. As the function is inline, the sources that include it share one table.
inline const char* docstring(const std::string& name)
{
    // A function-local static is initialised once, even when several threads make the first call
    // together, and being const it can then be searched without a lock. Keys must match the
    // looked-up name exactly, case included; if a key is entered twice, the map keeps one entry
    // and drops the other without an error. In these raw literals backslashes and line breaks
    // stand as typed, and the first closing parenthesis followed directly by a double quote ends
    // the text. So an example whose last line is (8,) shows two parentheses before the quote: the
    // first is text, the second closes the literal.
    static const std::map<std::string, const char*> docs = {
        {"ortho_decompose", R"(
Periodized orthogonal wavelet analysis down to the coarsest level.

x: signals of n = 2^J samples along axis (float64; integers and booleans are
   converted); every other axis is a batch.
level: the coarsest level L, rounded as floor(L + 0.5); J - L stages run.
wavelet: the orthonormal low-pass filter, a name ("db4", "daub8", "sym8",
   "coif3", "haar", ...: multiscale.wavelist("orthonormal")) or its taps;
   the high-pass is its mirror.
axis: the axis of the samples (default -1, the last).
Returns the coefficients in x's shape: along axis, the coarse block
[0:2^L], then the details of level j at [2^j:2^(j+1)] for j = L .. J-1.

The Octave call on a matrix of signals in its columns is this call with
axis=0 on the same matrix.

PyWavelets: with the same taps, pywt.wavedec(x, w, mode='periodization',
level=J-L) equals ortho_decompose of np.roll(x, -(m/2-1)), its coarse block
rolled back by m/2-1 and its details negated (m = len(taps)).

>>> wc = multiscale.ortho_decompose(np.arange(8.0), 1, "db2")
>>> wc.shape
(8,)
>>> multiscale.ortho_decompose(np.ones((3, 16)), level=2, wavelet="haar").shape
(3, 16))"},
        {"ortho_reconstruct", R"(
Inverse of ortho_decompose: synthesis from the coarsest level up.

coefficients: along axis, n = 2^J values in ortho_decompose's layout (float64;
   integers and booleans are converted); every other axis is a batch.
level: the coarsest level L, rounded as floor(L + 0.5); below 0 read as 0,
   above J as J.
wavelet: the orthonormal filter of the analysis, a name or its taps.
axis: the axis of the samples (default -1, the last).
Returns the signals in the coefficients' shape.

>>> x = np.arange(16.0).reshape(2, 8)
>>> wc = multiscale.ortho_decompose(x, 1, "db2")
>>> np.allclose(multiscale.ortho_reconstruct(wc, 1, "db2"), x)
True)"},
        {"planar_decompose", R"(
Two-dimensional periodized orthogonal wavelet analysis of square images.

x: images of n x n pixels, n = 2^J, on axes (rows, columns) (float64;
   integers and booleans are converted); every other axis is a batch.
level: the coarsest level L, rounded as floor(L + 0.5).
wavelet: the orthonormal filter, a name or its taps.
axes: the axes of the rows and of the columns (default (-2, -1)).
Returns the coefficients in x's shape; of each image wc: the coarse block
wc[0:2^L, 0:2^L], and at level j the three detail blocks
wc[0:2^j, 2^j:2^(j+1)], wc[2^j:2^(j+1), 0:2^j] and wc[2^j:2^(j+1), 2^j:2^(j+1)].
An image wc[i, j] is the Octave matrix's element (i+1, j+1).

>>> multiscale.planar_decompose(np.ones((8, 8)), 2, "haar").shape
(8, 8)
>>> multiscale.planar_decompose(np.ones((5, 8, 8)), 2, "haar").shape
(5, 8, 8))"},
        {"planar_reconstruct", R"(
Inverse of planar_decompose.

coefficients: n x n images of coefficients, n = 2^J, on axes, in
   planar_decompose's layout; every other axis is a batch.
level: rounded as floor(L + 0.5), below 0 read as 0, above J as J.
wavelet: the orthonormal filter of the analysis, a name or its taps.
axes: the axes of the rows and of the columns (default (-2, -1)).
Returns the images in the coefficients' shape.

>>> x = np.eye(8)
>>> wc = multiscale.planar_decompose(x, 1, "db2")
>>> np.allclose(multiscale.planar_reconstruct(wc, 1, "db2"), x)
True)"},
        {"decimate_coarse", R"(
One periodized low-pass filter and decimate stage: n/2 values per signal.

x: signals of n = 2^J samples along axis; every other axis is a batch.
wavelet: the orthonormal filter, a name or its taps.
axis: the axis of the samples (default -1, the last).
Returns x's shape with n/2 along axis.

>>> multiscale.decimate_coarse(np.ones(4), "haar")
array([1.41421356, 1.41421356]))"},
        {"decimate_detail", R"(
One periodized high-pass (the filter's mirror) and decimate stage: n/2
values per signal.

x: signals of n = 2^J samples along axis; every other axis is a batch.
wavelet: the orthonormal filter, a name or its taps.
axis: the axis of the samples (default -1, the last).
Returns x's shape with n/2 along axis.

>>> multiscale.decimate_detail(np.ones((2, 4)), "haar")
array([[0., 0.],
       [0., 0.]]))"},
        {"interpolate_coarse", R"(
One periodized upsample and low-pass filter stage: 2n values per signal.

The transpose of decimate_coarse.
x: signals of n values along axis; every other axis is a batch.
wavelet: the orthonormal filter, a name or its taps.
axis: the axis of the samples (default -1, the last).
Returns x's shape with 2n along axis.

>>> multiscale.interpolate_coarse(np.ones(2), "haar").shape
(4,))"},
        {"interpolate_detail", R"(
One periodized upsample and high-pass filter stage: 2n values per signal.

The transpose of decimate_detail.
x: signals of n values along axis; every other axis is a batch.
wavelet: the orthonormal filter, a name or its taps.
axis: the axis of the samples (default -1, the last).
Returns x's shape with 2n along axis.

>>> multiscale.interpolate_detail(np.ones((2, 3)), "haar", axis=0).shape
(4, 3))"},
        {"symmetric_decompose", R"(
Symmetric biorthogonal wavelet analysis (periodic boundary) down to the
coarsest level.

x: signals of n = 2^J samples along axis; every other axis is a batch.
level: the coarsest level L, rounded as floor(L + 0.5).
wavelet: a symmetric pair's name ("bior4.4", ...: multiscale.wavelist(
   "biorthogonal")), or the centred analysis low-pass taps h.
dual: the centred dual taps f when wavelet gives taps; None with a name.
axis: the axis of the samples (default -1, the last).
Returns the coefficients in x's shape, in ortho_decompose's layout.

>>> multiscale.symmetric_decompose(np.arange(16.0), 2, "bior2.2").shape
(16,)
>>> h = np.array([-0.125, 0.25, 0.75, 0.25, -0.125]); f = np.array([0.5, 1.0, 0.5])
>>> multiscale.symmetric_decompose(np.arange(16.0), 2, h, f).shape
(16,))"},
        {"symmetric_reconstruct", R"(
Inverse of symmetric_decompose, with the same pair.

coefficients: along axis, n = 2^J values in symmetric_decompose's layout;
   every other axis is a batch.
level: rounded as floor(L + 0.5); below 0 read as 0, above J as J.
wavelet, dual: the pair of the analysis, its name or the taps h and f.
axis: the axis of the samples (default -1, the last).
Returns the signals in the coefficients' shape.

>>> x = np.arange(32.0).reshape(2, 16)
>>> wc = multiscale.symmetric_decompose(x, 2, "bior4.4")
>>> np.allclose(multiscale.symmetric_reconstruct(wc, 2, "bior4.4"), x)
True)"},
        {"planar_symmetric_decompose", R"(
Two-dimensional symmetric biorthogonal wavelet analysis (periodic boundary) of
images of 2^a x 2^b pixels: at each level the columns, then the rows of the
coarse block, each line by symmetric_decompose's stage, J = min(a, b) levels.

x: images of 2^a x 2^b pixels, square or not, along axes; every other axis is a
   batch.
level: the coarsest level L, rounded as floor(L + 0.5).
wavelet: a symmetric pair's name ("bior4.4", ...), or the analysis taps h.
dual: the dual taps f when wavelet gives taps; None with a name.
axes: the axes of an image's rows and columns (default (-2, -1)).
Returns the coefficients in x's shape, in planar_decompose's layout.

PyWavelets: pywt.wavedec2(x, 'biorN.M', mode='periodization', level=J-L)
gives at level j (k = 2^j) cA = wc[:k, :k] (coarsest level),
cH = -wc[k:2k, :k], cV = -wc[:k, k:2k] and cD = wc[k:2k, k:2k]: no shift, no
band swapped; for a rectangle the blocks are r x c, r = 2^(a-J+j), c = 2^(b-J+j).

>>> wc = multiscale.planar_symmetric_decompose(np.ones((8, 8)), 0, "bior2.2")
>>> round(wc[0, 0], 12), np.abs(wc.ravel()[1:]).max() < 1e-12
(8.0, True))"},
        {"planar_symmetric_reconstruct", R"(
Inverse of planar_symmetric_decompose, with the same pair.

coefficients: images of 2^a x 2^b values, square or not, along axes, in
   planar_symmetric_decompose's layout; every other axis is a batch.
level: rounded as floor(L + 0.5); below 0 read as 0, above J as J.
wavelet, dual: the pair of the analysis, its name or the taps h and f.
axes: the axes of an image's rows and columns (default (-2, -1)).
Returns the images in the coefficients' shape.

>>> x = np.eye(8)
>>> wc = multiscale.planar_symmetric_decompose(x, 1, "bior4.4")
>>> np.allclose(multiscale.planar_symmetric_reconstruct(wc, 1, "bior4.4"), x)
True)"},
        {"stationary_decompose", R"(
Translation-invariant wavelet transform: the pyramid of a signal and of all
its circular shifts.

x: signals of n = 2^J samples along axis; every other axis is a batch.
level: the coarsest level L (0 <= L < J).
wavelet: the orthonormal filter, a name or its taps.
axis: the axis of the samples (default -1, the last).
Returns a table of D + 1 = J - L + 1 rows of n per signal, a levels axis put
before the samples axis: (D + 1, n) for one signal, (k, D + 1, n) for k
signals along the last axis. Row 0 holds the coarse values, row d the
details of stage d. (The Octave table is its transpose, n x (D + 1).)

>>> multiscale.stationary_decompose(np.arange(16.0), 2, "haar").shape
(3, 16))"},
        {"stationary_reconstruct", R"(
Synthesis from a translation-invariant table, averaging over the shifts.

table: tables (D + 1, n) as stationary_decompose gives them, n = 2^J,
   0 <= D <= J: samples along axis, levels on the axis before it; every
   other axis is a batch.
wavelet: the orthonormal filter of the analysis, a name or its taps.
axis: the samples axis of the table (default -1, the last).
Returns the signals: the table's shape without its levels axis.

>>> x = np.arange(16.0)
>>> table = multiscale.stationary_decompose(x, 2, "db2")
>>> np.allclose(multiscale.stationary_reconstruct(table, "db2"), x)
True)"},
        {"planar_stationary_decompose", R"(
Translation-invariant wavelet transform of images of 2^a x 2^b pixels: the
planar transform of an image and of all its circular shifts at once.

x: images of n x n pixels, n = 2^J, or R x C = 2^a x 2^b (J = min(a, b)),
   along axes; every other axis is a batch.
level: the coarsest level L (0 <= L <= J), rounded as floor(L + 0.5).
wavelet: the orthonormal filter, a name or its taps.
axes: the axes of an image's rows and columns (default (-2, -1)).
Returns per image a table of n x n * (3D + 1), D = J - L: n x n planes side
by side, plane p at table[:, p*n:(p+1)*n]. Plane 0 holds the coarse values;
planes 3l - 2, 3l - 1 and 3l the details of stage l = 1 .. D, high-pass down
the columns, along the rows and both ways. A plane of stage l (the coarse
plane: l = D) is a grid of 2^l x 2^l blocks of n/2^l x n/2^l: block (a, b) is
that subband of planar_decompose of np.roll(x, (s, t), axis=(0, 1)), s and t
being a and b with their l binary digits reversed. Each plane holds the
numbers of pywt.swt2's cH, cV, cD (and plane 0 its deepest cA) up to
alignment and sign. A rectangle R x C gives (R, C, 3D + 1) instead, plane p at
table[..., p] (blocks of R/2^l x C/2^l), the planes axis after the image's.

>>> multiscale.planar_stationary_decompose(np.array([[1.0, 2.0], [3.0, 4.0]]), 0, "haar")
array([[ 5.,  5.,  2.,  2.,  1., -1.,  0.,  0.],
       [ 5.,  5., -2., -2.,  1., -1.,  0.,  0.]]))"},
        {"planar_stationary_reconstruct", R"(
Synthesis from planar translation-invariant tables, averaging over the shifts.

table: tables of n x n * (3D + 1) values, n = 2^J, 0 <= D <= J, along axes,
   as planar_stationary_decompose lays them out; every other axis is a batch.
   Where the axes make no such table, the axis before them and they are read
   as a rectangle's (R, C, 3D + 1) table (the last three by default).
wavelet: the orthonormal filter of the analysis, a name or its taps.
axes: the axes of a table's rows and columns (default (-2, -1)).
Returns per table the n x n (R x C) image.

>>> x = np.arange(64.0).reshape(8, 8)
>>> t = multiscale.planar_stationary_decompose(x, 1, "db2")
>>> np.allclose(multiscale.planar_stationary_reconstruct(t, "db2"), x)
True)"},
        {"planar_packet_decompose", R"(
The two-dimensional wavelet packet table (quadtree) of images of 2^a x 2^b
pixels.

x: images of n x n pixels, n = 2^J, or R x C = 2^a x 2^b (J = min(a, b)),
   along axes; every other axis is a batch.
depth: the depth D (0 <= D <= J), rounded as floor(D + 0.5).
wavelet: the orthonormal filter, a name or its taps.
axes: the axes of an image's rows and columns (default (-2, -1)).
Returns per image a table of n x n * (D + 1): table[:, d*n:(d+1)*n] is plane
d, its 4^d subbands of side s = n / 2^d at [i*s:(i+1)*s, j*s:(j+1)*s], in
sequency order along each axis (PyWavelets' WaveletPacket2D
get_level(d, order='freq') lists them in the same rows and columns). A
rectangle R x C gives (R, C, D + 1) instead: plane d at table[..., d], its
subbands R/2^d x C/2^d; a batch (..., R, C) gives (..., R, C, D + 1), the
planes axis after the image's.

>>> multiscale.planar_packet_decompose(np.ones((8, 8)), 2, "haar").shape
(8, 24)
>>> multiscale.planar_packet_decompose(np.ones((8, 32)), 2, "haar").shape
(8, 32, 3))"},
        {"planar_packet_reconstruct", R"(
Synthesis from two-dimensional packet tables holding one basis (all other
entries zero).

table: tables of n x n * (D + 1) values, n = 2^J, 0 <= D <= J, along axes;
   every other axis is a batch. Where the axes make no such table, the axis
   before them and they are read as a rectangle's (R, C, D + 1) table (the
   last three by default); only (R, 2, 2) and (R, 1, 1) fit both readings and
   stay batches of square tables.
wavelet: the orthonormal filter of the analysis, a name or its taps.
axes: the axes of a table's rows and columns (default (-2, -1)).
Returns per table the n x n (R x C) image.

>>> x = np.arange(64.0).reshape(8, 8)
>>> table = multiscale.planar_packet_decompose(x, 3, "db2")
>>> pruned, blocks = multiscale.best_basis(table, "entropy")
>>> blocks.shape[1], np.allclose(multiscale.planar_packet_reconstruct(pruned, "db2"), x)
(3, True))"},
        {"packet_decompose", R"(
The wavelet packet table to a given depth.

x: signals of n = 2^J samples along axis; every other axis is a batch.
depth: the depth D (0 <= D <= J), rounded as floor(D + 0.5).
wavelet: the orthonormal filter, a name or its taps.
axis: the axis of the samples (default -1, the last).
Returns a table of D + 1 rows of n per signal, a levels axis put before the
samples axis: (D + 1, n) for one signal, (k, D + 1, n) for k signals along
the last axis. Row d holds the 2^d blocks of level d, each n/2^d long, in
sequency order, which is PyWavelets' order='freq'. (The Octave table is its
transpose, n x (D + 1).)

>>> multiscale.packet_decompose(np.arange(8.0), 3, "haar").shape
(4, 8))"},
        {"packet_reconstruct", R"(
Synthesis from a packet table that holds one basis (all other entries
zero).

table: tables (D + 1, n), n = 2^J, 0 <= D <= J: samples along axis, levels on
   the axis before it; every other axis is a batch.
wavelet: the orthonormal filter of the analysis, a name or its taps.
axis: the samples axis of the table (default -1, the last).
Returns the signals: the table's shape without its levels axis.

>>> t = multiscale.packet_decompose(np.arange(8.0), 2, "haar")
>>> t[:2] = 0
>>> np.allclose(multiscale.packet_reconstruct(t, "haar"), np.arange(8.0))
True)"},
        {"cospacket_decompose", R"(
The cosine packet (local cosine) table to a given depth.

Sine-bell folding and the DCT-IV on every block.
x: signals of n = 2^J samples along axis; every other axis is a batch.
depth: the depth D (-1 <= D <= 30), read as trunc(D + 0.5).
axis: the axis of the samples (default -1, the last).
Returns a table of D + 1 rows of n per signal, levels before samples as
packet_decompose's: row d holds the 2^d blocks of level d in time order.

>>> multiscale.cospacket_decompose(np.arange(16.0), 2).shape
(3, 16))"},
        {"cospacket_reconstruct", R"(
Synthesis from a cosine packet table that holds one basis.

table: tables (D + 1, n), n = 2^J, 0 <= D <= J: samples along axis, levels on
   the axis before it; every other axis is a batch.
axis: the samples axis of the table (default -1, the last).
Returns the signals: the table's shape without its levels axis.

>>> t = multiscale.cospacket_decompose(np.arange(16.0), 2); t[1:] = 0
>>> np.allclose(multiscale.cospacket_reconstruct(t), np.arange(16.0))
True)"},
        {"cosine_type2", R"(
Orthonormal DCT-II of signals of n = 2^J samples.

scipy.fft.dct(x, 2, norm='ortho').

x: signals along axis; every other axis is a batch.
axis: the axis of the samples (default -1, the last).
Returns the transforms in x's shape.

>>> multiscale.cosine_type2(np.ones(4))
array([2., 0., 0., 0.]))"},
        {"cosine_type3", R"(
Orthonormal DCT-III of signals of n = 2^J samples, the inverse of cosine_type2.

x: signals along axis; every other axis is a batch.
axis: the axis of the samples (default -1, the last).
Returns the transforms in x's shape.

>>> multiscale.cosine_type3(np.array([2.0, 0, 0, 0]))
array([1., 1., 1., 1.]))"},
        {"sine_type2", R"(
DST-II of signals of n = 2^J samples.

scipy.fft.dst(x, 2, norm='ortho') with y[0] weighted by sqrt(2) and y[n-1] by
1/sqrt(2).
x: signals along axis; every other axis is a batch.
axis: the axis of the samples (default -1, the last).
Returns the transforms in x's shape.

>>> multiscale.sine_type2(np.ones(4)).shape
(4,))"},
        {"sine_type3", R"(
DST-III of signals of n = 2^J samples, the inverse of sine_type2.

x: signals along axis; every other axis is a batch.
axis: the axis of the samples (default -1, the last).
Returns the transforms in x's shape.

>>> x = np.arange(8.0); np.allclose(multiscale.sine_type3(multiscale.sine_type2(x)), x)
True)"},
        {"cosine_type4", R"(
Orthonormal DCT-IV of signals of n = 2^J samples, its own inverse.

x: signals along axis; every other axis is a batch.
axis: the axis of the samples (default -1, the last).
Returns the transforms in x's shape.

>>> x = np.arange(8.0); np.allclose(multiscale.cosine_type4(multiscale.cosine_type4(x)), x)
True)"},
        {"pyramid_decompose", R"(
Median-interpolating triadic pyramid of signals of n = 3^J samples.

x: signals along axis; every other axis is a batch.
level: the coarsest level L (1 <= L <= J), truncated.
degree: 0 (repeat) or 2 (quadratic).
axis: the axis of the samples (default -1, the last).
Returns x's shape with 2n along axis: the coarse part [0:3^L], the details
of level j at [3^j:2*3^j], zeros elsewhere.

>>> multiscale.pyramid_decompose(np.arange(9.0), 1, 2).shape
(18,))"},
        {"pyramid_reconstruct", R"(
Inverse of pyramid_decompose.

coefficients: along axis, 2n values in pyramid_decompose's layout, n = 3^J
   (an odd last value is ignored); every other axis is a batch.
level, degree: those of the analysis.
axis: the axis of the coefficients (default -1, the last).
Returns the coefficients' shape with n along axis.

>>> x = np.arange(9.0); wc = multiscale.pyramid_decompose(x, 1, 2)
>>> np.allclose(multiscale.pyramid_reconstruct(wc, 1, 2), x)
True)"},
        {"nonlinear_triadic_predict", R"(
Median-interpolating refinement: 3 values for each value of a sequence.

values: sequences of n values along axis; every other axis is a batch.
degree: 2 quadratic (n >= 3), 0 repeats each value; others give zeros.
axis: the axis of the values (default -1, the last).
Returns values' shape with 3n along axis.

>>> multiscale.nonlinear_triadic_predict(np.array([1.0, 2.0]), 0)
array([1., 1., 1., 2., 2., 2.]))"},
        {"average_pyramid_decompose", R"(
Average-interpolating triadic pyramid (block means) of signals of n = 3^J
samples.

In pyramid_decompose's layout and argument rules.
x: signals along axis; every other axis is a batch.
level: the coarsest level L (1 <= L <= J), truncated.
degree: 0 or 2.
axis: the axis of the samples (default -1, the last).
Returns x's shape with 2n along axis.

>>> multiscale.average_pyramid_decompose(np.arange(9.0), 1, 2).shape
(18,))"},
        {"average_pyramid_reconstruct", R"(
Inverse of average_pyramid_decompose.

coefficients: along axis, 2n values, n = 3^J; every other axis is a batch.
level, degree: those of the analysis.
axis: the axis of the coefficients (default -1, the last).
Returns the coefficients' shape with n along axis.

>>> x = np.arange(9.0); wc = multiscale.average_pyramid_decompose(x, 1, 2)
>>> np.allclose(multiscale.average_pyramid_reconstruct(wc, 1, 2), x)
True)"},
        {"linear_triadic_predict", R"(
Linear point-value triadic refinement: 3 values for each value of a
sequence.

values: sequences of n values along axis; every other axis is a batch.
degree: 2 quadratic (n >= 3), 0 repeats; others give zeros.
axis: the axis of the values (default -1, the last).
Returns values' shape with 3n along axis.

>>> multiscale.linear_triadic_predict(np.array([1.0, 2.0]), 0)
array([1., 1., 1., 2., 2., 2.]))"},
        {"classic_signal", R"(
The classic test signals of wavelet denoising, as the Octave function gives
them (the same bits).

name: "doppler", "blocks", "bumps" or "heavisine".
n: the number of samples (n >= 1), taken at t = i/n, i = 0 .. n-1.
Returns the 1-D float64 signal, unscaled (scale it to the signal-to-noise
ratio you want, for instance x = 7 * x / x.std() for noise of level 1):
doppler sqrt(t (1-t)) sin(2 pi 1.05 / (t + 0.05)), oscillations that slow
down; blocks, a sum of 11 steps; bumps, a sum of 11 narrow peaks
(1 + |t - t_k| / w_k)^-4; heavisine 4 sin(4 pi t) - sign(t - 0.3) -
sign(0.72 - t). Without arguments, the list of names.

>>> multiscale.classic_signal()
['doppler', 'blocks', 'bumps', 'heavisine']
>>> multiscale.classic_signal("heavisine", 4).round(12)
array([ 0.,  0., -2.,  0.]))"},
        {"best_basis", R"(
The best basis of a wavelet packet or cosine packet table for an additive
cost.

table: tables (D + 1, n) from packet_decompose or cospacket_decompose,
   n = 2^J, 0 <= D <= J: samples along axis, levels on the axis before it;
   every other axis is a batch. Row d holds 2^d blocks of n/2^d samples,
   block b of row d splitting into blocks 2b and 2b+1 of row d+1.
   Or images (n, n * (D + 1)) from planar_packet_decompose, along the last
   two axes (a table that reads as (D + 1, n) is read so): searched as a
   quadtree; its blocks are then (k, 3) rows (level, block row, block
   column) in depth-first order, children top left, top right, bottom left,
   bottom right. Or a rectangle's table (R, C, D + 1) along the last three
   axes, where the last two read as neither; the pruned table keeps its
   shape.
cost: "entropy", "log_energy", "lp" (parameter 0 < p < 2) or "threshold"
   (parameter t >= 0: the count of |c| > t).
parameter: the cost's parameter, None for the costs that take none.
axis: the samples axis of the table (default -1, the last).
The search runs bottom-up; ties keep the parent.
Returns (pruned, blocks): pruned, the table with every entry outside the
basis zero (ready for packet_reconstruct or cospacket_reconstruct), in the
table's shape; blocks, float64 (k, 2), one row (level d, block b) per block,
ordered by their first sample; block (d, b) covers samples
b*n/2^d .. (b+1)*n/2^d - 1. For a batch of tables, blocks is a list of such
arrays, one per table in the order of np.ndindex over the batch axes.

>>> x = np.cos(2 * np.pi * 60 * np.arange(512) / 512)
>>> pruned, blocks = multiscale.best_basis(multiscale.packet_decompose(x, 6, "db4"), "entropy")
>>> np.allclose(multiscale.packet_reconstruct(pruned, "db4"), x)
True)"},
        {"MultiscaleError", R"(
MultiscaleError(text)

The base of every error the module raises; each is also a ValueError,
TypeError or MemoryError (MultiscaleValueError, MultiscaleTypeError,
MultiscaleMemoryError), and carries the identifier Octave's error carries,
multiscale:<function>:<reason>, as its identifier attribute.

>>> try:
...     multiscale.ortho_decompose(np.ones(12), 1, "db4")
... except multiscale.MultiscaleError as e:
...     print(e.identifier, isinstance(e, ValueError))
multiscale:ortho_decompose:length True
)"},
        {"MultiscaleValueError", R"(
MultiscaleValueError(text)

A call refused for its values or shapes (a MultiscaleError and a ValueError).

>>> issubclass(multiscale.MultiscaleValueError, ValueError)
True
)"},
        {"MultiscaleTypeError", R"(
MultiscaleTypeError(text)

A call refused for the type of an argument, such as complex or text data (a
MultiscaleError and a TypeError).

>>> try:
...     multiscale.cosine_type2(np.ones(4, dtype=complex))
... except TypeError as e:
...     print(e.identifier)
multiscale:cosine_type2:type
)"},
        {"MultiscaleMemoryError", R"(
MultiscaleMemoryError(text)

A call that could not allocate its result or scratch (a MultiscaleError and a
MemoryError); the text says how many bytes were asked for.

>>> issubclass(multiscale.MultiscaleMemoryError, MemoryError)
True
)"},
        {"MultiscaleWarning", R"(
MultiscaleWarning(text)

The warning of a call that reads only part of its input; its identifier
attribute is the one Octave's warning carries. The module's own calls lay
out every signal as its plug-in reads it and give none of the plug-ins'
first-column warnings.

>>> issubclass(multiscale.MultiscaleWarning, UserWarning)
True
)"},
        {"hard_threshold", R"(
Hard thresholding: keep the values above a threshold, zero the rest.

x: any real array (integers and float32 are read as float64).
t: the threshold, >= 0, one value or an array of x's shape.
Returns y[i] = x[i] where |x[i]| > t, else 0, in x's shape. NaN stays NaN; an
infinite threshold zeros every value but NaN.

>>> multiscale.hard_threshold(np.array([-3, -1, 0.5, 2]), 1)
array([-3.,  0.,  0.,  2.]))"},
        {"soft_threshold", R"(
Soft thresholding: y = sign(x) * max(|x| - t, 0), in x's shape.

x: any real array (integers and float32 are read as float64).
t: the threshold, >= 0, one value or an array of x's shape.
NaN stays NaN; an infinite threshold zeros
every value but NaN.

>>> multiscale.soft_threshold(np.array([-3, -1, 0.5, 2]), 1) + 0.0
array([-2.,  0.,  0.,  1.]))"},
        {"garrote_threshold", R"(
Non-negative garrote thresholding, between hard and soft thresholding:
y = x - t^2 / x where |x| > t, else 0, in x's shape; NaN stays NaN.

x: any real array (integers and float32 are read as float64).
t: the threshold, >= 0, one value or an array of x's shape.

>>> multiscale.garrote_threshold(np.array([-4, -1, 0.5, 2]), 1)
array([-3.75,  0.  ,  0.  ,  1.5 ]))"},
        {"noise_sigma", R"(
Noise level from the finest wavelet details: median(|d|) / 0.6745.

wc: coefficients of ortho_decompose, 1-D of n = 2^J >= 2 values (a float) or
2-D (n, k) with one signal per column (an array of k values); the finest
details wc[n/2:n] are used. With how="values", all values of wc are used and
the result is a float (for example a detail row of stationary_decompose).
how: None, or "values".

>>> h = multiscale.orthonormal_filter("daub8")
>>> noise = 0.5 * np.random.default_rng(1).standard_normal(4096)
>>> round(multiscale.noise_sigma(multiscale.ortho_decompose(noise, 4, h)), 1)
0.5)"},
        {"universal_threshold", R"(
The universal threshold sigma * sqrt(2 log n) for n values of noise level
sigma: a float for a number sigma, otherwise an array of sigma's shape.

sigma: the noise level, >= 0, a number or an array.
n: the count of values, >= 1.

>>> round(multiscale.universal_threshold(1, 1024), 4)
3.7233)"},
        {"sure_threshold", R"(
The threshold minimising Stein's unbiased risk estimate of soft thresholding
of the values d / sigma, over 0 <= s <= sqrt(2 log m) (m values), and its
risk: t = sigma * s, risk = SURE(s) * sigma^2, both floats.
With rule="hybrid", a sparse d (sum(x^2 - 1) / m <= log2(m)^1.5 / sqrt(m))
gets the universal threshold sigma * sqrt(2 log m) instead.

d: nonempty real values of any shape.
sigma: the noise level, > 0.
rule: None, or "hybrid".

>>> d = np.r_[10 * np.ones(50), np.zeros(462)] + np.random.default_rng(1).standard_normal(512)
>>> t, risk = multiscale.sure_threshold(d, 1)
>>> 0 < t < np.sqrt(2 * np.log(512))
True)"},
        {"ortho_denoise", R"(
Wavelet shrinkage of a noisy signal with the orthogonal transform.

x: n = 2^J finite samples, 1-D or a row or column.
level: the coarsest level L, 0 <= L < J (L >= J leaves x unchanged, with a
   MultiscaleWarning).
wavelet: the orthonormal low-pass filter, a name or its taps.
The details of levels L .. J-1 of ortho_decompose(x, L, wavelet) are
thresholded, the coarse block kept, and ortho_reconstruct gives y.
rule: "sure" (default, hybrid SURE per level), "universal" (sigma
sqrt(2 log n)) or "bayes" (BayesShrink per level); kind: "hard", "soft" or
"garrote", by default "garrote" with "sure", "hard" with "universal" and "soft"
with "bayes"; sigma: the noise level, or where noise_sigma's estimate comes
from: "finest" (default, the finest details) or "level" (each level's own;
"subband" is the same).
mode: None or "periodization" (default) for n = 2^J samples as they are; any
   mode of extend_signal takes any n >= 2: x is extended to the next 2^J,
   denoised, and cropped back (wc and t are the extension's).
Returns y in x's shape, wc the thresholded coefficients (1-D, 2^J) and t the
threshold of level j at t[j] (1-D, J; 0 below L).

>>> rng = np.random.default_rng(1)
>>> n = 2048
>>> clean = np.sin(2 * np.pi * 3 * np.arange(n) / n)
>>> noisy = clean + 0.2 * rng.standard_normal(n)
>>> y, wc, t = multiscale.ortho_denoise(noisy, 5, "daub8")
>>> bool(np.linalg.norm(y - clean) < 0.3 * np.linalg.norm(noisy - clean))
True
>>> y, wc, t = multiscale.ortho_denoise(noisy[:1000], 5, "daub8", mode="symmetric")
>>> y.shape, wc.shape
((1000,), (1024,)))"},
        {"stationary_denoise", R"(
Translation-invariant wavelet shrinkage: thresholding averaged over all
circular shifts.

x, level, wavelet, rule, kind, sigma, mode: as ortho_denoise's, but the default rule
is "universal" (hard), which measured best here. The detail rows
1 .. J-L of stationary_decompose(x, L, wavelet) (row l holds level J-l for
every shift) are thresholded, row 0 kept, and stationary_reconstruct averages
the shifts; sigma is estimated from row 1 when left out.
Returns y in x's shape, the thresholded table (J-L+1, n) and the thresholds t
(1-D, J; 0 below L).

>>> rng = np.random.default_rng(1)
>>> n = 2048
>>> clean = np.sign(np.sin(2 * np.pi * 3 * np.arange(n) / n))
>>> noisy = clean + 0.2 * rng.standard_normal(n)
>>> y, table, t = multiscale.stationary_denoise(noisy, 5, "haar")
>>> table.shape, t.shape
((7, 2048), (11,)))"},
        {"extend_signal", R"(
Extension of signals to the next length the transforms take.

x: signals of n >= 1 samples along axis; every other axis is a batch.
mode: how the samples beyond the ends are made, by PyWavelets' names:
   "zero", "constant" (the edge value), "symmetric" (half-point: x[k-1]
   before x[0]), "reflect" (whole-point: x[k]), "periodic", "smooth"
   (linear extrapolation), "antisymmetric", "antireflect".
level: the coarsest level L (optional, an integer >= 0).
axis: the axis of the samples (default -1, the last).
Returns the signals of N samples along axis: N = 2^J, the next power of two
(J = ceil(log2 n)); with level L, the next multiple of 2^(J-L) (n itself
when L >= J), the length J - L halvings take. x lies at [a:a+n],
a = (N - n) // 2; crop_signal(y, n) gives it back.

PyWavelets: y is pywt.pad(x, (a, N - n - a), mode) (numpy.pad with 'edge',
'symmetric', 'reflect', 'wrap' for constant, symmetric, reflect, periodic),
bit for bit; a transform of y is PyWavelets' with mode='periodization' of
that pad, through the transform's mapping. It is not pywt.wavedec(x, w,
mode): PyWavelets extends every level again and keeps (n + m - 1) // 2
coefficients per level. Signals of 2^J samples are left as they are.

>>> multiscale.extend_signal(np.array([1.0, 2, 3, 4, 5]), "symmetric")
array([1., 1., 2., 3., 4., 5., 5., 4.])
>>> multiscale.extend_signal(np.zeros((3, 1000)), "zero", 7).shape
(3, 1000))"},
        {"extend_image", R"(
Extension of images to the next size the transforms take.

x: images along axes (rows, columns); every other axis is a batch.
mode: as extend_signal's, down the columns, then along the rows.
level: the coarsest level L (optional, an integer >= 0).
axes: the rows and columns axes (default (-2, -1)).
Returns images of R x C: each side its next power of two; with level L,
each side the next multiple of 2^(J-L), J = ceil(log2 of the shorter side).
x lies at rows [a:a+rows] and columns [b:b+cols], a = (R - rows) // 2,
b = (C - cols) // 2; crop_image(y, x.shape[-2:]) gives it back.
PyWavelets: pywt.pad(x, ((a, R - rows - a), (b, C - cols - b)), mode).

>>> multiscale.extend_image(np.ones((286, 489)), "reflect").shape
(512, 512)
>>> multiscale.extend_image(np.ones((286, 489)), "reflect", 3).shape
(320, 512))"},
        {"crop_signal", R"(
The samples of signals that extend_signal extended.

y: signals of N samples along axis (every other axis a batch), such as
   extend_signal's result or what a transform gave back for it.
n: the length before the extension, 1 <= n <= N.
axis: the axis of the samples (default -1, the last).
Returns y[..., a:a+n] along axis, a = (N - n) // 2.

>>> multiscale.crop_signal(np.array([1.0, 1, 2, 3, 4, 5, 5, 4]), 5)
array([1., 2., 3., 4., 5.]))"},
        {"crop_image", R"(
The pixels of images that extend_image extended.

y: images of R x C along axes (every other axis a batch).
shape: (rows, cols), the size before the extension, within (R, C).
axes: the rows and columns axes (default (-2, -1)).
Returns y[a:a+rows, b:b+cols], a = (R - rows) // 2, b = (C - cols) // 2.

>>> x = np.arange(15.0).reshape(3, 5)
>>> y = multiscale.extend_image(x, "smooth")
>>> y.shape, bool((multiscale.crop_image(y, x.shape) == x).all())
((4, 8), True))"},
        {"bayes_threshold", R"(
The BayesShrink threshold of a subband: sigma^2 / s with
s = sqrt(max(mean(d^2) - sigma^2, 0)), the deviation of the signal under the
noise; max |d| when s = 0 (every value shrinks to 0), 0 when sigma = 0. A float.

d: nonempty real values of any shape.
sigma: the noise level, a finite value >= 0.

>>> d = 2 * np.random.default_rng(1).standard_normal(1000)
>>> round(multiscale.bayes_threshold(d, 1), 1)
0.6)"},
        {"planar_denoise", R"(
Wavelet shrinkage of a noisy image with the orthogonal planar transform.

x: an image of 2^a x 2^b finite pixels (a, b >= 1), any real dtype (integers
   read as their values, not rescaled), or rows x cols x pages (a colour
   image, denoised page by page).
level: the coarsest level L, 0 <= L < J, J = log2 of the shorter side.
wavelet: the orthonormal low-pass filter, a name or its taps.
Each subband of levels L .. J-1 of planar_decompose(x, L, wavelet) gets its
own threshold and is shrunk; planar_reconstruct gives y.
rule: "bayes" (default, BayesShrink per subband), "sure" (hybrid SURE per
subband) or "universal" (sigma sqrt(2 log N), N pixels); kind: "hard",
"soft" or "garrote", by default "soft" with "bayes" and "sure", "hard" with
"universal"; sigma: the noise level, or where its estimate comes from:
"finest" (default, the finest diagonal details), "level" or "subband".
mode: None or "periodization" (default) for 2^a x 2^b pixels as they are; any
   mode of extend_image takes any size of at least 2 x 2: each page is
   extended, denoised and cropped back (the coefficients are the extension's).
Returns y in x's shape (float64), the thresholded coefficients (x's shape)
and the thresholds (3, J): row 0 the details of the columns, row 1 of the
rows, row 2 the diagonal ones, column j level j (with pages: (3, J, pages)).

>>> rng = np.random.default_rng(1)
>>> clean = np.kron(rng.random((8, 8)), np.ones((32, 32)))
>>> noisy = clean + 0.1 * rng.standard_normal(clean.shape)
>>> y, wc, t = multiscale.planar_denoise(noisy, 3, "haar")
>>> bool(np.linalg.norm(y - clean) < 0.5 * np.linalg.norm(noisy - clean))
True)"},
        {"planar_stationary_denoise", R"(
Translation-invariant wavelet shrinkage of an image: thresholding averaged
over all circular shifts in both directions.

x: a square image of 2^J x 2^J finite pixels, any real dtype, or
   n x n x pages (page by page); level, wavelet, rule, kind, sigma, mode: as
   planar_denoise's (with a mode, any size, both sides extended to the longer
   side's 2^J). Each detail plane of planar_stationary_decompose(x, L,
   wavelet) gets its own threshold, and planar_stationary_reconstruct averages
   the shifts; the planes are thresholded on several threads, with the same
   bits on any number.
rule: one more, "wiener", the default: a pilot estimate (each detail plane
   shrunk by the kind given, by default "soft", at the hybrid SURE threshold
   of its unshifted block, the decimated transform's subband, with the bound
   of the whole plane's count), then each noisy detail d
   weighed by p^2 / (p^2 + sigma^2), p the pilot's coefficient at d's place
   in its own table, sigma the plane's noise level (sigma "finest" default).
Returns y in x's shape, the thresholded table (n, n (3 (J-L) + 1)) (with
pages: (n, n (3 (J-L) + 1), pages); with "wiener" the weighed one) and the
thresholds as planar_denoise's (with "wiener" the pilot's).

>>> rng = np.random.default_rng(1)
>>> clean = np.kron(rng.random((8, 8)), np.ones((32, 32)))
>>> noisy = clean + 0.1 * rng.standard_normal(clean.shape)
>>> y, table, t = multiscale.planar_stationary_denoise(noisy, 3, "haar")
>>> table.shape, t.shape
((256, 4096), (3, 8)))"},
        {"denoise", R"(
Wavelet denoising of a signal or an image in one call, with the defaults that
measured best.

x: a 1-D array (or a row or column) of 2^J samples is a signal; a 2-D array
   an image of 2^a x 2^b pixels, a 3-D array rows x cols x pages (colour)
   denoised page by page. Any real dtype; the result is float64, x's shape.
method: "stationary" (default; stationary_denoise, or planar_stationary_denoise
   for a square image) or "ortho" (ortho_denoise, planar_denoise).
rule, kind, sigma: as the denoiser takes them, with its defaults (a signal:
   "universal", "hard"; an image: "wiener" with a "soft" pilot, with "ortho"
   "bayes", "soft"; sigma "finest").
level: the coarsest level L; by default J - 7 for a signal, J - 5 for an image
   (J of the shorter side), at least 0.
wavelet: a filter name or taps; by default "symmlet8" for a signal, "haar" for
   an image.
mode: None (2^J samples, 2^a x 2^b pixels) or an extension mode of
   extend_signal: any length or size, extended, denoised and cropped back.

>>> rng = np.random.default_rng(1)
>>> n = 2048
>>> clean = np.sin(2 * np.pi * 3 * np.arange(n) / n)
>>> noisy = clean + 0.2 * rng.standard_normal(n)
>>> y = multiscale.denoise(noisy)
>>> bool(np.linalg.norm(y - clean) < 0.3 * np.linalg.norm(noisy - clean))
True)"},
    };
    // Each text opens with a line break after its name, which is not part of it.
    const auto it = docs.find(name);
    // Adding 1 moves the pointer past the leading line break without a copy: for "haar"-style
    // entries stored as a line break, then "One periodized", the caller's text starts at the O.
    // This holds only while each entry starts its text on the line after the opening parenthesis;
    // text begun on the same line would lose its first letter, and a wholly empty literal would
    // give a pointer beyond its terminator. The search uses find because the map is const, so a
    // missing name reaches the end test and inserts nothing.
    return it == docs.end() ? "" : it->second + 1;
}
