// multiscale._core: every plug-in as a function on NumPy arrays, over the checked C++ layer, so
// the argument rules and their messages are the plug-ins' own. An array argument is read as the
// plug-in reads a host array: a 1-D array of n values is the 1 x n row, a 2-D array is
// rows x cols (converted once to column-major storage when it is not). Results are new arrays
// the drivers write into directly, with the GIL released while they run.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "average_pyramid/checked.h"
#include "basis_search/checked.h"
#include "biorthogonal/checked.h"
#include "cosine_packets/checked.h"
#include "median_pyramid/checked.h"
#include "orthogonal/checked.h"
#include "packets/checked.h"
#include "python/docstrings.h"
#include "stationary/checked.h"
#include "trigonometric/checked.h"

namespace py = pybind11;

namespace {

using host::checked::Plan;

// An array argument in column-major float64 storage, kept alive as long as its view.
struct Input {
    py::array array;
    host::checked::ArrayView view;
    int ndim;
    std::span<const double> values() const { return view.values; }
};

// An argument of the wrong type: TypeError with the plug-in's message and identifier.
struct WrongType {
    std::string text;
    std::string identifier;
};

Input input(py::handle object, const host::checked::Plugin& plugin)
{
    py::array a = py::isinstance<py::array>(object)
                      ? py::reinterpret_borrow<py::array>(object)
                      : py::array(py::module_::import("numpy").attr("asarray")(object));
    if (!a.dtype().equal(py::dtype::of<double>()))
        throw WrongType{host::message_text(host::message::real_double, plugin.named),
                        host::message_identifier(host::message::real_double, plugin.name)};
    const int ndim = static_cast<int>(a.ndim());
    if (ndim > 2) throw py::value_error(std::string(plugin.named) + " requires a vector or a matrix");
    std::size_t rows = 1, cols = 1;
    if (ndim == 1) cols = a.shape(0);
    if (ndim == 2) rows = a.shape(0), cols = a.shape(1);
    // Column-major storage: a copy only when the array is not laid out so already.
    py::array_t<double, py::array::f_style> f = py::array_t<double, py::array::f_style>::ensure(a);
    if (!f) throw py::error_already_set();
    const std::span<const double> values(f.data(), rows * cols);
    return {std::move(f), {values, rows, cols}, ndim};
}

// Runs a plan into a new array: the input's shape (its ndim too) when the result has it, 1-D for
// any other result of one row, otherwise rows x cols in column-major order.
py::array run(const Input& first, const Plan& plan)
{
    const bool same_shape = plan.rows == first.view.rows && plan.cols == first.view.cols;
    std::vector<py::ssize_t> shape;
    if (same_shape && first.ndim == 2) shape = {py::ssize_t(plan.rows), py::ssize_t(plan.cols)};
    else if (same_shape && first.ndim == 0) shape = {};
    else if (plan.rows == 1) shape = {py::ssize_t(plan.cols)};
    else shape = {py::ssize_t(plan.rows), py::ssize_t(plan.cols)};
    py::array_t<double, py::array::f_style> out(shape);
    double* values = out.mutable_data();
    {
        py::gil_scoped_release release;
        std::fill_n(values, plan.rows * plan.cols, 0.0);
        plan.run(values);
    }
    return out;
}

}  // namespace

// The exception, with the identifier multiscale:<plugin>:<reason> as its attribute `identifier`.
void raise(PyObject* type, const std::string& text, const std::string& identifier)
{
    py::object error = py::reinterpret_borrow<py::object>(type)(text);
    error.attr("identifier") = identifier;
    PyErr_SetObject(type, error.ptr());
}

PYBIND11_MODULE(_core, m)
{
    m.doc() = "Fast multiresolution and time-frequency transforms (compiled part).";
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown) std::rethrow_exception(thrown);
        } catch (const host::checked::Rejected& e) {
            raise(PyExc_ValueError, e.what(), e.identifier());
        } catch (const WrongType& e) {
            raise(PyExc_TypeError, e.text, e.identifier);
        }
    });
    namespace o = orthogonal::checked;
    using py::arg;

    // Signal, level, filter.
    auto signal_level_filter = [&](const char* name, Plan (*plan)(const host::checked::ArrayView&, double,
                                                                   std::span<const double>)) {
        m.def(
            name,
            [name, plan](py::handle x, double level, py::handle h) {
                const Input xi = input(x, name);
                const Input hi = input(h, name);
                return run(xi, plan(xi.view, level, hi.values()));
            },
            arg("x"), arg("L"), arg("h"), docstring(name));
    };
    signal_level_filter("ortho_decompose", o::plan_ortho_decompose);
    signal_level_filter("ortho_reconstruct", o::plan_ortho_reconstruct);
    signal_level_filter("planar_decompose", o::plan_planar_decompose);
    signal_level_filter("planar_reconstruct", o::plan_planar_reconstruct);
    signal_level_filter("stationary_decompose", stationary::checked::plan_stationary_decompose);
    signal_level_filter("packet_decompose", packets::checked::plan_packet_decompose);

    // Signal, filter.
    auto signal_filter = [&](const char* name,
                             Plan (*plan)(const host::checked::ArrayView&, std::span<const double>)) {
        m.def(
            name,
            [name, plan](py::handle x, py::handle h) {
                const Input xi = input(x, name);
                const Input hi = input(h, name);
                return run(xi, plan(xi.view, hi.values()));
            },
            arg("x"), arg("h"), docstring(name));
    };
    signal_filter("decimate_coarse", o::plan_decimate_coarse);
    signal_filter("decimate_detail", o::plan_decimate_detail);
    signal_filter("interpolate_coarse", o::plan_interpolate_coarse);
    signal_filter("interpolate_detail", o::plan_interpolate_detail);
    signal_filter("stationary_reconstruct", stationary::checked::plan_stationary_reconstruct);
    signal_filter("packet_reconstruct", packets::checked::plan_packet_reconstruct);

    // Signal, level, two filters.
    auto two_filters = [&](const char* name,
                           Plan (*plan)(const host::checked::ArrayView&, double, std::span<const double>,
                                        std::span<const double>)) {
        m.def(
            name,
            [name, plan](py::handle x, double level, py::handle h, py::handle f) {
                const Input xi = input(x, name);
                const Input hi = input(h, name);
                const Input fi = input(f, name);
                return run(xi, plan(xi.view, level, hi.values(), fi.values()));
            },
            arg("x"), arg("L"), arg("h"), arg("f"), docstring(name));
    };
    two_filters("symmetric_decompose", biorthogonal::checked::plan_symmetric_decompose);
    two_filters("symmetric_reconstruct", biorthogonal::checked::plan_symmetric_reconstruct);

    // Signal alone.
    auto signal_only = [&](const char* name, Plan (*plan)(const host::checked::ArrayView&)) {
        m.def(
            name,
            [name, plan](py::handle x) {
                const Input xi = input(x, name);
                return run(xi, plan(xi.view));
            },
            arg("x"), docstring(name));
    };
    signal_only("cosine_type2", trigonometric::checked::plan_cosine_type2);
    signal_only("cosine_type3", trigonometric::checked::plan_cosine_type3);
    signal_only("sine_type2", trigonometric::checked::plan_sine_type2);
    signal_only("sine_type3", trigonometric::checked::plan_sine_type3);
    signal_only("cosine_type4", trigonometric::checked::plan_cosine_type4);
    signal_only("cospacket_reconstruct", cosine_packets::checked::plan_cospacket_reconstruct);

    // The cosine packet table needs no window argument here: the plug-in's third input is not read.
    m.def(
        "cospacket_decompose",
        [](py::handle x, double depth) {
            const Input xi = input(x, "cospacket_decompose");
            return run(xi, cosine_packets::checked::plan_cospacket_decompose(xi.view, depth));
        },
        arg("x"), arg("D"), docstring("cospacket_decompose"));

    // Triadic: data, level, degree; and sequence, degree.
    auto triadic = [&](host::checked::Plugin name,
                       Plan (*plan)(const host::checked::ArrayView&, double, double)) {
        m.def(
            name.name,
            [name, plan](py::handle x, double level, double degree) {
                const Input xi = input(x, name);
                return run(xi, plan(xi.view, level, degree));
            },
            arg("x"), arg("L"), arg("degree"), docstring(name.name));
    };
    triadic("pyramid_decompose", median_pyramid::checked::plan_pyramid_decompose);
    triadic("pyramid_reconstruct", median_pyramid::checked::plan_pyramid_reconstruct);
    // Their messages name the median pyramid plug-ins, as those plug-ins' do.
    triadic({"average_pyramid_decompose", "pyramid_decompose"},
            average_pyramid::checked::plan_average_pyramid_decompose);
    triadic({"average_pyramid_reconstruct", "pyramid_reconstruct"},
            average_pyramid::checked::plan_average_pyramid_reconstruct);
    auto refinement = [&](const char* name, Plan (*plan)(const host::checked::ArrayView&, double)) {
        m.def(
            name,
            [name, plan](py::handle s, double degree) {
                const Input si = input(s, name);
                return run(si, plan(si.view, degree));
            },
            arg("s"), arg("degree"), docstring(name));
    };
    refinement("nonlinear_triadic_predict", median_pyramid::checked::plan_nonlinear_triadic_predict);
    refinement("linear_triadic_predict", average_pyramid::checked::plan_linear_triadic_predict);

    m.def(
        "best_basis",
        [](py::handle table, py::handle cost, std::optional<double> parameter) {
            const host::checked::Plugin plugin = "best_basis";
            const Input t = input(table, plugin);
            // A cost that is no string names no cost: refused after the table's own rules.
            const std::string name = py::isinstance<py::str>(cost) ? cost.cast<std::string>() : "";
            const auto plan = basis_search::checked::plan_best_basis(t.view, name, parameter);
            py::array_t<double, py::array::f_style> pruned(
                {py::ssize_t(plan.rows()), py::ssize_t(plan.cols())});
            double* values = pruned.mutable_data();
            host::checked::Matrix blocks;
            {
                py::gil_scoped_release release;
                std::fill_n(values, plan.rows() * plan.cols(), 0.0);
                blocks = plan.search(values);
            }
            py::array_t<double, py::array::f_style> list({py::ssize_t(blocks.rows), py::ssize_t(2)});
            std::copy(blocks.values.begin(), blocks.values.end(), list.mutable_data());
            return py::make_tuple(pruned, list);
        },
        arg("table"), arg("cost"), arg("parameter") = py::none(), docstring("best_basis"));
}
