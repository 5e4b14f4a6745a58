// multiscale._core: every plug-in as a function on NumPy arrays, a face of the plug-ins' plans
// (host/plan.h), so the argument rules, messages and driver calls are the plug-ins' own. An array
// argument is read as the plug-in reads a host array: a 1-D array of n values is the 1 x n row, a
// 2-D array is rows x cols (converted once to column-major storage when it is not); a number is
// a 1 x 1 array, a string a text. Results are new arrays the drivers write into directly, with
// the GIL released while they run.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "average_pyramid/plans.h"
#include "basis_search/plans.h"
#include "biorthogonal/plans.h"
#include "cosine_packets/plans.h"
#include "median_pyramid/plans.h"
#include "orthogonal/plans.h"
#include "packets/plans.h"
#include "python/docstrings.h"
#include "shrinkage/plans.h"
#include "stationary/plans.h"
#include "trigonometric/plans.h"

namespace py = pybind11;

namespace {

namespace hp = host::plan;

// The warning category of the plans' warnings, multiscale.MultiscaleWarning (a UserWarning).
PyObject* warning_category = nullptr;

// A failure the module raises as its own: the type, the plug-in's text and its identifier.
struct Raised {
    PyObject* type;
    std::string text;
    std::string identifier;
};

Raised raised(const hp::Rejected& r)
{
    PyObject* type = r.reason() == host::Reason::type     ? PyExc_TypeError
                     : r.reason() == host::Reason::memory ? PyExc_MemoryError
                                                          : PyExc_ValueError;
    return {type, r.what(), r.identifier()};
}

// An argument with the array that holds its values, kept alive as long as the input.
struct Argument {
    py::object keep;
    hp::Input input;
    int ndim = 2;
    double value = 0.0;  // a number's storage
};

// An array argument in column-major float64 storage: a copy only when it is not laid out so.
void read_array(py::handle object, const hp::Plugin& plugin, Argument& arg)
{
    py::module_ numpy = py::module_::import("numpy");
    py::array a = py::isinstance<py::array>(object) ? py::reinterpret_borrow<py::array>(object)
                                                    : py::array(numpy.attr("asarray")(object));
    arg.input.kind = hp::Input::Kind::other;
    const char kind = a.dtype().kind();
    // Integers and other floats come converted, complex numbers as complex: only the plans that
    // take such inputs read them.
    const bool converted =
        kind == 'i' || kind == 'u' || (kind == 'f' && !a.dtype().equal(py::dtype::of<double>()));
    if (kind == 'c') arg.input.kind = hp::Input::Kind::complex;
    if (!converted && (!a.dtype().equal(py::dtype::of<double>()) || a.dtype().byteorder() == '>'))
        return;
    arg.ndim = static_cast<int>(a.ndim());
    // Host arrays have two dimensions; NumPy's may have more, which no plug-in reads.
    if (arg.ndim > 2)
        throw Raised{PyExc_ValueError, std::string(plugin.named) + " requires a vector or a matrix",
                     "multiscale:" + std::string(plugin.name) + ":shape"};
    std::size_t rows = 1, cols = 1;
    if (arg.ndim == 1) cols = a.shape(0);
    if (arg.ndim == 2) rows = a.shape(0), cols = a.shape(1);
    if (!(a.flags() & py::array::f_style)) {
        try {
            a = py::array(numpy.attr("asfortranarray")(a));
        } catch (py::error_already_set& e) {
            if (!e.matches(PyExc_MemoryError)) throw;
            throw raised(hp::out_of_memory(plugin, rows * cols * sizeof(double)));
        }
    }
    if (converted) {
        const py::array_t<double, py::array::f_style> d = a.attr("astype")("float64", "F");
        arg.input =
            hp::Input::converted(std::vector<double>(d.data(), d.data() + d.size()), rows, cols);
        return;
    }
    arg.keep = a;
    arg.input = hp::Input::array(static_cast<const double*>(a.data()), rows, cols);
}

// None stands for an empty array (an option left out); any other object for one value.
void other_kind(py::handle object, Argument& arg)
{
    arg.input.kind = hp::Input::Kind::other;
    arg.input.rows = arg.input.cols = object.is_none() ? 0 : 1;
}

// A level, depth, degree or parameter: a number (anything float() takes but text) is a 1 x 1
// array; text and other objects are refused by the plan with its type message.
void read_number(py::handle object, Argument& arg)
{
    other_kind(object, arg);
    if (py::isinstance<py::str>(object) || object.is_none()) return;
    const double v = PyFloat_AsDouble(object.ptr());
    if (v == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        return;
    }
    arg.value = v;
    arg.input = hp::Input::scalar(arg.value);
}

// A name: text; anything else is no name.
void read_text(py::handle object, Argument& arg)
{
    other_kind(object, arg);
    if (py::isinstance<py::str>(object)) arg.input = hp::Input::named(object.cast<std::string>());
}

// The object as a NumPy array, without a copy when it is one.
py::object numpy_array(py::handle object)
{
    return py::module_::import("numpy").attr("asarray")(object);
}

enum class Kind { array, number, text };

// Runs the plan of a call into new arrays: the first input's shape (its ndim too) when the result
// has it, 1-D for any other result of one row, otherwise rows x cols in column-major order.
py::object run(hp::Maker make, const hp::Plugin& plugin, const std::vector<py::handle>& objects,
               const std::vector<Kind>& kinds, int outputs = 1)
{
    std::vector<Argument> args(objects.size());
    for (std::size_t k = 0; k < objects.size(); ++k) {
        if (kinds[k] == Kind::array) read_array(objects[k], plugin, args[k]);
        if (kinds[k] == Kind::number) read_number(objects[k], args[k]);
        if (kinds[k] == Kind::text) read_text(objects[k], args[k]);
    }
    std::vector<hp::Input> inputs;
    for (const Argument& a : args) inputs.push_back(a.input);
    hp::Plan plan;
    try {
        plan = make({inputs, outputs});
    } catch (const hp::Rejected& r) {
        throw raised(r);
    }
    for (const hp::Warning& w : plan.warnings) {
        py::object warning = py::reinterpret_borrow<py::object>(warning_category)(w.text);
        warning.attr("identifier") = w.identifier;
        py::module_::import("warnings").attr("warn")(warning, py::arg("stacklevel") = 2);
    }

    const hp::Input& first = inputs.front();
    const bool same_shape = plan.rows == first.rows && plan.cols == first.cols;
    std::vector<py::ssize_t> shape;
    if (same_shape && args.front().ndim == 1)
        shape = {py::ssize_t(plan.cols)};
    else if (same_shape && args.front().ndim == 0)
        shape = {};
    else if (!same_shape && plan.rows == 1)
        shape = {py::ssize_t(plan.cols)};
    else
        shape = {py::ssize_t(plan.rows), py::ssize_t(plan.cols)};
    py::array_t<double, py::array::f_style> out;
    try {
        out = py::array_t<double, py::array::f_style>(shape);
    } catch (py::error_already_set& e) {
        if (!e.matches(PyExc_MemoryError)) throw;
        throw raised(hp::out_of_memory(plan.plugin, plan.rows * plan.cols * sizeof(double)));
    }
    double* values = out.mutable_data();
    try {
        py::gil_scoped_release release;
        if (plan.zero_fill) std::fill_n(values, plan.rows * plan.cols, 0.0);
        plan.run(values);
    } catch (const hp::OutOfMemory& e) {
        throw raised(hp::out_of_memory(plan.plugin, e.bytes()));
    } catch (const std::bad_alloc&) {
        throw raised(hp::out_of_memory(plan.plugin, 0));
    }
    if (plan.more.empty()) return out;
    py::list results;
    results.append(out);
    for (const std::shared_ptr<hp::Matrix>& m : plan.more) {
        py::array_t<double, py::array::f_style> more({py::ssize_t(m->rows), py::ssize_t(m->cols)});
        std::copy(m->values.begin(), m->values.end(), more.mutable_data());
        results.append(more);
    }
    return py::tuple(results);
}

}  // namespace

PYBIND11_MODULE(_core, m)
{
    m.doc() = "Fast multiresolution and time-frequency transforms (compiled part).";
    // Each docstring opens with its own call form; pybind11's would name its argument casters.
    py::options options;
    options.disable_function_signatures();
    warning_category = PyErr_NewExceptionWithDoc(
        "multiscale.MultiscaleWarning",
        "MultiscaleWarning(text)\n\n"
        "The warning of a call that reads only part of its input, such as the first column of a\n"
        "matrix; its identifier attribute is the one Octave's warning carries.\n\n"
        ">>> import warnings\n"
        ">>> with warnings.catch_warnings(record=True) as caught:\n"
        "...     warnings.simplefilter('always')\n"
        "...     t = multiscale.packet_decompose(np.ones((8, 2)), 1, [0.5 ** 0.5] * 2)\n"
        ">>> caught[0].message.identifier\n"
        "'multiscale:packet_decompose:first_column'\n",
        PyExc_UserWarning, nullptr);
    m.attr("MultiscaleWarning") = py::reinterpret_borrow<py::object>(warning_category);
    // The exception, with the identifier multiscale:<plugin>:<reason> as its attribute.
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown) std::rethrow_exception(thrown);
        } catch (const Raised& e) {
            py::object error = py::reinterpret_borrow<py::object>(e.type)(e.text);
            error.attr("identifier") = e.identifier;
            PyErr_SetObject(e.type, error.ptr());
        }
    });
    using py::arg;
    constexpr Kind A = Kind::array, N = Kind::number;

    // Signal, level, filter.
    auto signal_level_filter = [&](const char* name, hp::Maker make) {
        m.def(
            name,
            [name, make](py::handle x, py::handle level, py::handle h) {
                return run(make, name, {x, level, h}, {A, N, A});
            },
            arg("x"), arg("L"), arg("h"), docstring(name));
    };
    signal_level_filter("ortho_decompose", orthogonal::plan_ortho_decompose);
    signal_level_filter("ortho_reconstruct", orthogonal::plan_ortho_reconstruct);
    signal_level_filter("planar_decompose", orthogonal::plan_planar_decompose);
    signal_level_filter("planar_reconstruct", orthogonal::plan_planar_reconstruct);
    signal_level_filter("stationary_decompose", stationary::plan_stationary_decompose);
    signal_level_filter("packet_decompose", packets::plan_packet_decompose);

    // Signal, filter.
    auto signal_filter = [&](const char* name, hp::Maker make) {
        m.def(
            name,
            [name, make](py::handle x, py::handle h) {
                return run(make, name, {x, h}, {A, A});
            },
            arg("x"), arg("h"), docstring(name));
    };
    signal_filter("decimate_coarse", orthogonal::plan_decimate_coarse);
    signal_filter("decimate_detail", orthogonal::plan_decimate_detail);
    signal_filter("interpolate_coarse", orthogonal::plan_interpolate_coarse);
    signal_filter("interpolate_detail", orthogonal::plan_interpolate_detail);
    signal_filter("stationary_reconstruct", stationary::plan_stationary_reconstruct);
    signal_filter("packet_reconstruct", packets::plan_packet_reconstruct);

    // Signal, level, two filters.
    auto two_filters = [&](const char* name, hp::Maker make) {
        m.def(
            name,
            [name, make](py::handle x, py::handle level, py::handle h, py::handle f) {
                return run(make, name, {x, level, h, f}, {A, N, A, A});
            },
            arg("x"), arg("L"), arg("h"), arg("f"), docstring(name));
    };
    two_filters("symmetric_decompose", biorthogonal::plan_symmetric_decompose);
    two_filters("symmetric_reconstruct", biorthogonal::plan_symmetric_reconstruct);

    // Signal alone.
    auto signal_only = [&](const char* name, hp::Maker make) {
        m.def(
            name, [name, make](py::handle x) { return run(make, name, {x}, {A}); }, arg("x"),
            docstring(name));
    };
    signal_only("cosine_type2", trigonometric::plan_cosine_type2);
    signal_only("cosine_type3", trigonometric::plan_cosine_type3);
    signal_only("sine_type2", trigonometric::plan_sine_type2);
    signal_only("sine_type3", trigonometric::plan_sine_type3);
    signal_only("cosine_type4", trigonometric::plan_cosine_type4);
    signal_only("cospacket_reconstruct", cosine_packets::plan_cospacket_reconstruct);

    // The cosine packet table needs no window argument here: the plug-in's third input is not
    // read, so an empty array stands in for it.
    m.def(
        "cospacket_decompose",
        [](py::handle x, py::handle depth) {
            const py::array unused = py::array_t<double>(0);
            return run(cosine_packets::plan_cospacket_decompose, "cospacket_decompose",
                       {x, depth, unused}, {A, N, A});
        },
        arg("x"), arg("D"), docstring("cospacket_decompose"));

    // Triadic: data, level, degree; and sequence, degree. The average pyramid's messages name the
    // median pyramid plug-ins, as those plug-ins' do.
    auto triadic = [&](hp::Plugin name, hp::Maker make) {
        m.def(
            name.name,
            [name, make](py::handle x, py::handle level, py::handle degree) {
                return run(make, name, {x, level, degree}, {A, N, N});
            },
            arg("x"), arg("L"), arg("degree"), docstring(name.name));
    };
    triadic("pyramid_decompose", median_pyramid::plan_pyramid_decompose);
    triadic("pyramid_reconstruct", median_pyramid::plan_pyramid_reconstruct);
    triadic({"average_pyramid_decompose", "pyramid_decompose"},
            average_pyramid::plan_average_pyramid_decompose);
    triadic({"average_pyramid_reconstruct", "pyramid_reconstruct"},
            average_pyramid::plan_average_pyramid_reconstruct);
    auto refinement = [&](const char* name, hp::Maker make) {
        m.def(
            name,
            [name, make](py::handle s, py::handle degree) {
                return run(make, name, {s, degree}, {A, N});
            },
            arg("s"), arg("degree"), docstring(name));
    };
    refinement("nonlinear_triadic_predict", median_pyramid::plan_nonlinear_triadic_predict);
    refinement("linear_triadic_predict", average_pyramid::plan_linear_triadic_predict);

    // The table, the cost's name, and the parameter only when one is given.
    m.def(
        "best_basis",
        [](py::handle table, py::handle cost, py::handle parameter) {
            if (parameter.is_none())
                return run(basis_search::plan_best_basis, "best_basis", {table, cost},
                           {A, Kind::text}, 2);
            return run(basis_search::plan_best_basis, "best_basis", {table, cost, parameter},
                       {A, Kind::text, N}, 2);
        },
        arg("table"), arg("cost"), arg("parameter") = py::none(), docstring("best_basis"));

    // Shrinkage: integer and float32 arrays are read as float64; an option left out (None) takes
    // its default; a result of one value that stands for one signal comes back as a float.
    constexpr Kind T = Kind::text;
    const auto as_float = [](const py::object& a) { return py::float_(a.attr("item")()); };
    auto threshold = [&](const char* name, hp::Maker make) {
        m.def(
            name,
            [name, make](py::handle x, py::handle t) {
                return run(make, name, {x, t}, {A, A});
            },
            arg("x"), arg("t"), docstring(name));
    };
    threshold("hard_threshold", shrinkage::plan_hard_threshold);
    threshold("soft_threshold", shrinkage::plan_soft_threshold);
    threshold("garrote_threshold", shrinkage::plan_garrote_threshold);
    m.def(
        "noise_sigma",
        [as_float](py::handle wc, py::handle how) -> py::object {
            const auto make = shrinkage::plan_noise_sigma;
            if (!how.is_none()) return as_float(run(make, "noise_sigma", {wc, how}, {A, T}));
            const py::object sigma = run(make, "noise_sigma", {wc}, {A});
            return py::array(numpy_array(wc)).ndim() == 1 ? as_float(sigma) : sigma;
        },
        arg("wc"), arg("how") = py::none(), docstring("noise_sigma"));
    m.def(
        "universal_threshold",
        [as_float](py::handle sigma, py::handle n) -> py::object {
            const py::object t =
                run(shrinkage::plan_universal_threshold, "universal_threshold", {sigma, n}, {A, N});
            return py::array(numpy_array(sigma)).ndim() == 0 ? as_float(t) : t;
        },
        arg("sigma"), arg("n"), docstring("universal_threshold"));
    m.def(
        "sure_threshold",
        [as_float](py::handle d, py::handle sigma, py::handle rule) {
            const auto make = shrinkage::plan_sure_threshold;
            const py::tuple r = rule.is_none()
                                    ? run(make, "sure_threshold", {d, sigma}, {A, N}, 2)
                                    : run(make, "sure_threshold", {d, sigma, rule}, {A, N, T}, 2);
            return py::make_tuple(as_float(r[0]), as_float(r[1]));
        },
        arg("d"), arg("sigma"), arg("rule") = py::none(), docstring("sure_threshold"));
    auto denoiser = [&](const char* name, hp::Maker make) {
        m.def(
            name,
            [name, make](py::handle x, py::handle level, py::handle h, py::handle rule,
                         py::handle kind, py::handle sigma) {
                const py::tuple r =
                    run(make, name, {x, level, h, rule, kind, sigma}, {A, N, A, T, T, N}, 3);
                // The rows of coefficients and thresholds come back 1-D; a table stays 2-D.
                const auto row = [](const py::object& a) {
                    return a.attr("shape").cast<py::tuple>()[0].cast<int>() == 1 ? a.attr("ravel")()
                                                                                 : a;
                };
                return py::make_tuple(r[0], row(r[1]), row(r[2]));
            },
            arg("x"), arg("L"), arg("h"), arg("rule") = py::none(), arg("kind") = py::none(),
            arg("sigma") = py::none(), docstring(name));
    };
    denoiser("ortho_denoise", shrinkage::plan_ortho_denoise);
    denoiser("stationary_denoise", shrinkage::plan_stationary_denoise);
}
