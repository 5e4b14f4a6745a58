"""Shared fixtures: our C++ host as a subprocess (host_call), and fixed-seed signals."""

import os
import subprocess

import numpy as np
import pytest


class PluginError(Exception):
    """A plug-in's message, as our host reported it, and its identifier."""

    def __init__(self, identifier, message):
        super().__init__(message)
        self.identifier = identifier


class Host:
    """Calls plug-ins through build/tests/python/host_call; inputs as the Python module takes
    them (1-D arrays are 1 x n rows, numbers are 1 x 1), the output as (rows, cols) array."""

    def __init__(self, tool, plugin_dir):
        self.process = subprocess.Popen([tool, plugin_dir], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)

    def __call__(self, name, *inputs, outputs=1):
        """The first output, or the list of them when outputs > 1. Strings cross as text. The
        call's warnings are left in self.warnings as (identifier, text) pairs."""
        lines = ["%s %d %d" % (name, len(inputs), outputs)]
        for a in inputs:
            if isinstance(a, str):
                lines.append("text %s" % a)
                continue
            a = np.asarray(a, dtype=float)
            rows, cols = (1, a.size) if a.ndim < 2 else a.shape
            values = a.ravel(order="F")
            lines.append("%d %d %s" % (rows, cols, " ".join(float(v).hex() for v in values)))
        self.process.stdin.write("\n".join(lines) + "\n")
        self.process.stdin.flush()
        results = []
        self.warnings = []
        while len(results) < outputs:
            answer = self.process.stdout.readline().rstrip("\n")
            kind, _, rest = answer.partition(" ")
            if kind == "warning":
                self.warnings.append(tuple(rest.split(" ", 1)))
                continue
            if kind == "error":
                raise PluginError(*rest.split(" ", 1))
            words = rest.split()
            rows, cols = int(words[0]), int(words[1])
            values = np.array([float.fromhex(w) for w in words[2:]])
            results.append(values.reshape((rows, cols), order="F"))
        return results[0] if outputs == 1 else results

    def close(self):
        self.process.stdin.close()
        self.process.wait()


@pytest.fixture(scope="session")
def host():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = os.environ.get("MULTISCALE_BUILD_DIR", os.path.join(root, "build"))
    h = Host(os.path.join(build, "tests", "python", "host_call"), os.path.join(build, "plugins"))
    yield h
    h.close()


def signal(shape, seed):
    """Uniform values in [-1, 1), the same for the same seed."""
    return np.random.default_rng(seed).uniform(-1.0, 1.0, size=shape)
