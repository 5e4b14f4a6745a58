#!/usr/bin/python3
"""Computes the filter bank at high precision and writes it as data.

Every tap is the double nearest the exact value: the filters are computed with mpmath at 120
significant digits, checked there (orthonormality, moments, biorthogonality), and only then
rounded once. The one exception is the discrete Meyer filter, which is defined by its table.

Writes, beside this script:
  orthonormal_filters.txt   read by orthonormal_filter.m
  biorthogonal_filters.txt  read by biorthogonal_filter.m
  filter_taps.h             the same taps for C++ (looked up through filter_bank.h)

Reads coiflet_seeds.txt, the starting points of Newton's method for the Coiflets.

  generate_filters.py           rewrites the three files
  generate_filters.py --check   rewrites nothing; fails if a file differs from what it would write

Run with Debian's /usr/bin/python3 (python3-mpmath); it takes a few minutes, most of them for
the long Coiflets.
"""

import os
import struct
import sys

import mpmath as mp

mp.mp.dps = 120
HERE = os.path.dirname(os.path.abspath(__file__))
SQRT2 = mp.sqrt(2)
TINY = mp.mpf(10) ** -100  # what the high-precision checks allow; rounding to double is 1e-17


# ---------------------------------------------------------------------------------------------
# Polynomials are coefficient lists, lowest power first.

def multiply(a, b):
    out = [mp.mpf(0)] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            out[i + j] += x * y
    return out


def half_band_roots(K):
    """The K - 1 roots of P_K(y) = sum_{k<K} C(K-1+k, k) y^k, the polynomial of the maximally
    flat half-band product filter |m0|^2 = cos^2K(w/2) P_K(sin^2(w/2))."""
    if K == 1:
        return []
    coefficients = [mp.binomial(K - 1 + k, k) for k in range(K)]
    return mp.polyroots(coefficients[::-1], maxsteps=500, extraprec=600)


def root_groups(K):
    """The roots of P_K in groups that must go together into a real filter: a real root alone,
    a complex root with its conjugate. Each group is listed by its member of non-negative
    imaginary part."""
    groups = []
    for y in half_band_roots(K):
        if abs(mp.im(y)) < TINY:
            groups.append(mp.mpf(mp.re(y)))
        elif mp.im(y) > 0:
            groups.append(y)
    return groups


def inner_root(y):
    """The root z with |z| < 1 of z + 1/z = 2 - 4y, the z-plane image of a root y of P_K."""
    b = 2 - 4 * mp.mpc(y)
    z = (b + mp.sqrt(b * b - 4)) / 2
    return z if abs(z) < 1 else 1 / z


def normalised(p):
    """The real parts of p scaled so that they sum to sqrt(2)."""
    h = [mp.re(c) for c in p]
    total = sum(h)
    return [v * SQRT2 / total for v in h]


def orthonormal_from_roots(K, inside):
    """The 2K-tap orthonormal low-pass filter (1 + z)^K prod (z - z_i), one z_i per root of P_K
    (and its conjugate): inside[g] chooses the root inside the unit circle for group g, in the
    order of the angles of the z roots. h[k] is the coefficient of z^k."""
    groups = root_groups(K)
    zs = sorted((inner_root(y) for y in groups), key=lambda z: abs(mp.arg(z)))
    assert len(zs) == len(inside)
    p = [mp.mpf(1)]
    for _ in range(K):
        p = multiply(p, [1, 1])
    for z, take_inner in zip(zs, inside):
        r = z if take_inner else 1 / z
        p = multiply(p, [-r, 1])
        if abs(mp.im(r)) > TINY:
            p = multiply(p, [-mp.conj(r), 1])
    return normalised(p)


# ---------------------------------------------------------------------------------------------
# Orthonormal families.

def daubechies(K):
    """Extremal phase: every root outside the unit circle, so the energy comes first."""
    return orthonormal_from_roots(K, [False] * len(root_groups(K)))


# Least-asymmetric choice for each Symlet: "i" takes the root inside the unit circle, "o" the
# one outside, for the root groups in the order of their angles. These are the choices of the
# published Symlet tables (the filters PyWavelets ships), which users' results depend on. No
# single phase-linearity measure we tried (maximum or mean deviation from linear phase, group
# delay spread, time-domain asymmetry) selects them all, so the choice is stored.
SYMLET_CHOICES = {
    2: "o", 3: "o", 4: "oi", 5: "io", 6: "ioi", 7: "ioo", 8: "oioi", 9: "oiio", 10: "ioioi", 11: "oiioo",
    12: "ioioio", 13: "ooiiio", 14: "ooiioio", 15: "ooiiioo", 16: "iooiioio", 17: "oiiioooi",
    18: "ioiiooioi", 19: "ooioiiioo", 20: "ioiooiioio",
}


def symlet(K):
    return orthonormal_from_roots(K, [c == "i" for c in SYMLET_CHOICES[K]])


# Starting points of Newton's method for the Coiflets, one line "K taps" each in
# coiflet_seeds.txt: the system below has many solutions, and these pick the ones of the published
# tables (the filters PyWavelets ships). Three digits single out the short ones; from K = 6 on
# they start from the published doubles.
def coiflet_seeds():
    seeds = {}
    with open(os.path.join(HERE, "coiflet_seeds.txt")) as lines:
        for line in lines:
            words = line.split()
            if words and not words[0].startswith("#"):
                seeds[int(words[0])] = [mp.mpf(v) for v in words[1:]]
    return seeds


def coiflet_equations(h, K):
    """The conditions on a 6K-tap Coiflet h with centre c = 2K: even shifts orthonormal,
    sum = sqrt(2), 2K vanishing wavelet moments sum (-1)^k (k - c)^p h[k] = 0 (p = 0 .. 2K-1),
    and vanishing scaling moments sum (k - c)^p h[k] = 0 (p = 1 .. 2K-1). The moments are
    scaled by m^-p so that every row weighs alike. Stating the wavelet moment p = 0 apart
    keeps the Jacobian of full rank (sum = sqrt(2) alone meets the orthonormal set tangentially)."""
    m = 6 * K
    c = 2 * K
    rows, jacobian = [], []
    for shift in range(0, m, 2):
        rows.append(sum(h[j] * h[j + shift] for j in range(m - shift)) - (1 if shift == 0 else 0))
        jacobian.append([(h[j + shift] if j + shift < m else 0)
                         + (h[j - shift] if j >= shift else 0) for j in range(m)])
    rows.append(sum(h) - SQRT2)
    jacobian.append([1] * m)
    for p in range(2 * K):
        for alternate in ((True, False) if p > 0 else (True,)):
            sign = lambda k: -1 if alternate and k % 2 else 1
            weights = [sign(k) * (mp.mpf(k - c) / m) ** p for k in range(m)]
            rows.append(sum(w * v for w, v in zip(weights, h)))
            jacobian.append(weights)
    return rows, jacobian


def coiflet(K, seed):
    """The Coiflet of 6K taps nearest seed. The Jacobian of the system is nearly singular for
    the long ones (its smallest singular value falls about a hundredfold with each K, to 4e-35
    at K = 16), so a Newton step from the seed's 1e-16 lands far off; Levenberg-Marquardt steps,
    damped by the squared residual, first bring the residual down to where Newton's quadratic
    term is below that singular value, and Gauss-Newton steps finish."""
    h = list(seed)
    assert len(h) == 6 * K
    rows, jacobian = coiflet_equations(h, K)
    size = lambda rows: mp.sqrt(sum(r * r for r in rows))
    damping = size(rows) ** 2
    for _ in range(100):
        if size(rows) < mp.mpf(10) ** -34:
            break
        # minimise |J s + r|^2 + damping |s|^2: J above sqrt(damping) I, by QR
        J = mp.matrix(jacobian)
        A = mp.matrix(J.rows + 6 * K, 6 * K)
        b = mp.matrix(J.rows + 6 * K, 1)
        for i in range(J.rows):
            for j in range(6 * K):
                A[i, j] = J[i, j]
            b[i] = -rows[i]
        for j in range(6 * K):
            A[J.rows + j, j] = mp.sqrt(damping)
        step = mp.qr_solve(A, b)[0]
        trial = [v + step[i] for i, v in enumerate(h)]
        trial_rows, trial_jacobian = coiflet_equations(trial, K)
        if size(trial_rows) < size(rows):
            h, rows, jacobian = trial, trial_rows, trial_jacobian
            damping = size(rows) ** 2
        else:
            damping *= 10
    for _ in range(50):
        if size(rows) < mp.mpf(10) ** -110:
            return h
        # Gauss-Newton (the system is consistent), the least-squares step by QR: the normal
        # equations would square the condition
        step = mp.qr_solve(mp.matrix(jacobian), -mp.matrix(rows))[0]
        h = [v + step[i] for i, v in enumerate(h)]
        rows, jacobian = coiflet_equations(h, K)
    raise RuntimeError("Coiflet %d: Newton's method did not converge" % K)


# The discrete Meyer filter is PyWavelets' (and MATLAB's) table of 62 taps: a truncated FIR
# approximation whose construction is not given with it. The exact Meyer filter with the usual
# auxiliary function x^4 (35 - 84x + 70x^2 - 20x^3) differs from it by up to 8e-4, and taps
# 16 .. 30 from the centre do not decay as any Meyer filter's do, so the table is the definition:
# its doubles are kept as they are. Symmetric about tap 30, the last tap zero; it sums to sqrt(2)
# to rounding but is orthonormal only to 2.2e-3.
MEYER = """
-1.009999956941423e-12 8.519459636796214e-09 -1.111944952595278e-08 -1.0798819539621958e-08
6.066975741351135e-08 -1.0866516536735883e-07 8.200680650386481e-08 1.1783004497663934e-07
-5.506340565252278e-07 1.1307947017916706e-06 -1.489549216497156e-06 7.367572885903746e-07
3.20544191334478e-06 -1.6312699734552807e-05 6.554305930575149e-05 -0.0006011502343516092
-0.002704672124643725 0.002202534100911002 0.006045814097323304 -0.006387718318497156
-0.011061496392513451 0.015270015130934803 0.017423434103729693 -0.03213079399021176
-0.024348745906078023 0.0637390243228016 0.030655091960824263 -0.13284520043622938
-0.035087555656258346 0.44459300275757724 0.7445855923188063 0.44459300275757724
-0.035087555656258346 -0.13284520043622938 0.030655091960824263 0.0637390243228016
-0.024348745906078023 -0.03213079399021176 0.017423434103729693 0.015270015130934803
-0.011061496392513451 -0.006387718318497156 0.006045814097323304 0.002202534100911002
-0.002704672124643725 -0.0006011502343516092 6.554305930575149e-05 -1.6312699734552807e-05
3.20544191334478e-06 7.367572885903746e-07 -1.489549216497156e-06 1.1307947017916706e-06
-5.506340565252278e-07 1.1783004497663934e-07 8.200680650386481e-08 -1.0866516536735883e-07
6.066975741351135e-08 -1.0798819539621958e-08 -1.111944952595278e-08 8.519459636796214e-09
-1.009999956941423e-12 0.0
"""


def meyer():
    return [mp.mpf(v) for v in MEYER.split()]


def check_meyer(h):
    m = len(h)
    assert m == 62 and h[-1] == 0, "meyer62"
    assert all(h[k] == h[60 - k] for k in range(61)), "meyer62"
    assert abs(sum(h) - SQRT2) < 1e-15, "meyer62"
    for shift in range(0, m, 2):
        s = sum(h[j] * h[j + shift] for j in range(m - shift))
        assert abs(s - (1 if shift == 0 else 0)) < mp.mpf("2.5e-3"), ("meyer62", shift)


# ---------------------------------------------------------------------------------------------
# Symmetric biorthogonal pairs, centred, of odd length.

def symmetric_factor(zeros_at_pi, y_roots):
    """sqrt(2) ((1 + z)/2)^a prod_i (1 - y/y_i) with y = (2 - z - 1/z)/4: a symmetric filter
    with a zeros at w = pi that sums to sqrt(2)."""
    p = [mp.mpf(1)]
    for _ in range(zeros_at_pi):
        p = multiply(p, [mp.mpf(1) / 2, mp.mpf(1) / 2])
    for y in y_roots:
        side = 1 / (4 * mp.mpc(y))
        p = multiply(p, [side, 1 - 2 * side, side])
    return [mp.re(c) * SQRT2 for c in p]


def biorthogonal_pair(analysis_zeros, dual_zeros, analysis_roots):
    """The pair whose product is the half-band filter of K = (a + d)/2: the analysis filter
    takes a zeros at pi and the roots of P_K nearest analysis_roots (with their conjugates),
    the dual filter d zeros and the other roots."""
    K = (analysis_zeros + dual_zeros) // 2
    roots = list(half_band_roots(K))
    mine = []
    for guess in analysis_roots:
        for target in (guess, guess.conjugate()) if guess.imag else (guess,):
            nearest = min(roots, key=lambda y: abs(y - target))
            assert abs(nearest - target) < 1e-3
            roots.remove(nearest)
            mine.append(nearest)
    return symmetric_factor(analysis_zeros, mine), symmetric_factor(dual_zeros, roots)


# name: zeros at pi of the analysis filter h and of the dual f, and the roots of P_K that h
# takes (approximate; one of each conjugate pair). The spline pairs give every root to h, so
# that f is the B-spline ((1 + z)/2)^2. bior5.5 is the name of a pair of 9 and 11 taps with 4
# and 6 zeros at pi, each with one complex pair of the roots of P_5. Each "rbioA.B" is the pair
# biorA.B reversed: h and f swap roles.
BIORTHOGONAL = {
    "bior2.2": (2, 2, [-0.5]),
    "bior2.4": (4, 2, [-0.25 + 0.3227j]),
    "bior2.6": (6, 2, [-0.3424, -0.0788 + 0.3739j]),
    "bior2.8": (8, 2, [-0.2750 + 0.1643j, 0.0250 + 0.3722j]),
    "bior4.4": (4, 4, [-0.0788 + 0.3739j]),
    "bior5.5": (4, 6, [0.0250 + 0.3722j]),
    "bior6.8": (8, 6, [-0.2665 + 0.1073j, 0.1411 + 0.3421j]),
}


# ---------------------------------------------------------------------------------------------
# Checks at high precision, before any rounding.

def check_orthonormal(name, h, wavelet_moments, scaling_moments_about=None):
    m = len(h)
    for shift in range(0, m, 2):
        s = sum(h[j] * h[j + shift] for j in range(m - shift))
        assert abs(s - (1 if shift == 0 else 0)) < TINY, (name, shift)
    assert abs(sum(h) - SQRT2) < TINY, name
    moment = lambda p: sum((-1) ** k * mp.mpf(k) ** p * v for k, v in enumerate(h))
    for p in range(wavelet_moments):
        assert abs(moment(p)) < TINY * mp.mpf(m) ** p, (name, p)
    assert abs(moment(wavelet_moments)) > mp.mpf(10) ** -20, name
    if scaling_moments_about is not None:
        # imposed for p < wavelet_moments; p = wavelet_moments follows, the next does not
        c = scaling_moments_about
        scaling = lambda p: sum(mp.mpf(k - c) ** p * v for k, v in enumerate(h))
        for p in range(1, wavelet_moments + 1):
            assert abs(scaling(p)) < TINY * mp.mpf(m) ** p, (name, p)
        assert abs(scaling(wavelet_moments + 1)) > mp.mpf(10) ** -20, name


def check_biorthogonal(name, h, f, analysis_zeros, dual_zeros):
    """Centred even shifts: sum_n h[ch + n] f[cf + n + 2l] = delta_l; both sums sqrt(2); the
    high-pass filters built from them by alternating signs have the zeros asked for."""
    ch, cf = (len(h) - 1) // 2, (len(f) - 1) // 2
    for l in range(-len(h), len(h)):
        s = sum(h[ch + n] * f[cf + n + 2 * l] for n in range(-ch, len(h) - ch)
                if 0 <= cf + n + 2 * l < len(f))
        assert abs(s - (1 if l == 0 else 0)) < TINY, (name, l)
    for taps, zeros in ((h, analysis_zeros), (f, dual_zeros)):
        assert abs(sum(taps) - SQRT2) < TINY, name
        assert all(abs(taps[k] - taps[-1 - k]) < TINY for k in range(len(taps))), name
        c = (len(taps) - 1) // 2
        moment = lambda p: sum((-1) ** k * mp.mpf(k - c) ** p * v for k, v in enumerate(taps))
        for p in range(zeros):
            assert abs(moment(p)) < TINY * mp.mpf(len(taps)) ** p, (name, p)
        assert abs(moment(zeros)) > mp.mpf(10) ** -20, name


# ---------------------------------------------------------------------------------------------
# Rounding and writing.

def nearest_double(x):
    """The double nearest x (mpmath's own conversion may truncate)."""
    d = float(x)
    best = d
    for step in (-1, 1):
        bits = struct.unpack("<q", struct.pack("<d", d))[0]
        neighbour = struct.unpack("<d", struct.pack("<q", bits + step * (1 if d > 0 else -1)))[0]
        if abs(mp.mpf(neighbour) - x) < abs(mp.mpf(best) - x):
            best = neighbour
    return best


def doubles(taps):
    return [nearest_double(v) for v in taps]


def text(values):
    return " ".join(repr(v) for v in values)


def orthonormal_bank():
    """(name, alias, taps) in the order the functions list them."""
    bank = [("haar", "db1", [SQRT2 / 2, SQRT2 / 2])]
    for K in range(2, 39):
        h = daubechies(K)
        check_orthonormal("daub%d" % (2 * K), h, K)
        bank.append(("daub%d" % (2 * K), "db%d" % K, h))
    for K in range(2, 21):
        h = symlet(K)
        check_orthonormal("symmlet%d" % (2 * K), h, K)
        bank.append(("symmlet%d" % (2 * K), "sym%d" % K, h))
    seeds = coiflet_seeds()
    for K in range(1, 18):
        h = coiflet(K, seeds[K])
        check_orthonormal("coiflet%d" % (6 * K), h, 2 * K, scaling_moments_about=2 * K)
        bank.append(("coiflet%d" % (6 * K), "coif%d" % K, h))
    h = meyer()
    check_meyer(h)
    bank.append(("meyer62", "dmey", h))
    return [(name, alias, doubles(h)) for name, alias, h in bank]


def biorthogonal_bank():
    bank, reversed_bank = [], []
    for name, (a, d, roots) in BIORTHOGONAL.items():
        h, f = biorthogonal_pair(a, d, roots)
        check_biorthogonal(name, h, f, a, d)
        bank.append((name, doubles(h), doubles(f)))
        reversed_bank.append(("rbio" + name[4:], doubles(f), doubles(h)))
    return bank + reversed_bank


GENERATED = "generate_filters.py"

ORTHONORMAL_HEADER = """\
# Orthonormal low-pass filters, written by {script}. One per line: the name, then
# the taps h[0] .. h[m-1], each the double nearest the exact value. A line "alias = name" gives
# a second name of a filter.
# Even shifts are orthonormal (sum_j h[j] h[j+2k] = 1 for k = 0, else 0) and sum_j h[j] = sqrt(2).
# daubN: Daubechies' extremal-phase filter, N taps, N/2 vanishing moments; alias db(N/2).
# symmletN: the least-asymmetric Daubechies filter, N taps, N/2 vanishing moments; alias sym(N/2).
# coifletN: Coiflet with N taps, N/3 vanishing wavelet moments and vanishing scaling moments
#   1 .. N/3 about h[N/3]; alias coif(N/6).
# haar: the two-tap filter (daub2); alias db1.
""".format(script=GENERATED)

BIORTHOGONAL_HEADER = """\
# Symmetric biorthogonal filter pairs of odd length, written by {script}. For each
# pair a line "name h taps" with the analysis low-pass filter and a line "name f taps" with its
# dual, both centred (tap (m-1)/2 is the centre) and unpadded, each tap the double nearest the
# exact value.
# Each sums to sqrt(2), and sum_n h[ch+n] f[cf+n+2l] = 1 for l = 0, else 0 (ch, cf the centres),
# so that the pair reconstructs exactly when given in this order to both symmetric transforms.
# biorA.B: f has A zeros at pi (so the analysis high-pass filter has A vanishing moments), h has
# B zeros; bior2.B are the spline pairs (f the B-spline (1, 2, 1) sqrt(2)/4), bior4.4 is the
# 9/7 pair, bior2.2 the 5/3 pair.
""".format(script=GENERATED)


def orthonormal_text(bank):
    lines = [ORTHONORMAL_HEADER]
    for name, _, taps in bank:
        lines.append("%s %s\n" % (name, text(taps)))
    for name, alias, _ in bank:
        lines.append("%s = %s\n" % (alias, name))
    return "".join(lines)


def biorthogonal_text(bank):
    lines = [BIORTHOGONAL_HEADER]
    for name, h, f in bank:
        lines.append("%s h %s\n" % (name, text(h)))
        lines.append("%s f %s\n" % (name, text(f)))
    return "".join(lines)


def identifier(name):
    return name.replace(".", "_")


def cpp_array(name, taps):
    body = ",\n    ".join(", ".join(repr(v) for v in taps[i:i + 3]) for i in range(0, len(taps), 3))
    return "inline constexpr double %s[] = {\n    %s};\n" % (name, body)


def header_text(orthonormal, biorthogonal):
    out = ["// The taps of orthonormal_filters.txt and biorthogonal_filters.txt, written by\n"
           "// filters/%s: do not edit. Look them up through filters/filter_bank.h.\n"
           "// The generator lays the file out; clang-format leaves it as written.\n"
           "// clang-format off\n"
           "#pragma once\n\nnamespace filters::taps {\n\n" % GENERATED]
    for name, _, taps in orthonormal:
        out.append(cpp_array(identifier(name), taps))
    for name, h, f in biorthogonal:
        if not name.startswith("rbio"):  # a reversed pair points at the taps of its pair
            out.append(cpp_array(identifier(name) + "_h", h))
            out.append(cpp_array(identifier(name) + "_f", f))
    out.append("\nstruct Orthonormal {\n    const char* name;\n    const char* alias;\n"
               "    const double* taps;\n    int length;\n};\n")
    out.append("inline constexpr Orthonormal orthonormal[] = {\n")
    for name, alias, taps in orthonormal:
        out.append('    {"%s", "%s", %s, %d},\n' % (name, alias, identifier(name), len(taps)))
    out.append("};\n\nstruct Biorthogonal {\n    const char* name;\n    const double* h;\n"
               "    int h_length;\n    const double* f;\n    int f_length;\n};\n")
    out.append("inline constexpr Biorthogonal biorthogonal[] = {\n")
    for name, h, f in biorthogonal:
        if name.startswith("rbio"):
            pair = identifier("bior" + name[4:])
            out.append('    {"%s", %s_f, %d, %s_h, %d},\n' % (name, pair, len(h), pair, len(f)))
        else:
            out.append('    {"%s", %s_h, %d, %s_f, %d},\n'
                       % (name, identifier(name), len(h), identifier(name), len(f)))
    out.append("};\n\n}  // namespace filters::taps\n")
    return "".join(out)


def main():
    check = "--check" in sys.argv[1:]
    orthonormal = orthonormal_bank()
    biorthogonal = biorthogonal_bank()
    files = {
        "orthonormal_filters.txt": orthonormal_text(orthonormal),
        "biorthogonal_filters.txt": biorthogonal_text(biorthogonal),
        "filter_taps.h": header_text(orthonormal, biorthogonal),
    }
    stale = []
    for name, content in files.items():
        path = os.path.join(HERE, name)
        if check:
            with open(path) as existing:
                if existing.read() != content:
                    stale.append(name)
        else:
            with open(path, "w") as out:
                out.write(content)
    if stale:
        print("differs from what %s computes: %s" % (GENERATED, ", ".join(stale)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
