"""Our denoisers beside scikit-image's denoise_wavelet, quality and speed, printed in one run.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/compare_denoise.py [--grid] [--quick] [--speed]

Quality, as rms error against the clean input (the noise level estimated by every method):
- the four classic signals (n = 2048, scaled to a signal-to-noise ratio of 7, noise of level 1,
  20 draws): our ortho_denoise and stationary_denoise with their defaults and with their best
  rule and kind, and denoise(x); scikit-image's VisuShrink and BayesShrink (hard and soft, the
  wavelets db1, db4 and sym4), each with and without cycle_spin (every shift, max_shifts =
  n - 1 along the one axis, is too slow; 31 shifts, max_shifts = 31);
- the grey images of skimage.data (camera, moon, brick, grass, gravel at 512 x 512; cell, coins,
  clock, the Shepp-Logan phantom and checkerboard cut to their largest centred square of 2^k
  pixels), as floats in [0, 1] with Gaussian noise of sigma 0.05, 0.1 and 0.2 (one draw each):
  our planar_denoise and planar_stationary_denoise with their defaults, beside the same twelve
  scikit-image methods, cycle_spin with max_shifts = 3 (16 shifts) for the best plain
  wavelet of each method and mode.
Speed (2048 x 2048, tiled camera plus noise of sigma 0.1; best of five calls): in child
processes pinned to one core (taskset, MULTISCALE_THREADS=1), denoise(x, method="ortho", ...)
(planar_denoise without its coefficients) against denoise_wavelet for the same method
(VisuShrink soft and BayesShrink soft, the image default's Haar = db1 and five levels), from
Python on the C-order image and on its F-order copy, from C++ (build/bench/denoise_times: the
checked layer, which makes a new result each call, and the driver planar_denoise into arrays
of the caller's) and from Octave (octave-cli on the MEX plug-ins; both of MULTISCALE_BUILD_DIR,
default build/, when there), Octave also keeping freed memory in its heap; and denoise(x)
(planar_stationary_denoise's defaults) on one core and on all against denoise_wavelet's plain
BayesShrink on one.

--grid prints, besides, every rule and kind of every denoiser (and the wavelets and depths of
denoise), the measurements the defaults were chosen from. --quick takes 4 draws and 3 images;
--speed prints the speed table alone.
The skimage.data images are read here only; none is shipped.
"""
import json
import os
import subprocess
import sys
import time

import numpy as np

HERE = os.path.abspath(__file__)
RULES = ("universal", "sure", "bayes")
KINDS = ("hard", "soft", "garrote")


def classic_signal(name, n):
    """The four test signals as classic_signal.m samples them, at t = (0:n-1)/n."""
    t = np.arange(n) / n
    pos = np.array([.1, .13, .15, .23, .25, .40, .44, .65, .76, .78, .81])
    if name == "doppler":
        return np.sqrt(t * (1 - t)) * np.sin(2 * np.pi * 1.05 / (t + 0.05))
    if name == "blocks":
        height = [4, -5, 3, -4, 5, -4.2, 2.1, 4.3, -3.1, 2.1, -4.2]
        return sum(h * (1 + np.sign(t - p)) / 2 for h, p in zip(height, pos))
    if name == "bumps":
        height = [4, 5, 3, 4, 5, 4.2, 2.1, 4.3, 3.1, 5.1, 4.2]
        width = [.005, .005, .006, .01, .01, .03, .01, .01, .005, .008, .005]
        return sum(h * (1 + np.abs((t - p) / w)) ** -4.0 for h, p, w in zip(height, pos, width))
    return 4 * np.sin(4 * np.pi * t) - np.sign(t - 0.3) - np.sign(0.72 - t)


SIGNALS = ("doppler", "blocks", "bumps", "heavisine")


def rms(e):
    return float(np.sqrt(np.mean(np.square(e))))


def grey_images(quick):
    import skimage.data as data
    from skimage import img_as_float
    names = ["camera", "moon", "brick", "grass", "gravel", "cell", "coins", "clock",
             "shepp_logan_phantom", "checkerboard"]
    if quick:
        names = names[:3]
    images = {}
    for name in names:
        a = img_as_float(getattr(data, name)())
        a = (a - a.min()) / (a.max() - a.min())  # the range is 1
        side = 1 << int(np.log2(min(a.shape)))
        r, c = (a.shape[0] - side) // 2, (a.shape[1] - side) // 2
        images[name] = np.ascontiguousarray(a[r:r + side, c:c + side])
    return images


def skimage_methods(x, wavelets=("db1", "db4", "sym4")):
    """Every plain scikit-image variant's estimate: {(method, mode, wavelet, False): y}."""
    from skimage.restoration import denoise_wavelet
    out = {}
    for method in ("VisuShrink", "BayesShrink"):
        for mode in ("hard", "soft"):
            for w in wavelets:
                out[(method, mode, w, False)] = denoise_wavelet(
                    x, method=method, mode=mode, wavelet=w, rescale_sigma=True)
    return out


def skimage_cycle(x, method, mode, wavelet, shifts):
    from skimage.restoration import cycle_spin, denoise_wavelet
    return cycle_spin(x, denoise_wavelet, max_shifts=shifts, num_workers=1,
                      func_kw=dict(method=method, mode=mode, wavelet=wavelet, rescale_sigma=True))


def skimage_best(clean, noisy_draws, shifts):
    """The error of each scikit-image variant (mean over the draws), cycle spinning included, and
    the best of all."""
    errors = {}
    for noisy in noisy_draws:
        for key, y in skimage_methods(noisy).items():
            errors.setdefault(key, []).append(rms(y - clean))
    errors = {k: float(np.mean(v)) for k, v in errors.items()}
    for method in ("VisuShrink", "BayesShrink"):
        for mode in ("hard", "soft"):
            plain = {k: v for k, v in errors.items() if k[0] == method and k[1] == mode}
            w = min(plain, key=plain.get)[2]
            errors[(method, mode, w, True)] = float(np.mean(
                [rms(skimage_cycle(noisy, method, mode, w, shifts) - clean)
                 for noisy in noisy_draws]))
    return errors


def label(key):
    method, mode, w, cycle = key
    return f"{method} {mode} {w}" + (" cycle" if cycle else "")


def ours_errors(fn, clean, draws, *args):
    return float(np.mean([rms(fn(noisy, *args) - clean) for noisy in draws]))


def signals_section(quick, grid):
    import multiscale as ms
    n, count = 2048, 4 if quick else 20
    rng = np.random.default_rng(2048)
    print(f"## Classic signals: n = {n}, signal-to-noise ratio 7, {count} noise draws, rms error\n")
    if grid:
        print("Every rule and kind, daub8 and symmlet8, L = 5 (mean rms error over the draws):\n")
        print("| signal | denoiser | wavelet | " + " | ".join(f"{r} {k}" for r in RULES
                                                       for k in KINDS) + " |")
        print("|---|---|---|" + "---|" * 9)
    rows = []
    for name in SIGNALS:
        clean = classic_signal(name, n)
        clean = 7 * clean / np.std(clean, ddof=1)
        draws = [clean + rng.standard_normal(n) for _ in range(count)]
        if grid:
            for f in ("ortho_denoise", "stationary_denoise"):
                for w in ("daub8", "symmlet8"):
                    cells = [ours_errors(lambda x, r=r, k=k: getattr(ms, f)(x, 5, w, r, k)[0],
                                         clean, draws) for r in RULES for k in KINDS]
                    print(f"| {name} | {f} | {w} | " + " | ".join(f"{c:.3f}" for c in cells) +
                          " |")
            for w in ("haar", "daub8", "symmlet8", "symmlet16"):
                cells = [ours_errors(lambda x, L=L: ms.denoise(x, wavelet=w, level=L), clean,
                                     draws) for L in (3, 4, 5, 6)]
                print(f"| {name} | denoise, L = 3 .. 6 | {w} | " +
                      " | ".join(f"{c:.3f}" for c in cells) + " |" + " |" * 5)
        ours = {"denoise(x)": ours_errors(ms.denoise, clean, draws)}
        for f in ("ortho_denoise", "stationary_denoise"):
            for w in ("haar", "daub8", "symmlet8"):
                ours[f"{f} {w}"] = ours_errors(lambda x: getattr(ms, f)(x, 4, w)[0], clean,
                                               draws)
        peers = skimage_best(clean, draws, 31)
        rows.append((name, ours, peers))
    if grid:
        print()
    print("Ours: each denoiser with its defaults at L = 4 and the filters haar, daub8 and symmlet8 "
          "(db1, db4 and sym4, those scikit-image is given), and denoise(x).\n")
    print("| signal | noisy | denoise(x) | ours best | skimage best plain | skimage best cycle_spin "
          "| ours best / skimage best |")
    print("|---|---|---|---|---|---|---|")
    for name, ours, peers in rows:
        plain = min((k for k in peers if not k[3]), key=peers.get)
        cycle = min((k for k in peers if k[3]), key=peers.get)
        best = min(ours, key=ours.get)
        print(f"| {name} | 1.000 | {ours['denoise(x)']:.3f} | {ours[best]:.3f} ({best}) | "
              f"{peers[plain]:.3f} ({label(plain)}) | {peers[cycle]:.3f} ({label(cycle)}) | "
              f"{ours[best] / min(peers[plain], peers[cycle]):.2f} |")
    print()


def images_section(quick, grid):
    import multiscale as ms
    images = grey_images(quick)
    rng = np.random.default_rng(512)
    print("## Grey images of skimage.data, range 1, one noise draw per sigma, rms error\n")
    if grid:
        print("Every rule and kind of each image denoiser, symmlet8, J - L = 4 stages, and "
              "denoise's wavelets and stages (rms error):\n")
    cases = []
    for name, clean in images.items():
        J = int(np.log2(clean.shape[0]))
        for sigma in (0.05, 0.1, 0.2):
            noisy = clean + sigma * rng.standard_normal(clean.shape)
            cases.append((name, sigma, clean, noisy, J))
    if grid:
        print("| image | sigma | denoiser | " + " | ".join(f"{r} {k}" for r in RULES
                                                         for k in KINDS) + " |")
        print("|---|---|---|" + "---|" * 9)
        for name, sigma, clean, noisy, J in cases:
            for f in ("planar_denoise", "planar_stationary_denoise"):
                cells = [rms(getattr(ms, f)(noisy, J - 4, "symmlet8", r, k)[0] - clean)
                         for r in RULES for k in KINDS]
                print(f"| {name} | {sigma} | {f} | " + " | ".join(f"{c:.4f}" for c in cells) +
                      " |")
        print()
        print("| image | sigma | wavelet | stages 3 | 4 | 5 | 6 | sigma \"level\" (4) | "
              "\"subband\" (4) |")
        print("|---|---|---|---|---|---|---|---|---|")
        for name, sigma, clean, noisy, J in cases:
            for w in ("haar", "daub8", "symmlet8", "symmlet16"):
                cells = [rms(ms.denoise(noisy, wavelet=w, level=J - D) - clean)
                         for D in (3, 4, 5, 6)]
                cells += [rms(ms.denoise(noisy, wavelet=w, level=J - 4, sigma=s) - clean)
                          for s in ("level", "subband")]
                print(f"| {name} | {sigma} | {w} | " + " | ".join(f"{c:.4f}" for c in cells) +
                      " |")
        print()
    print("| image | sigma | noisy | planar_denoise | planar_stationary_denoise = denoise(x) | "
          "skimage best plain | skimage best cycle_spin | ours TI / skimage best |")
    print("|---|---|---|---|---|---|---|---|")
    worst = 0.0
    for name, sigma, clean, noisy, J in cases:
        ortho = rms(ms.denoise(noisy, method="ortho") - clean)
        ti = rms(ms.denoise(noisy) - clean)
        peers = skimage_best(clean, [noisy], 3)
        plain = min((k for k in peers if not k[3]), key=peers.get)
        cycle = min((k for k in peers if k[3]), key=peers.get)
        ratio = ti / min(peers[plain], peers[cycle])
        worst = max(worst, ratio)
        print(f"| {name} | {sigma} | {rms(noisy - clean):.4f} | {ortho:.4f} | {ti:.4f} | "
              f"{peers[plain]:.4f} ({label(plain)}) | {peers[cycle]:.4f} ({label(cycle)}) | "
              f"{ratio:.2f} |")
    print(f"\nWorst ratio of our translation-invariant denoiser to scikit-image's best: "
          f"{worst:.2f}\n")


def best_time(f, repeats=5):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        f()
        best = min(best, time.perf_counter() - start)
    return best


def speed_image():
    from skimage import img_as_float
    import skimage.data as data
    camera = img_as_float(data.camera())
    clean = np.tile(camera, (4, 4))
    return clean + 0.1 * np.random.default_rng(4).standard_normal(clean.shape)


# The image default of denoise (shrinkage/planar_plans.h): haar, J - 5 stages; at 2048 x 2048 five
# levels, as scikit-image's wavelet_levels counts them.
IMAGE_WAVELET, IMAGE_STAGES = "haar", 5
METHODS = (("VisuShrink", "universal"), ("BayesShrink", "bayes"))

OCTAVE_TIMES = r"""
addpath('%(mex)s');
f = fopen('%(image)s', 'r'); x = reshape(fread(f, Inf, 'double'), %(n)d, %(n)d); fclose(f);
rules = {'universal', 'bayes'};
for k = 1:2
  best = Inf;
  for r = 1:%(repeats)d
    tic; y = denoise(x, 'method', 'ortho', 'rule', rules{k}, 'kind', 'soft'); best = min(best, toc);
  end
  fprintf('%%s\t%%.6f\n', rules{k}, best);
end
best = Inf;
for r = 1:%(repeats)d
  tic; y = x + 0; best = min(best, toc);
end
fprintf('x + 0\t%%.6f\n', best);
"""
# Octave keeping freed memory in its heap, as README.md's performance notes show.
HEAP = dict(MALLOC_MMAP_THRESHOLD_="1073741824", MALLOC_TRIM_THRESHOLD_="2147483648")


def timed_on_file(x, command, env=None):
    """Runs command(image file) on x written as column-major doubles, in this process's pinning,
    and reads its "name<TAB>seconds" lines: {name: seconds}."""
    import tempfile
    with tempfile.TemporaryDirectory() as where:
        image = os.path.join(where, "x.bin")
        np.asfortranarray(x).ravel(order="F").tofile(image)
        run = subprocess.run(command(image), capture_output=True, text=True,
                             env=dict(os.environ, **(env or {})))
    fields = [line.split("\t") for line in run.stdout.splitlines()]
    return {f[0]: float(f[1]) for f in fields if len(f) == 2}


def octave_times(x, env, repeats=5):
    """denoise's ortho calls from Octave (the MEX plug-in: our C++ plan on Octave's column-major
    image), {rule: seconds}, and Octave's own x + 0 (the making of a result of that size), with
    env added. Empty without Octave."""
    import shutil
    mex = os.path.join(os.environ.get("MULTISCALE_BUILD_DIR", "build"), "mex")
    if shutil.which("octave-cli") is None or not os.path.isdir(mex):
        return {}
    script = lambda image: OCTAVE_TIMES % dict(mex=os.path.abspath(mex), image=image,
                                               n=x.shape[0], repeats=repeats)
    return timed_on_file(x, lambda image: ["octave-cli", "--norc", "-q", "--eval",
                                           script(image)], env)


def cpp_times(x, repeats=5):
    """denoise's ortho calls from C++ (bench/denoise_times: the checked layer, then the driver),
    {"checked <rule>" or "driver <rule>": seconds}. Empty without the program."""
    program = os.path.join(os.environ.get("MULTISCALE_BUILD_DIR", "build"), "bench",
                           "denoise_times")
    if not os.path.exists(program):
        return {}
    return timed_on_file(x, lambda image: [program, image, str(x.shape[0]), str(repeats)] +
                         [rule for _, rule in METHODS])


def timings(which):
    """The times of one child process, as JSON: `one` on one core, `all` on every core."""
    import multiscale as ms
    from skimage.restoration import denoise_wavelet
    x = speed_image()  # C order, as NumPy makes it
    J = int(np.log2(x.shape[0]))

    out = {}
    if which == "one":
        xf = np.asfortranarray(x)
        for method, rule in METHODS:
            ours = lambda image: ms.denoise(image, method="ortho", rule=rule, kind="soft",
                                            wavelet=IMAGE_WAVELET, level=J - IMAGE_STAGES)
            out[f"ours {method}"] = best_time(lambda: ours(x))
            out[f"ours {method} F"] = best_time(lambda: ours(xf))
            out[f"skimage {method}"] = best_time(lambda: denoise_wavelet(
                x, method=method, mode="soft", wavelet="db1", wavelet_levels=IMAGE_STAGES,
                rescale_sigma=True))
        names = dict((r, m) for m, r in METHODS)
        for key, t in cpp_times(x).items():
            face, rule = key.split(" ")
            out[f"{face} {names[rule]}"] = t
        for heap, env in (("", {}), (" heap", HEAP)):
            for rule, t in octave_times(x, env).items():
                out[f"octave {names.get(rule, rule)}{heap}"] = t
        out["ours planar_stationary_denoise"] = best_time(lambda: ms.denoise(x), 3)
        out["ours denoise(x, method=\"ortho\")"] = best_time(lambda: ms.denoise(x, method="ortho"))
    else:
        out["ours planar_stationary_denoise"] = best_time(lambda: ms.denoise(x), 3)
    print(json.dumps(out))


def speed_section():
    core = sorted(os.sched_getaffinity(0))[-1]
    env = dict(os.environ, MULTISCALE_THREADS="1", OMP_NUM_THREADS="1",
               OPENBLAS_NUM_THREADS="1")
    one = json.loads(subprocess.run(["taskset", "-c", str(core), sys.executable, HERE,
                                     "--times", "one"], env=env, check=True,
                                    capture_output=True, text=True).stdout)
    every = json.loads(subprocess.run([sys.executable, HERE, "--times", "all"], check=True,
                                      capture_output=True, text=True).stdout)
    print(f"## Speed: 2048 x 2048, best of several calls, seconds (one core: core {core}, "
          f"MULTISCALE_THREADS=1; all cores: {os.cpu_count()})\n")
    print("| method | ours | skimage denoise_wavelet | skimage / ours |")
    print("|---|---|---|---|")
    levels = f"{IMAGE_WAVELET}, {IMAGE_STAGES} levels, one core"
    for method, _ in METHODS:
        s = one[f"skimage {method}"]
        for key, where in ((f"ours {method}", "Python, C-order image"),
                           (f"ours {method} F", "Python, F-order image"),
                           (f"checked {method}", "C++, shrinkage::checked::denoise"),
                           (f"driver {method}", "C++, the driver into the caller's arrays"),
                           (f"octave {method}", "Octave (the MEX plug-in)"),
                           (f"octave {method} heap", "Octave, freed memory kept in its heap")):
            if key in one:
                o = one[key]
                print(f"| {method} soft, {levels}: {where} | {o:.4f} | {s:.4f} | {s / o:.1f} |")
    for heap, where in (("", ""), (" heap", ", freed memory kept in its heap")):
        if f"octave x + 0{heap}" in one:
            print(f"| Octave's own x + 0 on the image{where} (making a result of that size) | "
                  f"{one[f'octave x + 0{heap}']:.4f} | | |")
    s = one["skimage BayesShrink"]
    for where, t in (("one core", one["ours planar_stationary_denoise"]),
                     ("all cores", every["ours planar_stationary_denoise"])):
        print(f"| ours planar_stationary_denoise default ({where}) against plain BayesShrink "
              f"(one core) | {t:.4f} | {s:.4f} | {s / t:.2f} |")
    t = one["ours denoise(x, method=\"ortho\")"]
    print(f"| ours denoise(x, method=\"ortho\") default (one core) against plain BayesShrink "
          f"(one core) | {t:.4f} | {s:.4f} | {s / t:.1f} |")
    print()


def main():
    if "--times" in sys.argv:
        timings(sys.argv[sys.argv.index("--times") + 1])
        return
    quick, grid = "--quick" in sys.argv, "--grid" in sys.argv
    print("The machine was shared with other jobs: times are ratios within one run.\n")
    if "--speed" not in sys.argv:
        signals_section(quick, grid)
        images_section(quick, grid)
    speed_section()


if __name__ == "__main__":
    main()
