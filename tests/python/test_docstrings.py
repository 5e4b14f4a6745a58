"""Every function's help: a signature that inspect reads (the keywords the function takes, with
their defaults) for the compiled functions, every parameter named in the text, and an example
that runs as written."""

import doctest
import inspect

import numpy as np
import pytest

import multiscale


def is_compiled_function(function):
    return inspect.isbuiltin(function)


@pytest.mark.parametrize("name", multiscale.__all__)
def test_docstring_example_runs(name):
    function = getattr(multiscale, name)
    doc = function.__doc__ or ""
    if not is_compiled_function(function):
        assert doc.startswith(name + "("), doc[:80]
    assert ">>>" in doc
    test = doctest.DocTestParser().get_doctest(doc, {"np": np, "multiscale": multiscale}, name, None, 0)
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    runner.run(test, out=lambda text: None)
    assert runner.failures == 0, "the example of %s fails:\n%s" % (name, doc)


COMPILED = [n for n in multiscale.__all__ if is_compiled_function(getattr(multiscale, n))]
SHRINKAGE = {"hard_threshold", "soft_threshold", "garrote_threshold", "noise_sigma",
             "universal_threshold", "sure_threshold", "ortho_denoise", "stationary_denoise",
             "bayes_threshold", "planar_denoise", "planar_stationary_denoise", "denoise"}
NO_SIGNAL = {"classic_signal"}  # makes a signal, takes none


@pytest.mark.parametrize("name", COMPILED)
def test_signature_names_every_parameter_the_function_takes(name):
    function = getattr(multiscale, name)
    signature = inspect.signature(function)
    parameters = list(signature.parameters.values())
    # The signal's (table's, image's) axis is a keyword with NumPy's default; the shrinkage
    # functions read their arrays element by element, as Octave does, and take none.
    if name not in SHRINKAGE | NO_SIGNAL:
        axis = parameters[-1]
        assert axis.kind is inspect.Parameter.KEYWORD_ONLY
        assert (axis.name, axis.default) in (("axis", -1), ("axes", (-2, -1)))
    for p in parameters:
        assert p.name + ":" in function.__doc__ or p.name + "," in function.__doc__, p.name
    # A keyword the signature does not list is refused.
    with pytest.raises(TypeError):
        function(np.ones(8), no_such_keyword=1)


def test_type_stubs_declare_every_compiled_function_with_its_parameters():
    import ast
    import os
    stub = os.path.join(os.path.dirname(multiscale.__file__), "_core.pyi")
    with open(stub) as f:
        tree = ast.parse(f.read())
    declared = {node.name: node for node in tree.body if isinstance(node, ast.FunctionDef)}
    assert sorted(declared) == sorted(COMPILED)
    for name, node in declared.items():
        names = [a.arg for a in node.args.args + node.args.kwonlyargs]
        assert names == list(inspect.signature(getattr(multiscale, name)).parameters), name
