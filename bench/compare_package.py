"""What users install against the build tree, on one core and one thread, in one run.

Octave: build/multiscale-*.tar.gz installed with `pkg install -local` into a throw-away HOME (so
compiled as users compile it), then the calls of bench/octave/package_calls.m timed in separate
Octave processes that take turns, against build/mex. --tuned DIR adds another folder of .mex
files (say a -DMULTISCALE_NATIVE=ON build's mex/).

Python (--python): the module built from the source tree by pip as users install it
(`pip install --no-build-isolation --no-deps --target`, into a throw-away folder), then the calls
of bench/python_calls.py in separate processes taking turns, against build/python. --tuned-python
DIR adds another build's python/ folder.

The best of every round is kept, and every build's results are checked for the same bits as the
build tree's.

    MULTISCALE_THREADS=1 /usr/bin/python3 bench/compare_package.py [--rounds 3] [--core 9]
        [--tuned DIR] [--python] [--tuned-python DIR]
"""

import argparse
import glob
import filecmp
import os
import subprocess
import sys
import tempfile

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "bench"))
from ratio_table import print_table  # noqa: E402


def octave(statement_or_script, home, args=(), core=None):
    command = ["octave-cli", "--no-gui", "--no-history", "--norc", "--quiet", "--no-window-system"]
    command += ["--eval", statement_or_script] if not args else [statement_or_script] + list(args)
    if core is not None:
        command = ["taskset", "-c", str(core)] + command
    env = dict(os.environ, HOME=home, MULTISCALE_THREADS=os.environ.get("MULTISCALE_THREADS", "1"))
    return subprocess.run(command, env=env, check=True, capture_output=True, text=True).stdout


def python(folder, home, args, core):
    command = ["/usr/bin/python3", os.path.join(ROOT, "bench", "python_calls.py"), folder] + args
    command = ["taskset", "-c", str(core)] + command
    env = dict(os.environ, HOME=home, MULTISCALE_THREADS=os.environ.get("MULTISCALE_THREADS", "1"))
    env.pop("PYTHONPATH", None)
    return subprocess.run(command, env=env, check=True, capture_output=True, text=True).stdout


def pip_install(home):
    """The module as pip builds it from the source tree, in a folder of its own under home."""
    target = os.path.join(home, "pip-module")
    env = dict(os.environ, HOME=home, MULTISCALE_JOBS=os.environ.get("MULTISCALE_JOBS", "4"))
    subprocess.run(["/usr/bin/python3", "-m", "pip", "install", "--quiet", "--no-build-isolation",
                    "--no-deps", "--no-index", "--target", target, ROOT],
                   env=env, check=True, capture_output=True, text=True, cwd=home)
    return target


def take_turns(builds, rounds, run, results_of):
    """Runs every build once per round, in turn; the best time of each (call, build), and whether
    each build's results equal the first build's."""
    best = {}
    for _ in range(rounds):
        for name, folder in builds.items():
            for line in run(folder, results_of(name)).strip().splitlines():
                call, ms = line.split("\t")
                best[(call, name)] = min(best.get((call, name), float("inf")), float(ms))
    return best


def same_npz(a, b):
    with np.load(a) as p, np.load(b) as q:
        return p.files == q.files and all(
            p[k].dtype == q[k].dtype and p[k].shape == q[k].shape
            and p[k].tobytes() == q[k].tobytes() for k in p.files)


def report(host, best, builds, same):
    ours = next(iter(builds))
    calls = sorted({c for c, _ in best}, key=lambda c: list(best).index((c, ours)))
    peers = [n for n in builds if n != ours]
    print_table(["call"], peers, [((c,), best[(c, ours)], {p: best[(c, p)] for p in peers})
                                  for c in calls], unit="ms per call",
                title="%s: ms per call, one thread; ratio = other / %s (ours)" % (host, ours))
    for name, equal in same.items():
        if name != ours:
            print("%s: %s bits as %s" % (name, "the same" if equal else "NOT the same", ours))
    print()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--core", type=int, default=9)
    parser.add_argument("--tuned")
    parser.add_argument("--python", action="store_true")
    parser.add_argument("--tuned-python")
    options = parser.parse_args()
    tarball = sorted(glob.glob(os.path.join(ROOT, "build", "multiscale-*.tar.gz")))[-1]
    with tempfile.TemporaryDirectory() as home:
        octave("pkg install -local '%s'" % tarball, home)
        installed = ".local/share/octave/*/packages/multiscale-*/*-api-*"
        package = glob.glob(os.path.join(home, installed))[0]
        builds = {"build/mex": os.path.join(ROOT, "build", "mex"), "package": package}
        if options.tuned:
            builds["tuned"] = options.tuned
        script = os.path.join(ROOT, "bench", "octave", "package_calls.m")
        saved = lambda name: os.path.join(home, "octave_" + name.replace("/", "_"))
        best = take_turns(builds, options.rounds,
                          lambda folder, out: octave(script, home, [folder, "20", out],
                                                     options.core), saved)
        same = {name: filecmp.cmp(saved("build/mex"), saved(name), shallow=False)
                for name in builds}
        report("Octave", best, builds, same)
        if options.python:
            modules = {"build/python": os.path.join(ROOT, "build", "python"),
                       "pip": pip_install(home)}
            if options.tuned_python:
                modules["tuned"] = options.tuned_python
            kept = lambda name: os.path.join(home, "python_%s.npz" % name.replace("/", "_"))
            best = take_turns(modules, options.rounds,
                              lambda folder, out: python(folder, home, ["20", out], options.core),
                              kept)
            same = {name: same_npz(kept("build/python"), kept(name)) for name in modules}
            report("Python", best, modules, same)


if __name__ == "__main__":
    main()
