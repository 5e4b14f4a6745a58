"""The Octave package as users install it against build/mex, on one core and one thread, from
Octave: build/multiscale-*.tar.gz installed with `pkg install -local` into a throw-away HOME, then
the calls of bench/octave/package_calls.m timed in separate Octave processes that take turns, the
best of every round kept; also checks that both give the same bits. --tuned DIR adds another
folder of .mex files (say a -DMULTISCALE_NATIVE=ON build's mex/).

    MULTISCALE_THREADS=1 /usr/bin/python3 bench/compare_package.py [--rounds 3] [--core 9]
                                                                   [--tuned DIR]
"""

import argparse
import glob
import filecmp
import os
import subprocess
import sys
import tempfile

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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--core", type=int, default=9)
    parser.add_argument("--tuned")
    options = parser.parse_args()
    tarball = sorted(glob.glob(os.path.join(ROOT, "build", "multiscale-*.tar.gz")))[-1]
    with tempfile.TemporaryDirectory() as home:
        octave("pkg install -local '%s'" % tarball, home)
        package = glob.glob(os.path.join(home, ".local/share/octave/*/packages/multiscale-*/*-api-*"))[0]
        builds = {"build/mex": os.path.join(ROOT, "build", "mex"), "package": package}
        if options.tuned:
            builds["tuned"] = options.tuned
        script = os.path.join(ROOT, "bench", "octave", "package_calls.m")
        best = {}
        for r in range(options.rounds):
            for name, folder in builds.items():
                out = octave(script, home, [folder, "20", os.path.join(home, name.replace("/", "_"))],
                             options.core)
                for line in out.strip().splitlines():
                    call, ms = line.split("\t")
                    key = (call, name)
                    best[key] = min(best.get(key, float("inf")), float(ms))
        same = {name: filecmp.cmp(os.path.join(home, "build_mex"),
                                  os.path.join(home, name.replace("/", "_")), shallow=False)
                for name in builds}
    calls = sorted({c for c, _ in best}, key=lambda c: list(best).index((c, "build/mex")))
    peers = [n for n in builds if n != "build/mex"]
    print_table(["call"], peers, [((c,), best[(c, "build/mex")], {p: best[(c, p)] for p in peers})
                                  for c in calls], unit="ms per call",
                title="ms per call, one thread; ratio = other / build/mex (ours)")
    for name, equal in same.items():
        if name != "build/mex":
            print("%s: %s bits as build/mex" % (name, "the same" if equal else "NOT the same"))


if __name__ == "__main__":
    main()
