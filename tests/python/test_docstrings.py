"""Every function's docstring gives its call form and an example that runs as written."""

import doctest

import numpy as np
import pytest

import multiscale


@pytest.mark.parametrize("name", multiscale.__all__)
def test_docstring_example_runs(name):
    function = getattr(multiscale, name)
    doc = function.__doc__ or ""
    assert doc.startswith(name + "("), doc[:80]
    assert ">>>" in doc
    test = doctest.DocTestParser().get_doctest(doc, {"np": np, "multiscale": multiscale}, name, None, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    runner.run(test, out=lambda text: None)
    assert runner.failures == 0, "the example of %s fails:\n%s" % (name, doc)
