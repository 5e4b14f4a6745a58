// multiscale._core: every plug-in as a function on NumPy arrays, a face of the plug-ins' plans
// (host/plan.h), so the argument rules, messages and driver calls are the plug-ins' own and the
// face only moves arrays. NumPy's axis convention: each signal runs along `axis` (the last by
// default) and every other axis is a batch. The face lays the batch out as the column-major
// matrix of signals the plans read, one signal after the other (the input's own memory for a
// C-order batch along its last axis, one copy otherwise), writes the results in the same order
// and returns them with the input's axes. A plan that reads every column runs once for the
// batch; the others run once per signal, here in C++, with the GIL released for the whole batch.
//
// Adding a plug-in is one line in the group of its signature below, and its docstring in
// python/docstrings.h.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "average_pyramid/plans.h"
#include "basis_search/plans.h"
#include "biorthogonal/plans.h"
#include "cosine_packets/plans.h"
#include "extension/plans.h"
#include "kernels/filters.h"
#include "kernels/huge_pages.h"
#include "median_pyramid/plans.h"
#include "orthogonal/plans.h"
#include "orthogonal/pyramid.h"
#include "packets/plans.h"
#include "python/docstrings.h"
#include "python/transposed_copy.h"
#include "shrinkage/classic_signal.h"
#include "shrinkage/planar_plans.h"
#include "shrinkage/plans.h"
#include "stationary/plans.h"
#include "trigonometric/plans.h"

namespace py = pybind11;

namespace {

namespace hp = host::plan;

// The module's own classes: MultiscaleWarning (a UserWarning) and the errors, MultiscaleError and
// its ValueError, TypeError and MemoryError subclasses; each instance carries `identifier`.
PyObject* warning_category = nullptr;
PyObject* value_error = nullptr;
PyObject* type_error = nullptr;
PyObject* memory_error = nullptr;

// A failure the module raises as its own: its class, its text and its identifier.
enum class Error { value, type, memory };
struct Raised {
    Error error;
    std::string text;
    std::string identifier;
};

Raised raised(const hp::Rejected& r)
{
    const Error e = r.reason() == host::Reason::type     ? Error::type
                    : r.reason() == host::Reason::memory ? Error::memory
                                                         : Error::value;
    return {e, r.what(), r.identifier()};
}

// The plan of a call, its refusal raised as the module's own error and its warnings given as
// MultiscaleWarning.
hp::Plan planned(hp::Maker make, const hp::Call& call)
{
    hp::Plan plan;
    try {
        plan = make(call);
    } catch (const hp::Rejected& r) {
        throw raised(r);
    }
    for (const hp::Warning& w : plan.warnings) {
        py::object warning = py::reinterpret_borrow<py::object>(warning_category)(w.text);
        warning.attr("identifier") = w.identifier;
        py::module_::import("warnings").attr("warn")(warning, py::arg("stacklevel") = 2);
    }
    return plan;
}

// A refusal of the face itself: "<plugin> requires ..." under multiscale:<plugin>:<reason>.
Raised refusal(const hp::Plugin& p, Error e, const char* reason, const std::string& requires_text)
{
    return {e, std::string(p.named) + " requires " + requires_text,
            "multiscale:" + std::string(p.name) + ":" + reason};
}

// What a caller passed, for the messages: "a complex128 array", "an object array", "str".
std::string described(py::handle object)
{
    if (!py::isinstance<py::array>(object))
        return py::str(py::type::handle_of(object).attr("__name__")).cast<std::string>();
    const std::string dtype =
        py::str(py::reinterpret_borrow<py::array>(object).dtype().attr("name"));
    const bool vowel = std::string("aeiou").find(dtype.front()) != std::string::npos;
    return (vowel ? "an " : "a ") + dtype + " array";
}

// A numeric argument as NumPy reads it: float64 arrays as they are, other real numbers (booleans,
// integers, other floats) to be converted as np.asarray(x, float) converts them; complex values,
// text and objects are refused, naming what was passed.
py::array real_array(py::handle object, const hp::Plugin& p, const char* parameter)
{
    py::array a;
    if (py::isinstance<py::array>(object)) {
        a = py::reinterpret_borrow<py::array>(object);
    } else {
        try {
            a = py::array(py::module_::import("numpy").attr("asarray")(object));
        } catch (py::error_already_set&) {
            throw refusal(p, Error::type, "type",
                          "real double input: " + described(object) + " for " + parameter +
                              " is not an array of numbers");
        }
    }
    const char kind = a.dtype().kind();
    if (kind == 'b' || kind == 'i' || kind == 'u' || kind == 'f') return a;
    const std::string hint = kind == 'c' ? "pass its real and imaginary parts (.real, .imag) one "
                                           "after the other"
                                         : "pass float64 values (integers and booleans are "
                                           "converted)";
    throw refusal(
        p, Error::type, "type",
        "real double input: got " + described(object) + " for " + parameter + "; " + hint);
}

// A C-order float64 array of `shape` read through `strides`: laid out already, or copied once.
bool c_contiguous(const std::vector<py::ssize_t>& shape, const std::vector<py::ssize_t>& strides)
{
    py::ssize_t expected = sizeof(double);
    for (std::size_t k = shape.size(); k-- > 0;) {
        if (shape[k] == 0) return true;
        if (shape[k] != 1 && strides[k] != expected) return false;
        expected *= shape[k];
    }
    return true;
}

// A C-order float64 array of `shape`, its memory advised for huge pages when large (a fresh
// block's page faults cost more than the transforms of what it holds; kernels/huge_pages.h).
py::array_t<double> fresh_array(const std::vector<py::ssize_t>& shape)
{
    std::size_t count = 1;
    for (py::ssize_t s : shape) count *= static_cast<std::size_t>(s);
    const std::size_t bytes = count * sizeof(double);
    if (bytes < kernels::kHugePagesFrom) return py::array_t<double>(shape);
    void* block = kernels::allocate_on_huge_pages(bytes);
    if (block == nullptr) throw std::bad_alloc();
    const py::capsule owner(block, [](void* p) { std::free(p); });
    return py::array_t<double>(shape, static_cast<double*>(block), owner);
}

// The array with its axes in the given order, as C-order float64: a view of its own memory when
// it is laid out so, else one converted copy.
py::array reordered(const py::array& a, const std::vector<int>& order, const hp::Plugin& p)
{
    std::vector<py::ssize_t> shape, strides;
    for (int k : order) {
        shape.push_back(a.shape(k));
        strides.push_back(a.strides(k));
    }
    const bool native_double =
        a.dtype().kind() == 'f' && a.itemsize() == sizeof(double) && a.dtype().byteorder() != '>';
    if (native_double && c_contiguous(shape, strides)) return a;
    const std::size_t n = shape.size();
    if (native_double && n >= 2) {
        // The last two axes swapped in memory (an image in the other order): tiles.
        std::vector<py::ssize_t> swapped_shape = shape, swapped_strides = strides;
        std::swap(swapped_shape[n - 1], swapped_shape[n - 2]);
        std::swap(swapped_strides[n - 1], swapped_strides[n - 2]);
        if (c_contiguous(swapped_shape, swapped_strides)) {
            py::array_t<double> copy;
            try {
                copy = fresh_array(shape);
            } catch (const std::bad_alloc&) {
                throw raised(hp::out_of_memory(p, a.size() * sizeof(double)));
            } catch (py::error_already_set& e) {
                if (!e.matches(PyExc_MemoryError)) throw;
                throw raised(hp::out_of_memory(p, a.size() * sizeof(double)));
            }
            const std::size_t rows = shape[n - 2], cols = shape[n - 1];
            const std::size_t count = rows * cols == 0 ? 0 : a.size() / (rows * cols);
            python_face::transposed_copy(static_cast<const double*>(a.data()), count, rows, cols,
                                         copy.mutable_data());
            return copy;
        }
    }
    const py::array view(a.dtype(), shape, strides, a.data(), a);
    auto copy = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(view);
    if (!copy) throw raised(hp::out_of_memory(p, a.size() * sizeof(double)));
    return copy;
}

// Where a plug-in's signals lie in its first argument, and what each gives.
enum class Layout {
    columns,     // signals along axis, every one in a single plan; results of the same length
    signals,     // signals along axis, one plan each; each result a signal of its own length
    to_table,    // signals along axis, one plan each; each result a table (levels, samples)
    from_table,  // tables, samples along axis and levels on the axis before; each result a signal
    tables,      // tables as from_table; each result a table of the same shape (best_basis)
    images       // images along axes (rows, columns), one plan each; results of the same shape
};

// An axis argument: an integer within -ndim .. ndim - 1, returned within 0 .. ndim - 1.
int normalized_axis(py::handle axis, int ndim, const hp::Plugin& p, const char* parameter)
{
    PyObject* index = PyNumber_Index(axis.ptr());
    if (index == nullptr) {
        PyErr_Clear();
        throw refusal(p, Error::type, "axis",
                      std::string("an integer ") + parameter + " (got " + described(axis) + ")");
    }
    int overflow = 0;
    const long long v = PyLong_AsLongLongAndOverflow(index, &overflow);
    Py_DECREF(index);
    if (overflow != 0 || v < -ndim || v >= ndim)
        throw refusal(p, Error::value, "axis",
                      std::string(parameter) + " within -" + std::to_string(ndim) + " .. " +
                          std::to_string(ndim - 1) + " for a " + std::to_string(ndim) +
                          "-D array (got " + py::str(axis).cast<std::string>() + ")");
    return static_cast<int>(v < 0 ? v + ndim : v);
}

// One call of a plug-in from Python: the first argument (signals, tables or images), the
// others in the plan's order, then run over the batch. Arguments are read in their order, so
// a wrong type is named before the plan sees the call.
class FaceCall {
public:
    FaceCall(hp::Maker make, hp::Plugin plugin, Layout layout, int outputs = 1)
        : make_(make), p_(plugin), layout_(layout), outputs_(outputs)
    {
        inputs_.emplace_back();  // the first argument, filled by run
    }

    FaceCall& data(py::handle object, const char* parameter)
    {
        data_ = real_array(object, p_, parameter);
        return *this;
    }

    // A level, depth, degree or parameter: a real number (anything float() takes but text).
    FaceCall& number(py::handle object, const char* parameter)
    {
        const bool text = py::isinstance<py::str>(object) || py::isinstance<py::bytes>(object);
        const double v = text ? -1.0 : PyFloat_AsDouble(object.ptr());
        if (text || (v == -1.0 && PyErr_Occurred())) {
            PyErr_Clear();
            throw refusal(p_, Error::type, "type",
                          "real double input: got " + described(object) + " for " + parameter +
                              "; pass a number");
        }
        values_.push_back(v);
        inputs_.push_back(hp::Input::scalar(values_.back()));
        return *this;
    }

    // A filter: taps as an array (all its elements, in column-major order), or a name of the
    // filter bank of the given kind, "orthonormal" or "biorthogonal" (a pair: both its filters).
    FaceCall& filter(py::handle object, const char* parameter, const char* kind = "orthonormal")
    {
        if (py::isinstance<py::str>(object)) {
            const py::tuple found = named_filter(object, kind);
            for (std::size_t k = 1; k < found.size(); ++k) taps(found[k]);
            return *this;
        }
        py::array a = real_array(object, p_, parameter);
        if (a.ndim() > 2)
            throw refusal(p_, Error::value, "shape",
                          std::string("a vector of taps for ") + parameter + " (got a " +
                              std::to_string(a.ndim()) + "-D array)");
        taps(a);
        return *this;
    }

    // The symmetric plug-ins' two filters: a pair's name, or the analysis taps and their dual.
    FaceCall& pair(py::handle object, py::handle dual)
    {
        const bool named = py::isinstance<py::str>(object);
        if (named && !dual.is_none())
            throw refusal(p_, Error::value, "wavelet",
                          "no dual filter when the wavelet names a pair (got '" +
                              object.cast<std::string>() + "' and a dual)");
        if (!named && dual.is_none())
            throw refusal(p_, Error::type, "wavelet",
                          "the dual filter when the wavelet is given as taps (or a pair's name, "
                          "such as \"bior4.4\")");
        filter(object, "wavelet", "biorthogonal");
        if (!named) filter(dual, "dual");
        return *this;
    }

    FaceCall& text(py::handle object)
    {
        if (py::isinstance<py::str>(object)) {
            inputs_.push_back(hp::Input::named(object.cast<std::string>()));
        } else {
            hp::Input other;  // not text: the plan refuses it by its kind
            other.kind = hp::Input::Kind::other;
            other.rows = other.cols = 1;
            inputs_.push_back(std::move(other));
        }
        return *this;
    }

    // A small array argument, all its elements in column-major order (an image's size).
    FaceCall& values(py::handle object, const char* parameter)
    {
        taps(real_array(object, p_, parameter));
        return *this;
    }

    // Planar tables along axes (r, c): those that `square` refuses as a square table's (rows,
    // columns), in an array with an axis before r = c - 1, are read as rectangles' tables along
    // (r - 1, r, c): rows, columns, planes (the layout a rectangle's analysis gives). `tables`:
    // each result a table of the same shape (best_basis), else an image.
    FaceCall& rectangle_tables(bool (*square)(std::size_t rows, std::size_t cols),
                               bool tables = false)
    {
        square_table_ = square;
        same_shape_ = tables;
        return *this;
    }

    // An input the plug-in requires but never reads.
    FaceCall& unused()
    {
        inputs_.push_back(hp::Input::array(nullptr, 0, 0));
        return *this;
    }

    py::object run(py::handle axis)
    {
        const int ndim = static_cast<int>(data_.ndim());
        // The axes of one signal (table, image) in the order of the plan's column-major memory,
        // slowest first, and where the axes of one result go in the returned array.
        std::vector<int> core;
        std::vector<int> places;
        std::pair<int, int> image_axes{0, 0};
        if (layout_ == Layout::images) {
            if (!py::isinstance<py::sequence>(axis) || py::len(axis) != 2)
                throw refusal(p_, Error::type, "axis",
                              "axes as a pair of integers (got " + described(axis) + ")");
            if (ndim < 2)
                throw refusal(p_, Error::value, "shape",
                              "an image of two dimensions or a batch of them (got a " +
                                  std::to_string(ndim) + "-D array)");
            const py::sequence pair = py::reinterpret_borrow<py::sequence>(axis);
            const int r = normalized_axis(pair[0], ndim, p_, "axes");
            const int c = normalized_axis(pair[1], ndim, p_, "axes");
            if (r == c)
                throw refusal(p_, Error::value, "axis",
                              "two different axes (got " + py::str(axis).cast<std::string>() + ")");
            core = {c, r};
            places = {c, r};
            image_axes = {r, c};
            if (square_table_ != nullptr && c == r + 1 && r >= 1 &&
                !square_table_(data_.shape(r), data_.shape(c))) {
                core = {c, r, r - 1};
                places = same_shape_ ? std::vector<int>{c, r, r - 1} : std::vector<int>{r, r - 1};
            }
        } else if (layout_ == Layout::from_table || layout_ == Layout::tables) {
            if (ndim < 2)
                throw refusal(p_, Error::value, "shape",
                              "a table of two dimensions, levels then samples, or a batch of "
                              "them (got a " +
                                  std::to_string(ndim) + "-D array)");
            const int a = normalized_axis(axis, ndim, p_, "axis");
            if (a == 0)
                throw refusal(p_, Error::value, "axis",
                              "the samples axis of a table after its levels axis (got axis 0)");
            core = {a - 1, a};
            places =
                layout_ == Layout::tables ? std::vector<int>{a - 1, a} : std::vector<int>{a - 1};
        } else {
            if (ndim < 1)
                throw refusal(p_, Error::value, "shape", "an array of signals (got a number)");
            const int a = normalized_axis(axis, ndim, p_, "axis");
            core = {a};
            places = layout_ == Layout::to_table ? std::vector<int>{a, a + 1} : std::vector<int>{a};
        }
        std::vector<int> order;
        std::vector<py::ssize_t> outer;
        for (int k = 0; k < ndim; ++k)
            if (std::find(core.begin(), core.end(), k) == core.end()) {
                order.push_back(k);
                outer.push_back(data_.shape(k));
            }
        order.insert(order.end(), core.begin(), core.end());
        const py::array batch = reordered(data_, order, p_);
        const auto* values = static_cast<const double*>(batch.data());

        std::size_t count = 1;
        for (py::ssize_t s : outer) count *= static_cast<std::size_t>(s);
        // One signal as the plan reads it: rows x cols, column-major; a rectangle's table as
        // rows x (cols planes) with its pages.
        const std::size_t rows = data_.shape(core.back());
        std::size_t cols = core.size() >= 2 ? data_.shape(core.front()) : 1;
        const std::size_t pages = core.size() == 3 ? cols : 1;
        if (core.size() == 3) cols *= data_.shape(core[1]);
        // A matrix of one row would be read as one signal: signals of one sample run one by one.
        const bool one_plan = layout_ == Layout::columns && rows > 1 && count > 0;
        // An empty batch still has its call checked and its result's shape found, on zeros.
        std::vector<double> stand_in;
        if (count == 0) stand_in.assign(rows * cols, 0.0);
        inputs_[0] = one_plan ? hp::Input::array(values, rows, count)
                              : hp::Input::array(count > 0 ? values : stand_in.data(), rows, cols);
        inputs_[0].pages = pages;
        inputs_[0].paged = core.size() == 3;
        hp::Plan plan = planned(make_, {inputs_, outputs_});
        // A rectangle's table: the planes on the axis after the image's.
        const bool paged = plan.pages > 1 || plan.paged;
        if (paged && core.size() == 2) {
            places = {std::max(image_axes.first, image_axes.second) + 1, image_axes.second,
                      image_axes.first};
        }

        // One result's memory shape (slowest first), then the returned array: the batch axes in
        // the input's order, one result's axes at `places`.
        std::vector<py::ssize_t> result_core;
        if (layout_ == Layout::columns || layout_ == Layout::signals ||
            layout_ == Layout::from_table)
            result_core = {static_cast<py::ssize_t>(one_plan ? plan.rows : plan.rows * plan.cols)};
        else if (paged || (same_shape_ && core.size() == 3)) {
            const std::size_t planes = paged ? plan.pages : pages;
            result_core = {static_cast<py::ssize_t>(planes),
                           static_cast<py::ssize_t>(plan.cols / planes),
                           static_cast<py::ssize_t>(plan.rows)};
        } else
            result_core = {static_cast<py::ssize_t>(plan.cols),
                           static_cast<py::ssize_t>(plan.rows)};
        std::vector<py::ssize_t> memory = outer;
        memory.insert(memory.end(), result_core.begin(), result_core.end());
        std::vector<py::ssize_t> memory_strides(memory.size());
        py::ssize_t stride = sizeof(double);
        for (std::size_t k = memory.size(); k-- > 0;) {
            memory_strides[k] = stride;
            stride *= std::max<py::ssize_t>(memory[k], 1);
        }
        std::vector<py::ssize_t> shape, strides;
        std::size_t next_outer = 0;
        for (std::size_t i = 0; i < memory.size(); ++i) {
            const auto at = std::find(places.begin(), places.end(), static_cast<int>(i));
            const std::size_t from =
                at != places.end() ? outer.size() + (at - places.begin()) : next_outer++;
            shape.push_back(memory[from]);
            strides.push_back(memory_strides[from]);
        }
        std::size_t per_result = 1;
        for (py::ssize_t s : result_core) per_result *= static_cast<std::size_t>(s);
        py::array out;
        try {
            const std::size_t bytes = count * per_result * sizeof(double);
            void* block =
                bytes < kernels::kHugePagesFrom ? nullptr : kernels::allocate_on_huge_pages(bytes);
            if (block != nullptr) {
                // Large results on huge pages, as fresh_array's.
                const py::capsule owner(block, [](void* q) { std::free(q); });
                out = py::array(py::dtype::of<double>(), shape, strides, block, owner);
            } else {
                out = py::array(py::dtype::of<double>(), shape, strides);
            }
        } catch (py::error_already_set& e) {
            if (!e.matches(PyExc_MemoryError)) throw;
            throw raised(hp::out_of_memory(plan.plugin, count * per_result * sizeof(double)));
        }

        auto* result = static_cast<double*>(out.mutable_data());
        const std::size_t per_signal = rows * cols;
        std::vector<std::shared_ptr<hp::Matrix>> seconds;
        std::optional<Raised> failure;
        {
            py::gil_scoped_release release;
            try {
                const std::size_t runs = one_plan ? 1 : count;
                for (std::size_t s = 0; s < runs; ++s) {
                    if (s > 0) {
                        inputs_[0] = hp::Input::array(values + s * per_signal, rows, cols);
                        inputs_[0].pages = pages;
                        inputs_[0].paged = core.size() == 3;
                        plan = make_({inputs_, outputs_});
                    }
                    double* to = result + s * per_result;
                    if (plan.zero_fill)
                        std::fill_n(to, one_plan ? plan.rows * plan.cols : per_result, 0.0);
                    plan.run(to);
                    if (!plan.more.empty()) seconds.push_back(plan.more.front());
                }
            } catch (const hp::Rejected& r) {
                failure = raised(r);
            } catch (const hp::OutOfMemory& e) {
                failure = raised(hp::out_of_memory(plan.plugin, e.bytes()));
            } catch (const std::bad_alloc&) {
                failure = raised(hp::out_of_memory(plan.plugin, 0));
            }
        }
        if (failure) throw *failure;
        if (outputs_ < 2) return out;
        // The list of blocks of each table: one array for one table, a list for a batch.
        py::list lists;
        for (const auto& second : seconds) {
            py::array_t<double> blocks(
                {static_cast<py::ssize_t>(second->rows), static_cast<py::ssize_t>(second->cols)});
            // Column-major rows x cols into the C-order array.
            for (std::size_t i = 0; i < second->rows; ++i)
                for (std::size_t j = 0; j < second->cols; ++j)
                    blocks.mutable_data()[i * second->cols + j] =
                        second->values[j * second->rows + i];
            lists.append(blocks);
        }
        if (outer.empty()) return py::make_tuple(out, lists[0]);
        return py::make_tuple(out, lists);
    }

private:
    void taps(py::handle object)
    {
        py::array a = py::reinterpret_borrow<py::array>(object);
        const std::size_t rows = a.ndim() == 2 ? a.shape(0) : 1;
        const std::size_t cols = a.ndim() == 2 ? a.shape(1) : a.size();
        // Column-major, as the plan reads a host array's elements.
        std::vector<int> order;
        if (a.ndim() == 2) order = {1, 0};
        if (a.ndim() == 1) order = {0};
        kept_.push_back(reordered(a, order, p_));
        inputs_.push_back(
            hp::Input::array(static_cast<const double*>(kept_.back().data()), rows, cols));
    }

    // The filter bank's taps for a name: (kind, h) or (kind, h, f), looked up in Python once per
    // name and kept for the module's life.
    py::tuple named_filter(py::handle name, const char* kind)
    {
        static PyObject* cache = PyDict_New();  // never freed: its arrays serve every later call
        PyObject* hit = PyDict_GetItem(cache, name.ptr());
        py::object found;
        if (hit != nullptr) {
            found = py::reinterpret_borrow<py::object>(hit);
        } else {
            found = py::module_::import("multiscale").attr("_filter_taps")(name);
            PyDict_SetItem(cache, name.ptr(), found.ptr());
        }
        const std::string text = name.cast<std::string>();
        if (found.is_none())
            throw refusal(p_, Error::value, "wavelet",
                          std::string("a wavelet name the filter bank holds or an array of taps "
                                      "(got '") +
                              text + "'; multiscale.wavelist() lists the names)");
        const py::tuple t = py::reinterpret_borrow<py::tuple>(found);
        const std::string holds = t[0].cast<std::string>();
        if (holds != kind)
            throw refusal(
                p_, Error::value, "wavelet",
                std::string(std::string(kind) == "orthonormal" ? "an orthonormal filter"
                                                               : "a symmetric biorthogonal pair") +
                    " (got '" + text + "', " +
                    (holds == "orthonormal" ? "an orthonormal filter"
                                            : "a symmetric biorthogonal pair") +
                    "; multiscale.wavelist(\"" + kind + "\") lists the names)");
        return t;
    }

    hp::Maker make_;
    hp::Plugin p_;
    Layout layout_;
    int outputs_;
    py::array data_;
    std::vector<hp::Input> inputs_;
    std::deque<double> values_;  // the numbers' storage: a deque keeps their addresses
    bool (*square_table_)(std::size_t, std::size_t) = nullptr;  // see rectangle_tables
    bool same_shape_ = false;
    std::list<py::array> kept_;  // the filters' arrays, alive while the call runs
};

// The docstring of a function: its signature in the form inspect.signature() reads and help()
// shows ("name(x, level, ...)\n--\n\n"), then its text from python/docstrings.h.
const char* signed_doc(const char* name, const std::string& parameters)
{
    static std::list<std::string> docs;
    docs.push_back(std::string(name) + "(" + parameters + ")\n--\n\n" + docstring(name));
    return docs.back().c_str();
}

PyObject* new_class(py::module_& m, const char* name, const char* doc, PyObject* bases)
{
    PyObject* type =
        PyErr_NewExceptionWithDoc((std::string("multiscale.") + name).c_str(), doc, bases, nullptr);
    m.attr(name) = py::reinterpret_borrow<py::object>(type);
    return type;
}

// The face of the shrinkage plug-ins, which take arrays of any shape element by element (or one
// vector) rather than signals along an axis: an array argument is read as the plug-in reads a
// host array, a 1-D array of n values as the 1 x n row, a 2-D array as rows x cols (copied once
// to column-major storage when it is not); integer and float32 arrays come converted.
namespace elementwise {

// An argument with the array that holds its values, kept alive as long as the input.
struct Argument {
    py::object keep;
    hp::Input input;
    int ndim = 2;
    double value = 0.0;  // a number's storage
};

// An array argument in column-major float64 storage: a copy only when it is not laid out so.
void read_array(py::handle object, const hp::Plugin& plugin, Argument& arg, bool pages = false)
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
    // Host arrays have two dimensions; NumPy's may have more, which only the image denoisers read
    // (page by page: an array of rows x cols x pages comes as rows x cols * pages).
    if (arg.ndim > (pages ? 3 : 2))
        throw Raised{Error::value, std::string(plugin.named) + " requires a vector or a matrix",
                     "multiscale:" + std::string(plugin.name) + ":shape"};
    std::size_t rows = 1, cols = 1;
    if (arg.ndim == 1) cols = a.shape(0);
    if (arg.ndim == 2) rows = a.shape(0), cols = a.shape(1);
    if (arg.ndim == 3) rows = a.shape(0), cols = a.shape(1) * a.shape(2);
    const std::size_t page_count = arg.ndim == 3 ? a.shape(2) : 1;
    const bool c_order = !(a.flags() & py::array::f_style) && !converted && arg.ndim == 2 &&
                         (a.flags() & py::array::c_style);
    if (c_order && pages) {
        // An image in C order: the image denoisers read its rows as they lie.
        arg.keep = a;
        arg.input = hp::Input::array(static_cast<const double*>(a.data()), rows, cols);
        arg.input.across = true;
        return;
    }
    if (c_order) {
        // A C-order matrix: its transposition in tiles, into memory on huge pages.
        py::array_t<double> copy;
        try {
            copy = fresh_array({static_cast<py::ssize_t>(cols), static_cast<py::ssize_t>(rows)});
        } catch (const std::bad_alloc&) {
            throw raised(hp::out_of_memory(plugin, rows * cols * sizeof(double)));
        } catch (py::error_already_set& e) {
            if (!e.matches(PyExc_MemoryError)) throw;
            throw raised(hp::out_of_memory(plugin, rows * cols * sizeof(double)));
        }
        python_face::transposed_copy(static_cast<const double*>(a.data()), 1, cols, rows,
                                     copy.mutable_data());
        arg.keep = copy;
        arg.input = hp::Input::array(copy.data(), rows, cols);
        return;
    }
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
        arg.input.pages = page_count;
        return;
    }
    arg.keep = a;
    arg.input = hp::Input::array(static_cast<const double*>(a.data()), rows, cols);
    arg.input.pages = page_count;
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

// image: an array of up to three dimensions; value: a number or a text.
enum class Kind { array, number, text, image, value };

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
        if (kinds[k] == Kind::image) read_array(objects[k], plugin, args[k], true);
        if (kinds[k] == Kind::value) {
            if (py::isinstance<py::str>(objects[k]))
                read_text(objects[k], args[k]);
            else
                read_number(objects[k], args[k]);
        }
    }
    std::vector<hp::Input> inputs;
    for (const Argument& a : args) inputs.push_back(a.input);
    hp::Plan plan = planned(make, {inputs, outputs});

    const hp::Input& first = inputs.front();
    const bool same_shape = plan.rows == first.rows && plan.cols == first.cols;
    std::vector<py::ssize_t> shape;
    if (same_shape && args.front().ndim == 3)
        shape = {py::ssize_t(first.rows), py::ssize_t(first.cols / first.pages),
                 py::ssize_t(first.pages)};
    else if (same_shape && args.front().ndim == 1)
        shape = {py::ssize_t(plan.cols)};
    else if (same_shape && args.front().ndim == 0)
        shape = {};
    else if (!same_shape && plan.rows == 1)
        shape = {py::ssize_t(plan.cols)};
    else
        shape = {py::ssize_t(plan.rows), py::ssize_t(plan.cols)};
    py::array_t<double, py::array::f_style> out;
    try {
        // Large results on huge pages, as fresh_array's.
        const std::size_t bytes = plan.rows * plan.cols * sizeof(double);
        void* block =
            bytes < kernels::kHugePagesFrom ? nullptr : kernels::allocate_on_huge_pages(bytes);
        if (block != nullptr) {
            const py::capsule owner(block, [](void* q) { std::free(q); });
            out =
                py::array_t<double, py::array::f_style>(shape, static_cast<double*>(block), owner);
        } else {
            out = py::array_t<double, py::array::f_style>(shape);
        }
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

}  // namespace elementwise

// PyWavelets' order of a translation-invariant stage (multiscale.pywt_compat's swt and iswt). A
// stage of level l holds its values by shift: shift t = t0 + P u (t0 < P parents, u < 2^d) in
// the block of M values at base + t0 * parent_stride + rev_d(u) * M of each row of `blocks`, its
// value i the a-trous value U[2^l i - t] (n = 2^l M). The row of `samples` holds
// P[p] = factor * U[(p + shift) mod n]; to_samples copies blocks to samples, else back.
void stationary_order(py::array_t<double> blocks, py::array_t<double> samples, long long parents,
                      long long parent_stride, long long base, int d, long long block,
                      long long shift, double factor, bool to_samples)
{
    if (blocks.ndim() != 2 || samples.ndim() != 2)
        throw std::invalid_argument("stationary_order: two 2-D arrays");
    const long long P = parents, M = block, T = P << d, n = T * M;
    const py::ssize_t rows = samples.shape(0), width = blocks.shape(1);
    if (blocks.shape(0) != rows || samples.shape(1) != n ||
        base + (P - 1) * parent_stride + ((1LL << d) - 1) * M + M > width)
        throw std::invalid_argument("stationary_order: layouts that do not fit");
    // Strides in values: rows apart, and samples apart along a row.
    const py::ssize_t v = sizeof(double);
    const py::ssize_t from_row = blocks.strides(0) / v, from_step = blocks.strides(1) / v;
    const py::ssize_t to_row = samples.strides(0) / v, to_step = samples.strides(1) / v;
    double* from = blocks.mutable_data();
    double* to = samples.mutable_data();
    const long long s = ((shift % n) + n) % n;
    py::gil_scoped_release release;
    for (py::ssize_t r = 0; r < rows; ++r)
        for (long long t0 = 0; t0 < P; ++t0)
            for (long long u = 0; u < (1LL << d); ++u) {
                long long reversed = 0;
                for (int k = 0; k < d; ++k) reversed |= ((u >> k) & 1) << (d - 1 - k);
                const long long t = t0 + P * u;
                double* values =
                    from + r * from_row + (base + t0 * parent_stride + reversed * M) * from_step;
                double* row = to + r * to_row;
                long long p = ((n - t - s) % n + n) % n;  // where value 0 of the block goes
                // Runs of values that reach no wrap, p advancing by T within each.
                for (long long i = 0; i < M;) {
                    const long long run = std::min(M - i, (n - 1 - p) / T + 1);
                    double* a = values + i * from_step;
                    double* z = row + p * to_step;
                    const py::ssize_t zs = T * to_step;
                    if (to_samples)
                        for (long long k = 0; k < run; ++k) z[k * zs] = factor * a[k * from_step];
                    else
                        for (long long k = 0; k < run; ++k) a[k * from_step] = factor * z[k * zs];
                    i += run;
                    p = (p + run * T) % n;
                }
            }
}

// np.roll of a (count, rows, length) array in place along axis 1 or 2 by shift (np.roll's
// sense: value k goes to k + shift); its last axis contiguous. Rows move through a copy of the
// |shift| rows that wrap, so no array of the whole size is made.
void roll_in_place(py::array_t<double> a, long long shift, int axis)
{
    if (a.ndim() != 3 || (axis != 1 && axis != 2) ||
        (a.shape(2) > 1 && a.strides(2) != static_cast<py::ssize_t>(sizeof(double))))
        throw std::invalid_argument("roll_in_place: a 3-D array, contiguous along its last axis");
    const py::ssize_t count = a.shape(0), rows = a.shape(1), length = a.shape(2);
    const long long n = axis == 1 ? rows : length;
    if (n == 0 || count == 0 || rows == 0 || length == 0) return;
    const long long s = ((shift % n) + n) % n;
    if (s == 0) return;
    char* base = reinterpret_cast<char*>(a.mutable_data());
    const py::ssize_t across = a.strides(0), down = a.strides(1);
    const auto row = [&](py::ssize_t c, long long r) {
        return reinterpret_cast<double*>(base + c * across + r * down);
    };
    py::gil_scoped_release release;
    std::vector<double> wrapped(static_cast<std::size_t>(axis == 1 ? s * length : s));
    for (py::ssize_t c = 0; c < count; ++c) {
        if (axis == 2) {  // the last s values aside, the others up by s (memmove), then the s
            for (py::ssize_t r = 0; r < rows; ++r) {
                double* x = row(c, r);
                std::copy_n(x + n - s, s, wrapped.data());
                std::copy_backward(x, x + n - s, x + n);
                std::copy_n(wrapped.data(), s, x);
            }
            continue;
        }
        for (long long k = 0; k < s; ++k)
            std::copy_n(row(c, n - s + k), length, wrapped.data() + k * length);
        for (long long k = n - 1; k >= s; --k) std::copy_n(row(c, k - s), length, row(c, k));
        for (long long k = 0; k < s; ++k)
            std::copy_n(wrapped.data() + k * length, length, row(c, k));
    }
}

// The fused calls of multiscale.pywt_compat: PyWavelets' layout (mode 'periodization') made in
// one call, its shift and sign applied on the way in and out. For a filter h of m taps PyWavelets'
// coefficients are ours of the signal rolled by -shift (shift = m/2 - 1), the details negated and
// the coarse values rolled back; the negation runs in the filter (-mirrorfilt(h)), which negates
// every product, so the values are those of negating the details afterwards.
namespace compat {

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

// Scratch kept per thread and role between calls (up to 64 MiB each), so that the rolled inputs
// and assembled coefficients cost no fresh pages; larger requests are freed after the call.
class Kept {
public:
    Kept(int role, std::size_t count)
    {
        thread_local std::vector<double> blocks[4];
        std::vector<double>& block = blocks[role];
        if (count * sizeof(double) > (std::size_t{64} << 20)) {
            own_.resize(count);
            data_ = own_.data();
            return;
        }
        if (block.size() < count) block.resize(count);
        data_ = block.data();
    }
    double* data() const { return data_; }

private:
    std::vector<double> own_;
    double* data_ = nullptr;
};

// A C-order float64 array of `shape` for a result of these calls, from a pool of blocks that
// earlier results gave back when they were freed (at most 128 MiB kept), so that a call repeated
// on signals of one size finds its pages in place instead of faulting in fresh zeroed ones;
// blocks below 256 KiB come from NumPy as usual.
py::array_t<double> pooled_array(const std::vector<py::ssize_t>& shape)
{
    struct Block {
        std::size_t bytes;
        void* memory;
    };
    static std::mutex lock;
    static std::vector<Block> kept;  // never freed: the blocks serve every later call
    static std::size_t kept_bytes = 0;
    constexpr std::size_t most = std::size_t{128} << 20, least = std::size_t{256} << 10;
    std::size_t count = 1;
    for (py::ssize_t s : shape) count *= static_cast<std::size_t>(s);
    const std::size_t bytes = std::max<std::size_t>(count, 1) * sizeof(double);
    if (bytes < least || bytes > most) return fresh_array(shape);
    void* memory = nullptr;
    std::size_t size = bytes;
    {
        const std::lock_guard<std::mutex> hold(lock);
        for (auto b = kept.begin(); b != kept.end(); ++b)
            if (b->bytes >= bytes && b->bytes / 2 <= bytes) {
                memory = b->memory;
                size = b->bytes;
                kept_bytes -= b->bytes;
                kept.erase(b);
                break;
            }
    }
    if (memory == nullptr) memory = kernels::allocate_on_huge_pages(bytes);
    if (memory == nullptr) throw std::bad_alloc();
    auto* block = new Block{size, memory};
    const py::capsule owner(block, [](void* p) {
        auto* b = static_cast<Block*>(p);
        {
            const std::lock_guard<std::mutex> hold(lock);
            while (!kept.empty() && kept_bytes + b->bytes > most) {  // the oldest make room
                std::free(kept.front().memory);
                kept_bytes -= kept.front().bytes;
                kept.erase(kept.begin());
            }
            kept.push_back(*b);
            kept_bytes += b->bytes;
        }
        delete b;
    });
    return py::array_t<double>(shape, static_cast<double*>(memory), owner);
}

// mirrorfilt(h), negated when `negated`.
std::vector<double> high_pass(const Doubles& h, bool negated)
{
    const int m = static_cast<int>(h.size());
    std::vector<double> g(m);
    kernels::mirrorfilt(h.data(), g.data(), m);
    if (negated)
        for (double& v : g) v = -v;
    return g;
}

// dst[k] = src[(k - shift) mod n], k < n: np.roll's sense. src, dst separate.
void rolled(const double* src, long long n, long long shift, double* dst)
{
    const long long s = ((shift % n) + n) % n;
    std::copy(src, src + n - s, dst + s);
    std::copy(src + n - s, src + n, dst);
}

int exponent_of(long long n)
{
    int J = 0;
    while ((1LL << J) < n) ++J;
    return J;
}

// The batch shape of x (all but its last axis) followed by `last`.
std::vector<py::ssize_t> with_last(const py::array& x, py::ssize_t last)
{
    std::vector<py::ssize_t> shape(x.shape(), x.shape() + x.ndim());
    shape.back() = last;
    return shape;
}

// wavedec of the signals along x's last axis, n = 2^J, at `level` (0 .. J):
// [cA, cD_level, ..., cD_1], views of one C-order array holding ortho_decompose's layout.
py::list decompose(const Doubles& x, int level, const Doubles& h, int shift)
{
    const long long n = x.shape(x.ndim() - 1);
    const long long rows = n == 0 ? 0 : x.size() / n;
    const int J = exponent_of(n), L = J - level, m = static_cast<int>(h.size());
    const std::vector<double> g = high_pass(h, true);
    py::array_t<double> wc = pooled_array(with_last(x, n));
    {
        py::gil_scoped_release release;
        const Kept input(0, shift % n != 0 ? rows * n : 0), work(1, orthogonal::dpwt_scratch(n));
        const double* y = x.data();
        if (shift % n != 0) {
            for (long long r = 0; r < rows; ++r) rolled(y + r * n, n, -shift, input.data() + r * n);
            y = input.data();
        }
        orthogonal::dpwt(y, n, rows, L, J, g.data(), h.data(), m, wc.mutable_data(), work.data());
        const long long k = 1LL << L;
        if (shift % k != 0) {
            std::vector<double> coarse(k);
            for (long long r = 0; r < rows; ++r) {
                double* c = wc.mutable_data() + r * n;
                std::copy(c, c + k, coarse.data());
                rolled(coarse.data(), k, shift, c);
            }
        }
    }
    py::list out;
    std::vector<py::ssize_t> strides(wc.strides(), wc.strides() + wc.ndim());
    const auto block = [&](long long start, long long length) {
        out.append(py::array(wc.dtype(), with_last(x, length), strides, wc.data() + start, wc));
    };
    block(0, 1LL << L);
    for (int j = L; j < J; ++j) block(1LL << j, 1LL << j);
    return out;
}

// waverec of [cA, cD_N, ..., cD_1], float64 arrays with the signals along their last axes and
// the same batch axes, coarse length 2^L, detail j (1-based after cA) of length 2^L 2^(j-1).
py::array reconstruct(const py::sequence& coeffs, const Doubles& h, int shift)
{
    std::vector<Doubles> arrays;
    for (py::handle c : coeffs) arrays.push_back(Doubles::ensure(c));
    const Doubles& first = arrays.front();
    const long long k = first.shape(first.ndim() - 1);
    const int levels = static_cast<int>(arrays.size()) - 1;
    const long long n = k << levels;
    for (int j = 1; j <= levels; ++j) {
        const Doubles& d = arrays[j];
        const std::vector<py::ssize_t> want = with_last(first, k << (j - 1));
        if (std::vector<py::ssize_t>(d.shape(), d.shape() + d.ndim()) != want) {
            py::tuple expected(want.size());
            for (std::size_t i = 0; i < want.size(); ++i) expected[i] = want[i];
            throw py::value_error(
                "coefficient shape mismatch: " + py::str(d.attr("shape")).cast<std::string>() +
                " where " + py::str(expected).cast<std::string>() + " was expected");
        }
    }
    const long long rows = k == 0 ? 0 : first.size() / k;
    const int L = exponent_of(k), J = L + levels, m = static_cast<int>(h.size());
    const std::vector<double> g = high_pass(h, true);
    const long long s = ((shift % n) + n) % n;
    if (rows == 1 && levels > 0) {
        // One signal: each stage reads its details where they lie and the last writes the
        // signal s values on, into a block of n + s, whose last s values then wrap to its start.
        py::array_t<double> block = pooled_array({static_cast<py::ssize_t>(n + s)});
        double* o = block.mutable_data();
        {
            py::gil_scoped_release release;
            const Kept coarse_values(0, k), halves(1, n);
            rolled(first.data(), k, -shift, coarse_values.data());
            const double* coarse = coarse_values.data();
            for (int j = 0; j < levels; ++j) {
                double* target = j == levels - 1 ? o + s : halves.data() + (j % 2) * (n / 2);
                kernels::synthesis_stage(coarse, arrays[j + 1].data(), static_cast<int>(k << j),
                                         h.data(), g.data(), m, target);
                coarse = target;
            }
            std::copy(o + n, o + n + s, o);
        }
        const std::vector<py::ssize_t> shape = with_last(first, n);
        std::vector<py::ssize_t> strides(shape.size(),
                                         static_cast<py::ssize_t>(n * sizeof(double)));
        strides.back() = sizeof(double);
        return py::array_t<double>(shape, strides, o, block);
    }
    py::array_t<double> out = pooled_array(with_last(first, n));
    {
        py::gil_scoped_release release;
        const Kept wc(0, rows * n), y(1, shift % n != 0 ? rows * n : 0),
            work(2, orthogonal::dpwt_scratch(n));
        for (long long r = 0; r < rows; ++r) {
            double* to = wc.data() + r * n;
            rolled(first.data() + r * k, k, -shift, to);
            for (int j = 1; j <= levels; ++j) {
                const long long length = k << (j - 1);
                std::copy_n(arrays[j].data() + r * length, length, to + length);
            }
        }
        double* target = shift % n != 0 ? y.data() : out.mutable_data();
        orthogonal::idpwt(wc.data(), n, rows, L, J, g.data(), h.data(), m, target, work.data());
        if (shift % n != 0)
            for (long long r = 0; r < rows; ++r)
                rolled(target + r * n, n, shift, out.mutable_data() + r * n);
    }
    return out;
}

// Writes factor * value(j), j < count, to out from p on, past n - 1 wrapping to 0, and advances
// p. count: a number, or a std::integral_constant when it is known at compile time. With
// `stream`, runs of a known even count at 16-byte boundaries go past the caches (stores that
// need no read of the lines they fill; the caller fences them).
template <class Count, class Value>
void write_run(Count count, long long n, double factor, const Value& value, double* out,
               long long& p, bool stream = false)
{
    if (p + count <= n) {
        double* __restrict o = out + p;
#if defined(__SSE2__)
        if constexpr (!std::is_same_v<Count, int>) {
            if (count % 2 == 0 && stream && (reinterpret_cast<std::uintptr_t>(o) & 15) == 0) {
                for (int j = 0; j < count; j += 2)
                    _mm_stream_pd(o + j, _mm_set_pd(factor * value(j + 1), factor * value(j)));
                p += count;
                if (p == n) p = 0;
                return;
            }
        }
#else
        (void)stream;
#endif
        for (int j = 0; j < count; ++j) o[j] = factor * value(j);
        p += count;
        if (p == n) p = 0;
        return;
    }
    for (int j = 0; j < count; ++j) {
        out[p] = factor * value(j);
        if (++p == n) p = 0;
    }
}

// Runs of T = 2^L outputs into out from p on, run i from value i of each of the T blocks at
// from[j]. The blocks are read in place, their pointers held in registers.
template <int L>
void runs_in_sample_order(const std::vector<const double*>& from, long long n, long long M,
                          long long p, double factor, double* out)
{
    constexpr int T = 1 << L;
    const double* f[T];
    for (int j = 0; j < T; ++j) f[j] = from[j];
    const bool stream = n >= (1LL << 14);  // outputs larger than the caches go past them
    for (long long i = 0; i < M; ++i)
        write_run(
            std::integral_constant<int, T>{}, n, factor, [&](int j) { return f[j][i]; }, out, p,
            stream);
}

// out[p] = factor * U[(p + shift) mod n], p < n, for a stage of level l held by shift: 2^l blocks
// of M = n / 2^l values, block rev_l(t) holding shift t, its value i the a-trous value
// U[2^l i - t]. Out runs in sample order. Beyond level 6 the blocks are read 8 values at a time
// into a tile, whole cache lines, since blocks lying a power of two apart share the cache's sets.
void in_sample_order(const double* blocks, long long n, int l, long long shift, double factor,
                     double* out)
{
    const long long T = 1LL << l, M = n >> l, W = std::min<long long>(M, 8);
    // Output j of each run of T reads shift T - 1 - j.
    std::vector<const double*> from(T);
    for (long long j = 0; j < T; ++j) {
        const long long t = T - 1 - j;
        long long reversed = 0;
        for (int k = 0; k < l; ++k) reversed |= ((t >> k) & 1) << (l - 1 - k);
        from[j] = blocks + reversed * M;
    }
    long long p = ((-(T - 1) - shift) % n + n) % n;  // where U[-(T - 1)] goes
    using Runs = void (*)(const std::vector<const double*>&, long long, long long, long long,
                          double, double*);
    constexpr Runs runs[] = {nullptr,
                             runs_in_sample_order<1>,
                             runs_in_sample_order<2>,
                             runs_in_sample_order<3>,
                             runs_in_sample_order<4>,
                             runs_in_sample_order<5>,
                             runs_in_sample_order<6>};
    if (l <= 6) return runs[l](from, n, M, p, factor, out);
    std::vector<double> tile(T * W);
    for (long long i0 = 0; i0 < M; i0 += W) {
        for (long long j = 0; j < T; ++j) {
            const double* __restrict f = from[j] + i0;
            for (long long w = 0; w < W; ++w) tile[w * T + j] = f[w];
        }
        for (long long w = 0; w < W; ++w) {
            const double* column = tile.data() + w * T;
            write_run(
                static_cast<int>(T), n, factor, [&](int j) { return column[j]; }, out, p);
        }
    }
}

// swt of the signals along x's last axis, n = 2^J, `level` stages (1 .. J), start level 0:
// [(cA_level, cD_level), ..., (cA_1, cD_1)], or with trim [cA_level, cD_level, ..., cD_1]. The
// coarse values of level l are U[p - shift (2^l - 1)], the details -U[p + shift], each times
// 2^(-l/2) for norm; every level's from one table with its stages' coarse values.
py::list stationary_levels(const Doubles& x, int level, const Doubles& h, int shift, bool norm,
                           bool trim)
{
    const long long n = x.shape(x.ndim() - 1);
    const long long rows = n == 0 ? 0 : x.size() / n;
    const int D = level, m = static_cast<int>(h.size());
    const std::vector<double> g = high_pass(h, false);
    // Every result is a view of one block (large ones on huge pages): arrays freed and made on
    // every call would each have their pages returned and faulted in again.
    const int count = trim ? D + 1 : 2 * D;
    std::vector<py::ssize_t> shape = with_last(x, n);
    shape.insert(shape.begin(), count);
    const py::array_t<double> block = pooled_array(shape);
    std::vector<py::ssize_t> strides(block.strides() + 1, block.strides() + block.ndim());
    int next = 0;
    const auto result = [&] {
        return py::array_t<double>(with_last(x, n), strides,
                                   block.data() + static_cast<std::ptrdiff_t>(next++) * rows * n,
                                   block);
    };
    std::vector<py::array_t<double>> coarse(D + 1), detail(D + 1);
    for (int l = D; l >= 1; --l) {
        if (!trim || l == D) coarse[l] = result();
        detail[l] = result();
    }
    {
        py::gil_scoped_release release;
        const Kept table(0, (D + 1) * n), stages(1, trim ? 0 : std::max(D - 1, 0) * n),
            work(2, stationary::tiwt_scratch(n));
        for (long long r = 0; r < rows; ++r) {
            stationary::tiwt_stages(x.data() + r * n, n, D, g.data(), h.data(), m, table.data(),
                                    trim ? nullptr : stages.data(), work.data());
            for (int l = 1; l <= D; ++l) {
                const double scale = norm ? std::pow(2.0, -l / 2.0) : 1.0;
                in_sample_order(table.data() + l * n, n, l, shift, -scale,
                                detail[l].mutable_data() + r * n);
                if (!trim || l == D)
                    in_sample_order(l == D ? table.data() : stages.data() + (l - 1) * n, n, l,
                                    -static_cast<long long>(shift) * ((1LL << l) - 1), scale,
                                    coarse[l].mutable_data() + r * n);
            }
        }
#if defined(__SSE2__)
        _mm_sfence();  // the streamed stores, before the results are handed out
#endif
    }
    py::list out;
    for (int l = D; l >= 1; --l) {
        if (trim) {
            if (l == D) out.append(coarse[l]);
            out.append(detail[l]);
        } else {
            out.append(py::make_tuple(coarse[l], detail[l]));
        }
    }
    return out;
}

}  // namespace compat

}  // namespace

PYBIND11_MODULE(_core, m)
{
    m.doc() = "Fast multiresolution and time-frequency transforms (compiled part).";
    // Each docstring opens with its own text signature, which names the parameters as written
    // and shows their defaults; pybind11's would name its argument casters' types.
    py::options options;
    options.disable_function_signatures();

    PyObject* base = new_class(m, "MultiscaleError", docstring("MultiscaleError"), PyExc_Exception);
    auto subclass = [&](const char* name, PyObject* builtin) {
        const py::tuple bases = py::make_tuple(py::handle(base), py::handle(builtin));
        return new_class(m, name, docstring(name), bases.ptr());
    };
    value_error = subclass("MultiscaleValueError", PyExc_ValueError);
    type_error = subclass("MultiscaleTypeError", PyExc_TypeError);
    memory_error = subclass("MultiscaleMemoryError", PyExc_MemoryError);
    warning_category =
        new_class(m, "MultiscaleWarning", docstring("MultiscaleWarning"), PyExc_UserWarning);
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown) std::rethrow_exception(thrown);
        } catch (const Raised& e) {
            PyObject* type = e.error == Error::type     ? type_error
                             : e.error == Error::memory ? memory_error
                                                        : value_error;
            py::object error = py::reinterpret_borrow<py::object>(type)(e.text);
            error.attr("identifier") = e.identifier;
            PyErr_SetObject(type, error.ptr());
        }
    });

    using py::arg;
    using L = Layout;

    // The groups of plug-ins that share a signature. Each line defines one function: its name,
    // plan, layout and the names of its first arguments, for keywords and for help().

    // Data, a level or depth, a wavelet.
    auto data_level_wavelet = [&](const char* name, hp::Maker make, Layout layout, const char* data,
                                  const char* level) {
        const bool images = layout == L::images;
        const char* axis = images ? "axes" : "axis";
        const py::object axis_default = images ? py::object(py::make_tuple(-2, -1)) : py::int_(-1);
        m.def(
            name,
            [=](py::handle x, py::handle l, py::handle h, py::handle a) {
                return FaceCall(make, name, layout)
                    .data(x, data)
                    .number(l, level)
                    .filter(h, "wavelet")
                    .run(a);
            },
            arg(data), arg(level), arg("wavelet"), py::kw_only(), arg(axis) = axis_default,
            signed_doc(name, std::string(data) + ", " + level + ", wavelet, *, " + axis + "=" +
                                 (images ? "(-2, -1)" : "-1")));
    };
    data_level_wavelet("ortho_decompose", orthogonal::plan_ortho_decompose, L::columns, "x",
                       "level");
    data_level_wavelet("ortho_reconstruct", orthogonal::plan_ortho_reconstruct, L::columns,
                       "coefficients", "level");
    data_level_wavelet("planar_decompose", orthogonal::plan_planar_decompose, L::images, "x",
                       "level");
    data_level_wavelet("planar_reconstruct", orthogonal::plan_planar_reconstruct, L::images,
                       "coefficients", "level");
    data_level_wavelet("stationary_decompose", stationary::plan_stationary_decompose, L::to_table,
                       "x", "level");
    data_level_wavelet("planar_stationary_decompose", stationary::plan_planar_stationary_decompose,
                       L::images, "x", "level");
    data_level_wavelet("packet_decompose", packets::plan_packet_decompose, L::to_table, "x",
                       "depth");
    data_level_wavelet("planar_packet_decompose", packets::plan_planar_packet_decompose, L::images,
                       "x", "depth");

    // Data, a wavelet; planar tables that `square` refuses read as rectangles' tables.
    using SquareTable = bool (*)(std::size_t, std::size_t);
    auto data_wavelet = [&](const char* name, hp::Maker make, Layout layout, const char* data,
                            SquareTable square = nullptr) {
        const bool images = layout == L::images;
        const char* axis = images ? "axes" : "axis";
        const py::object axis_default = images ? py::object(py::make_tuple(-2, -1)) : py::int_(-1);
        m.def(
            name,
            [=](py::handle x, py::handle h, py::handle a) {
                return FaceCall(make, name, layout)
                    .rectangle_tables(square)
                    .data(x, data)
                    .filter(h, "wavelet")
                    .run(a);
            },
            arg(data), arg("wavelet"), py::kw_only(), arg(axis) = axis_default,
            signed_doc(name, std::string(data) + ", wavelet, *, " + axis + "=" +
                                 (images ? "(-2, -1)" : "-1")));
    };
    data_wavelet("decimate_coarse", orthogonal::plan_decimate_coarse, L::signals, "x");
    data_wavelet("decimate_detail", orthogonal::plan_decimate_detail, L::signals, "x");
    data_wavelet("interpolate_coarse", orthogonal::plan_interpolate_coarse, L::signals, "x");
    data_wavelet("interpolate_detail", orthogonal::plan_interpolate_detail, L::signals, "x");
    data_wavelet("stationary_reconstruct", stationary::plan_stationary_reconstruct, L::from_table,
                 "table");
    data_wavelet("planar_stationary_reconstruct", stationary::plan_planar_stationary_reconstruct,
                 L::images, "table", [](std::size_t rows, std::size_t cols) {
                     const auto t = host::rules::planar_stationary_table(rows, cols);
                     return t.ok() && t.value.D <= t.value.J;
                 });
    data_wavelet("packet_reconstruct", packets::plan_packet_reconstruct, L::from_table, "table");
    data_wavelet("planar_packet_reconstruct", packets::plan_planar_packet_reconstruct, L::images,
                 "table", [](std::size_t rows, std::size_t cols) {
                     return host::rules::planar_packet_table(rows, cols).ok();
                 });

    // Data, a level, a symmetric pair (its name, or the analysis filter and its dual).
    auto data_level_pair = [&](const char* name, hp::Maker make, Layout layout, const char* data) {
        const bool images = layout == L::images;
        const char* axis = images ? "axes" : "axis";
        const py::object axis_default = images ? py::object(py::make_tuple(-2, -1)) : py::int_(-1);
        m.def(
            name,
            [=](py::handle x, py::handle l, py::handle h, py::handle f, py::handle a) {
                return FaceCall(make, name, layout)
                    .data(x, data)
                    .number(l, "level")
                    .pair(h, f)
                    .run(a);
            },
            arg(data), arg("level"), arg("wavelet"), arg("dual") = py::none(), py::kw_only(),
            arg(axis) = axis_default,
            signed_doc(name, std::string(data) + ", level, wavelet, dual=None, *, " + axis + "=" +
                                 (images ? "(-2, -1)" : "-1")));
    };
    data_level_pair("symmetric_decompose", biorthogonal::plan_symmetric_decompose, L::columns, "x");
    data_level_pair("symmetric_reconstruct", biorthogonal::plan_symmetric_reconstruct, L::columns,
                    "coefficients");
    data_level_pair("planar_symmetric_decompose", biorthogonal::plan_planar_symmetric_decompose,
                    L::images, "x");
    data_level_pair("planar_symmetric_reconstruct", biorthogonal::plan_planar_symmetric_reconstruct,
                    L::images, "coefficients");

    // Data alone.
    auto data_only = [&](const char* name, hp::Maker make, Layout layout, const char* data) {
        m.def(
            name,
            [=](py::handle x, py::handle a) {
                return FaceCall(make, name, layout).data(x, data).run(a);
            },
            arg(data), py::kw_only(), arg("axis") = -1,
            signed_doc(name, std::string(data) + ", *, axis=-1"));
    };
    data_only("cosine_type2", trigonometric::plan_cosine_type2, L::columns, "x");
    data_only("cosine_type3", trigonometric::plan_cosine_type3, L::columns, "x");
    data_only("sine_type2", trigonometric::plan_sine_type2, L::columns, "x");
    data_only("sine_type3", trigonometric::plan_sine_type3, L::columns, "x");
    data_only("cosine_type4", trigonometric::plan_cosine_type4, L::columns, "x");
    data_only("cospacket_reconstruct", cosine_packets::plan_cospacket_reconstruct, L::from_table,
              "table");

    // The cosine packet table needs no window argument here: the plug-in's third input is not
    // read, so an empty array stands in for it.
    m.def(
        "cospacket_decompose",
        [](py::handle x, py::handle depth, py::handle a) {
            return FaceCall(cosine_packets::plan_cospacket_decompose, "cospacket_decompose",
                            L::to_table)
                .data(x, "x")
                .number(depth, "depth")
                .unused()
                .run(a);
        },
        arg("x"), arg("depth"), py::kw_only(), arg("axis") = -1,
        signed_doc("cospacket_decompose", "x, depth, *, axis=-1"));

    // Triadic: data, a level, a degree. The average pyramid's messages name the median pyramid
    // plug-ins, as those plug-ins' do.
    auto data_level_degree = [&](hp::Plugin name, hp::Maker make, const char* data) {
        m.def(
            name.name,
            [=](py::handle x, py::handle l, py::handle d, py::handle a) {
                return FaceCall(make, name, L::signals)
                    .data(x, data)
                    .number(l, "level")
                    .number(d, "degree")
                    .run(a);
            },
            arg(data), arg("level"), arg("degree"), py::kw_only(), arg("axis") = -1,
            signed_doc(name.name, std::string(data) + ", level, degree, *, axis=-1"));
    };
    data_level_degree("pyramid_decompose", median_pyramid::plan_pyramid_decompose, "x");
    data_level_degree("pyramid_reconstruct", median_pyramid::plan_pyramid_reconstruct,
                      "coefficients");
    data_level_degree({"average_pyramid_decompose", "pyramid_decompose"},
                      average_pyramid::plan_average_pyramid_decompose, "x");
    data_level_degree({"average_pyramid_reconstruct", "pyramid_reconstruct"},
                      average_pyramid::plan_average_pyramid_reconstruct, "coefficients");

    // Triadic refinement: data, a degree.
    auto data_degree = [&](const char* name, hp::Maker make, const char* data) {
        m.def(
            name,
            [=](py::handle s, py::handle d, py::handle a) {
                return FaceCall(make, name, L::signals).data(s, data).number(d, "degree").run(a);
            },
            arg(data), arg("degree"), py::kw_only(), arg("axis") = -1,
            signed_doc(name, std::string(data) + ", degree, *, axis=-1"));
    };
    data_degree("nonlinear_triadic_predict", median_pyramid::plan_nonlinear_triadic_predict,
                "values");
    data_degree("linear_triadic_predict", average_pyramid::plan_linear_triadic_predict, "values");

    // The table, the cost's name, and the parameter only when one is given. A table whose last
    // two axes read as a two-dimensional packet table (n, n (D + 1)) and not as a table
    // (D + 1, n) is searched as a quadtree, image by image.
    m.def(
        "best_basis",
        [](py::handle table, py::handle cost, py::handle parameter, py::handle a) {
            bool planar = false, rectangle = false;
            if (py::isinstance<py::array>(table) && a.equal(py::int_(-1))) {
                const py::array t = py::reinterpret_borrow<py::array>(table);
                const py::ssize_t d = t.ndim();
                if (d >= 2) {
                    const auto rows = static_cast<std::size_t>(t.shape(d - 2));
                    const auto cols = static_cast<std::size_t>(t.shape(d - 1));
                    const int J = host::dyadic_exponent(cols);
                    const bool one_dimensional = J >= 0 && rows >= 1 && rows <= std::size_t(J) + 1;
                    planar = !one_dimensional && host::rules::reads_as_planar_table(rows, cols);
                    // Neither: the last three axes may be a rectangle's table (R, C, D + 1).
                    rectangle =
                        !one_dimensional && !planar && d >= 3 &&
                        host::dyadic_exponent(static_cast<std::size_t>(t.shape(d - 3))) >= 0 &&
                        host::dyadic_exponent(rows) >= 0;
                }
            }
            FaceCall call(basis_search::plan_best_basis, "best_basis",
                          planar || rectangle ? L::images : L::tables, 2);
            if (rectangle)
                call.rectangle_tables([](std::size_t, std::size_t) { return false; }, true);
            call.data(table, "table").text(cost);
            if (!parameter.is_none()) call.number(parameter, "parameter");
            const py::object axes = py::make_tuple(-2, -1);
            return call.run(planar || rectangle ? axes : py::reinterpret_borrow<py::object>(a));
        },
        arg("table"), arg("cost"), arg("parameter") = py::none(), py::kw_only(), arg("axis") = -1,
        signed_doc("best_basis", "table, cost, parameter=None, *, axis=-1"));
    // Extension to the lengths and sizes the transforms take, and the crop back: data, a mode,
    // the level only when one is given; crops take the length or the size before extension.
    auto extend = [&](const char* name, hp::Maker make, Layout layout) {
        const bool images = layout == L::images;
        const char* axis = images ? "axes" : "axis";
        const py::object axis_default = images ? py::object(py::make_tuple(-2, -1)) : py::int_(-1);
        m.def(
            name,
            [=](py::handle x, py::handle mode, py::handle level, py::handle a) {
                FaceCall call(make, name, layout);
                call.data(x, "x").text(mode);
                if (!level.is_none()) call.number(level, "level");
                return call.run(a);
            },
            arg("x"), arg("mode"), arg("level") = py::none(), py::kw_only(),
            arg(axis) = axis_default,
            signed_doc(name, std::string("x, mode, level=None, *, ") + axis + "=" +
                                 (images ? "(-2, -1)" : "-1")));
    };
    extend("extend_signal", extension::plan_extend_signal, L::columns);
    extend("extend_image", extension::plan_extend_image, L::images);
    m.def(
        "crop_signal",
        [](py::handle y, py::handle n, py::handle a) {
            return FaceCall(extension::plan_crop_signal, "crop_signal", L::columns)
                .data(y, "y")
                .number(n, "n")
                .run(a);
        },
        arg("y"), arg("n"), py::kw_only(), arg("axis") = -1,
        signed_doc("crop_signal", "y, n, *, axis=-1"));
    m.def(
        "crop_image",
        [](py::handle y, py::handle shape, py::handle a) {
            return FaceCall(extension::plan_crop_image, "crop_image", L::images)
                .data(y, "y")
                .values(shape, "shape")
                .run(a);
        },
        arg("y"), arg("shape"), py::kw_only(), arg("axes") = py::make_tuple(-2, -1),
        signed_doc("crop_image", "y, shape, *, axes=(-2, -1)"));

    // Shrinkage (elementwise::run): integer and float32 arrays are read as float64; an option left
    // out (None) takes its default; a result of one value that stands for one signal comes back
    // as a float.
    {
        using elementwise::run;
        constexpr auto A = elementwise::Kind::array, N = elementwise::Kind::number,
                       T = elementwise::Kind::text, V = elementwise::Kind::value;
        const auto as_float = [](const py::object& a) { return py::float_(a.attr("item")()); };
        auto threshold = [&](const char* name, hp::Maker make) {
            m.def(
                name,
                [name, make](py::handle x, py::handle t) {
                    return run(make, name, {x, t}, {A, A});
                },
                arg("x"), arg("t"), signed_doc(name, "x, t"));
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
                return py::array(elementwise::numpy_array(wc)).ndim() == 1 ? as_float(sigma)
                                                                           : sigma;
            },
            arg("wc"), arg("how") = py::none(), signed_doc("noise_sigma", "wc, how=None"));
        m.def(
            "universal_threshold",
            [as_float](py::handle sigma, py::handle n) -> py::object {
                const py::object t = run(shrinkage::plan_universal_threshold, "universal_threshold",
                                         {sigma, n}, {A, N});
                return py::array(elementwise::numpy_array(sigma)).ndim() == 0 ? as_float(t) : t;
            },
            arg("sigma"), arg("n"), signed_doc("universal_threshold", "sigma, n"));
        m.def(
            "sure_threshold",
            [as_float](py::handle d, py::handle sigma, py::handle rule) {
                const auto make = shrinkage::plan_sure_threshold;
                const py::tuple r =
                    rule.is_none() ? run(make, "sure_threshold", {d, sigma}, {A, N}, 2)
                                   : run(make, "sure_threshold", {d, sigma, rule}, {A, N, T}, 2);
                return py::make_tuple(as_float(r[0]), as_float(r[1]));
            },
            arg("d"), arg("sigma"), arg("rule") = py::none(),
            signed_doc("sure_threshold", "d, sigma, rule=None"));
        // The filter by name as the transforms take it; the table in the transforms' orientation,
        // (levels, samples).
        auto denoiser = [&](const char* name, hp::Maker make, bool table) {
            m.def(
                name,
                [name, make, table](py::handle x, py::handle level, py::handle wavelet,
                                    py::handle rule, py::handle kind, py::handle sigma,
                                    py::handle mode) {
                    py::object h = py::reinterpret_borrow<py::object>(wavelet);
                    if (py::isinstance<py::str>(wavelet))
                        h = py::module_::import("multiscale").attr("orthonormal_filter")(wavelet);
                    // A mode crosses as the plug-in's ("mode", name) pair.
                    const py::str word("mode");
                    const py::tuple r =
                        mode.is_none()
                            ? run(make, name, {x, level, h, rule, kind, sigma}, {A, N, A, T, T, V},
                                  3)
                            : run(make, name, {x, level, h, rule, kind, sigma, word, mode},
                                  {A, N, A, T, T, V, T, T}, 3);
                    // The rows of coefficients and thresholds come back 1-D.
                    const auto row = [](const py::object& a) {
                        return a.attr("shape").cast<py::tuple>()[0].cast<int>() == 1
                                   ? a.attr("ravel")()
                                   : a;
                    };
                    return py::make_tuple(r[0], table ? r[1].attr("T") : row(r[1]), row(r[2]));
                },
                arg("x"), arg("level"), arg("wavelet"), arg("rule") = py::none(),
                arg("kind") = py::none(), arg("sigma") = py::none(), arg("mode") = py::none(),
                signed_doc(name, "x, level, wavelet, rule=None, kind=None, sigma=None, mode=None"));
        };
        denoiser("ortho_denoise", shrinkage::plan_ortho_denoise, false);
        denoiser("stationary_denoise", shrinkage::plan_stationary_denoise, true);
    }
    // BayesShrink, the image denoisers and denoise (elementwise::run): images of rows x cols or
    // rows x cols x pages (a colour image channel by channel).
    {
        using elementwise::run;
        constexpr auto A = elementwise::Kind::array, N = elementwise::Kind::number,
                       T = elementwise::Kind::text, I = elementwise::Kind::image,
                       V = elementwise::Kind::value;
        m.def(
            "bayes_threshold",
            [](py::handle d, py::handle sigma) {
                const py::object t =
                    run(shrinkage::plan_bayes_threshold, "bayes_threshold", {d, sigma}, {A, N});
                return py::float_(t.attr("item")());
            },
            arg("d"), arg("sigma"), signed_doc("bayes_threshold", "d, sigma"));
        const auto filter = [](py::handle wavelet) {
            py::object h = py::reinterpret_borrow<py::object>(wavelet);
            if (py::isinstance<py::str>(wavelet))
                h = py::module_::import("multiscale").attr("orthonormal_filter")(wavelet);
            return h;
        };
        // The coefficients or tables of the pages of a 3-D x come back as the pages' last axis.
        auto image_denoiser = [&](const char* name, hp::Maker make) {
            m.def(
                name,
                [name, make, filter](py::handle x, py::handle level, py::handle wavelet,
                                     py::handle rule, py::handle kind, py::handle sigma,
                                     py::handle mode) {
                    const py::object h = filter(wavelet);
                    // A mode crosses as the plug-in's ("mode", name) pair.
                    const py::str word("mode");
                    const py::tuple r =
                        mode.is_none()
                            ? run(make, name, {x, level, h, rule, kind, sigma}, {I, N, A, T, T, V},
                                  3)
                            : run(make, name, {x, level, h, rule, kind, sigma, word, mode},
                                  {I, N, A, T, T, V, T, T}, 3);
                    const py::tuple shape = r[0].attr("shape");
                    if (shape.size() != 3) return r;
                    const py::object pages = shape[2];
                    const auto paged = [&](const py::object& a) {
                        const py::tuple s = a.attr("shape");
                        return a.attr("reshape")(
                            py::make_tuple(
                                s[0], s[1].cast<py::ssize_t>() / pages.cast<py::ssize_t>(), pages),
                            py::arg("order") = "F");
                    };
                    return py::make_tuple(r[0], paged(r[1]), paged(r[2]));
                },
                arg("x"), arg("level"), arg("wavelet"), arg("rule") = py::none(),
                arg("kind") = py::none(), arg("sigma") = py::none(), arg("mode") = py::none(),
                signed_doc(name, "x, level, wavelet, rule=None, kind=None, sigma=None, mode=None"));
        };
        image_denoiser("planar_denoise", shrinkage::plan_planar_denoise);
        image_denoiser("planar_stationary_denoise", shrinkage::plan_planar_stationary_denoise);
        m.def(
            "denoise",
            [=](py::handle x, py::handle method, py::handle rule, py::handle kind, py::handle sigma,
                py::handle level, py::handle wavelet, py::handle mode) {
                // The options given, as the plug-in's name-value pairs.
                std::vector<py::object> keep = {py::reinterpret_borrow<py::object>(x)};
                std::vector<elementwise::Kind> kinds = {I};
                const std::pair<const char*, py::handle> options[] = {
                    {"method", method}, {"rule", rule},       {"kind", kind}, {"sigma", sigma},
                    {"level", level},   {"wavelet", wavelet}, {"mode", mode}};
                for (const auto& [option, value] : options) {
                    if (value.is_none()) continue;
                    keep.push_back(py::str(option));
                    kinds.push_back(T);
                    keep.push_back(py::reinterpret_borrow<py::object>(value));
                    const bool taps =
                        std::string(option) == "wavelet" && !py::isinstance<py::str>(value);
                    kinds.push_back(taps ? A : V);
                }
                const std::vector<py::handle> objects(keep.begin(), keep.end());
                return run(shrinkage::plan_denoise, "denoise", objects, kinds);
            },
            arg("x"), py::kw_only(), arg("method") = py::none(), arg("rule") = py::none(),
            arg("kind") = py::none(), arg("sigma") = py::none(), arg("level") = py::none(),
            arg("wavelet") = py::none(), arg("mode") = py::none(),
            signed_doc("denoise",
                       "x, *, method=None, rule=None, kind=None, sigma=None, "
                       "level=None, wavelet=None, mode=None"));
    }

    // The test signals, the same bits as the Octave function's; without arguments, their names.
    m.def(
        "classic_signal",
        [](py::object name, py::object n) -> py::object {
            if (name.is_none() && n.is_none()) {
                py::list names;
                for (const std::string_view s : shrinkage::classic_signal_names)
                    names.append(py::str(s.data(), s.size()));
                return names;
            }
            auto refuse_type = [](const char* text) {
                throw Raised{Error::type, std::string("classic_signal: ") + text,
                             "multiscale:classic_signal:type"};
            };
            if (!py::isinstance<py::str>(name))
                refuse_type("name must be a string, such as 'doppler'");
            const py::object number = py::module_::import("numpy").attr("asarray")(n);
            const char kind = py::array(number).dtype().kind();
            if (n.is_none() || py::array(number).ndim() != 0 ||
                (kind != 'i' && kind != 'u' && kind != 'f'))
                refuse_type("requires a numeric length n");
            const std::string text = name.cast<std::string>();
            std::vector<double> x;
            try {
                x = shrinkage::classic_signal(text, number.cast<double>());
            } catch (const hp::Rejected& r) {
                throw raised(r);
            }
            py::array_t<double> out(static_cast<py::ssize_t>(x.size()));
            std::copy(x.begin(), x.end(), out.mutable_data());
            return out;
        },
        arg("name") = py::none(), arg("n") = py::none(),
        signed_doc("classic_signal", "name=None, n=None"));
    // For multiscale.pywt_compat: a translation-invariant stage to and from PyWavelets' order.
    m.def("_stationary_order", &stationary_order, arg("blocks"), arg("samples"), arg("parents"),
          arg("parent_stride"), arg("base"), arg("d"), arg("block"), arg("shift"), arg("factor"),
          arg("to_samples"));
    m.def("_roll_in_place", &roll_in_place, arg("a"), arg("shift"), arg("axis"));
    m.def("_periodized_decompose", &compat::decompose, arg("x"), arg("level"), arg("h"),
          arg("shift"));
    m.def("_periodized_reconstruct", &compat::reconstruct, arg("coeffs"), arg("h"), arg("shift"));
    m.def("_stationary_levels", &compat::stationary_levels, arg("x"), arg("level"), arg("h"),
          arg("shift"), arg("norm"), arg("trim"));
}
