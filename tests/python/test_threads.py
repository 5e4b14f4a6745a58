"""Threads in other processes: a child made by fork after the parent's threaded calls makes its
own, and a malformed MULTISCALE_THREADS is named once on stderr. Each case runs in a fresh
interpreter, whose environment sets the thread count, under a time limit."""

import os
import subprocess
import sys
import textwrap

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.environ.get("MULTISCALE_BUILD_DIR", os.path.join(ROOT, "build"))


def run_python(script, **env):
    """Runs `script` in a fresh /usr/bin/python3 that imports multiscale from this build."""
    environment = dict(os.environ, PYTHONPATH=os.path.join(BUILD, "python"), **env)
    for name in ("MULTISCALE_THREADS", "MULTISCALE_THREADS_OVERSUBSCRIBE"):
        if name not in env:
            environment.pop(name, None)
    return subprocess.run([sys.executable, "-c", textwrap.dedent(script)], env=environment,
                          capture_output=True, text=True, timeout=120)


# Transforms large enough to run on several threads: the DCT-II of 2^18 points and a packet
# table of 2^18 samples at depth 4, as the parent computes them before it forks.
FORK_SCRIPT = """
    import multiprocessing
    import numpy as np
    import multiscale

    H = multiscale.orthonormal_filter("daub8")

    def transforms(seed):
        x = np.random.default_rng(seed).uniform(-1.0, 1.0, 2**18)
        return multiscale.cosine_type2(x), multiscale.packet_decompose(x, 4, H)

    expected = [transforms(seed) for seed in (1, 2, 3)]
    with multiprocessing.get_context("fork").Pool(2) as pool:
        try:
            got = pool.map_async(transforms, (1, 2, 3)).get(timeout=30)
        except multiprocessing.TimeoutError:
            raise SystemExit("the forked workers hung")
    for g, e in zip(got, expected):
        for a, b in zip(g, e):
            assert np.array_equal(a.view(np.uint64), b.view(np.uint64))
    print("ok")
"""


def test_forked_workers_after_threaded_calls_finish_with_the_same_bits():
    done = run_python(FORK_SCRIPT, MULTISCALE_THREADS="4", MULTISCALE_THREADS_OVERSUBSCRIBE="1")
    assert done.returncode == 0, done.stderr
    assert done.stdout == "ok\n"
    assert done.stderr == ""


# Two large calls: the setting is read at the first and named once.
WARNING_SCRIPT = """
    import numpy as np
    import multiscale

    x = np.random.default_rng(1).uniform(-1.0, 1.0, 2**20)
    assert np.array_equal(multiscale.cosine_type2(x), multiscale.cosine_type2(x))
"""


@pytest.mark.parametrize("threads, warning", [
    ("abc", 'multiscale: MULTISCALE_THREADS="abc" is not a positive integer; using %d threads'),
    ("", 'multiscale: MULTISCALE_THREADS="" is not a positive integer; using %d threads'),
    ("100000", 'multiscale: MULTISCALE_THREADS="100000" is more than the %d cores this process '
               "may use (MULTISCALE_THREADS_OVERSUBSCRIBE=1 allows more); using %d threads"),
], ids=["abc", "empty", "above the cores"])
def test_a_setting_not_used_as_given_is_named_once(threads, warning):
    cores = len(os.sched_getaffinity(0))
    if cores == 1:
        warning = warning.replace("cores", "core").replace("threads", "thread")
    done = run_python(WARNING_SCRIPT, MULTISCALE_THREADS=threads)
    assert done.returncode == 0, done.stderr
    assert done.stderr == warning.replace("%d", str(cores)) + "\n"
