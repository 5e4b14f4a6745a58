"""The README's Python examples run as written, in order, in one namespace (those that need a
cluster or files on it excepted)."""

import os
import re

import pytest

README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")
NEEDS_A_CLUSTER = ("Client(", "/shared/", "signals.npy")


def test_python_examples_run():
    with open(README) as f:
        blocks = re.findall(r"^```python\n(.*?)^```$", f.read(), re.S | re.M)
    runnable = [b for b in blocks if not any(word in b for word in NEEDS_A_CLUSTER)]
    assert len(runnable) >= 3, "the README's Python examples went missing"
    namespace = {}
    for block in runnable:
        try:
            exec(compile(block, "README.md", "exec"), namespace)
        except Exception as error:  # name the example that failed
            pytest.fail("README example failed: %r\n%s" % (error, block))
