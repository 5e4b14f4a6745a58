// The checked C++ layer's common part: arrays as spans with a shape, results as vectors with a
// shape, and the gateways' argument rules (host/rules.h) applied to them. A refused call throws
// host::checked::Rejected, a std::invalid_argument carrying the plug-in's message (the same text
// and identifier, host/messages.h), before any work is done. Header only; no host is needed.
//
// Each plug-in has two forms in its family's checked.h: plan_<name>(...) checks the arguments
// and returns a Plan (the result's shape and the work that fills it), and <name>(...) runs that
// plan into a new Matrix. A plan reads its inputs when it runs: they must outlive it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/messages.h"
#include "host/rules.h"
#include "host/scratch_pool.h"
#include "host/shape.h"

namespace host::checked {

// A rows x cols array of doubles in column-major order (element (r, c) at r + c * rows), as a
// plug-in receives it. values.size() must be rows * cols.
struct ArrayView {
    std::span<const double> values;
    std::size_t rows;
    std::size_t cols;
};

// A vector read as the 1 x n row a host passes for it.
inline ArrayView row(std::span<const double> x) { return {x, 1, x.size()}; }

// A result: rows * cols doubles in column-major order.
struct Matrix {
    std::vector<double> values;
    std::size_t rows = 0;
    std::size_t cols = 0;
};

inline Matrix zeros(std::size_t rows, std::size_t cols)
{
    return {std::vector<double>(rows * cols, 0.0), rows, cols};
}

// A checked call: the rows x cols shape of its result, and the driver call that writes it into
// zero-filled storage of rows * cols doubles (column-major). run allocates its own scratch and
// touches no other state, so plans may run on several threads at once.
struct Plan {
    std::size_t rows = 0;
    std::size_t cols = 0;
    std::function<void(double* out)> run;
};

inline Matrix evaluate(const Plan& plan)
{
    Matrix result = zeros(plan.rows, plan.cols);
    plan.run(result.values.data());
    return result;
}

// A small vector of count doubles, zero-filled (the filters' mirrored taps).
inline std::vector<double> scratch(std::size_t count) { return std::vector<double>(count, 0.0); }

// Scratch of count doubles, zero-filled, borrowed from the blocks kept between calls
// (host/scratch_pool.h, as the gateways' scratch); a failed allocation throws std::bad_alloc.
class Scratch {
public:
    explicit Scratch(std::size_t count)
        : block_(scratch_pool().take(std::max<std::size_t>(count, 1)))
    {
        if (block_.values == nullptr) throw std::bad_alloc();
        std::fill_n(block_.values, count, 0.0);
    }
    ~Scratch() { scratch_pool().give(block_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    double* data() { return block_.values; }

private:
    ScratchBlock block_;
};

// A refused call: what() is the plug-in's message, identifier() its multiscale:<plugin>:<reason>.
class Rejected : public std::invalid_argument {
public:
    Rejected(const std::string& text, std::string identifier)
        : std::invalid_argument(text), identifier_(std::move(identifier))
    {
    }
    const std::string& identifier() const { return identifier_; }

private:
    std::string identifier_;
};

// The plug-in a call speaks for, as host::Plugin: `name` in the identifiers, `named` in the texts.
struct Plugin {
    const char* name;
    const char* named;
    constexpr Plugin(const char* plugin) : name(plugin), named(plugin) {}  // NOLINT: implicit
    constexpr Plugin(const char* plugin, const char* texts_name) : name(plugin), named(texts_name)
    {
    }
};

[[noreturn]] inline void reject(const Plugin& p, const Message& m, const std::string& received = "")
{
    throw Rejected(message_text(m, p.named) + received, message_identifier(m, p.name));
}
[[noreturn]] inline void reject(const Plugin& p, const Refusal& r)
{
    reject(p, *r.message, r.received);
}
inline void require(const Plugin& p, const Refusal& r)
{
    if (r.message != nullptr) reject(p, r);
}
template <class T>
T take(const Plugin& p, const Ruled<T>& r)
{
    require(p, r.refusal);
    return r.value;
}

// The refusal of an argument that is not real double, for callers that check types themselves.
[[noreturn]] inline void reject_type(const Plugin& p) { reject(p, message::real_double); }

// A view whose span does not hold rows * cols values is a caller's fault no host can make.
inline void require_consistent(const ArrayView& a, const Plugin& p)
{
    if (a.values.size() != a.rows * a.cols || (a.rows != 0 && a.values.size() / a.rows != a.cols))
        throw std::invalid_argument(std::string(p.name) + ": the span holds " +
                                    std::to_string(a.values.size()) +
                                    " values, not rows x cols = " + std::to_string(a.rows) + " x " +
                                    std::to_string(a.cols));
}

// The readers of host/arguments.h, on views and values.
using rules::DyadicSignal;
using rules::DyadicTable;
using rules::Rounding;
using rules::SquareImage;
using rules::TriadicLayout;
using rules::TriadicPyramid;

inline DyadicSignal dyadic_signal(const ArrayView& x, const Plugin& p,
                                  const Message& not_dyadic = message::dyadic_length)
{
    require_consistent(x, p);
    return take(p, rules::dyadic_signal(x.rows, x.cols, not_dyadic));
}

inline DyadicSignal first_column_signal(const ArrayView& x, const Plugin& p,
                                        const Message& not_dyadic = message::dyadic_length)
{
    require_consistent(x, p);
    return take(p, rules::first_column_signal(x.rows, x.cols, not_dyadic));
}

// A table and its depth D = columns - 1 within 0 .. J.
inline DyadicTable dyadic_table(const ArrayView& t, const Plugin& p)
{
    require_consistent(t, p);
    return take(p, rules::dyadic_table(t.rows, t.cols));
}
inline void require_table_depth(const ArrayView& table, const DyadicTable& t, const Plugin& p)
{
    require(p, rules::table_depth(t, table.rows, table.cols));
}

// A level or depth given as its value (a host argument's first element).
inline int integer_argument(double v, const Plugin& p, Rounding rounding,
                            const rules::IntegerMessages& what = rules::kLevel)
{
    return take(p, rules::integer_argument(1, v, rounding, what));
}
inline int rounded_level(double v, const Plugin& p)
{
    return integer_argument(v, p, Rounding::half_up, rules::kLevel);
}

// A filter: all taps; m may be 0.
struct Filter {
    const double* taps;
    int m;
};
inline Filter filter(std::span<const double> h, const Plugin& p)
{
    return {h.data(), take(p, rules::filter_length(h.size(), 1))};
}

inline SquareImage square_image(const ArrayView& x, const Plugin& p,
                                const Message& not_dyadic = message::dyadic_sides)
{
    require_consistent(x, p);
    return take(p, rules::square_image(x.rows, x.cols, not_dyadic));
}

// Triadic arguments: the degree, a refinement's sequence length, a pyramid's arguments.
inline int triadic_degree(double v, const Plugin& p)
{
    return take(p, rules::triadic_degree(1, v));
}
inline int refinement_length(const ArrayView& s, int degree, const Plugin& p)
{
    require_consistent(s, p);
    return take(p, rules::refinement_length(s.rows, s.cols, degree));
}
inline TriadicPyramid triadic_pyramid(const ArrayView& data, double level, double degree,
                                      const Plugin& p, TriadicLayout layout)
{
    const int L = take(p, rules::triadic_level(1, level));
    require_consistent(data, p);
    TriadicPyramid pyramid = take(p, rules::triadic_data(data.rows, data.cols, L, layout));
    pyramid.degree = triadic_degree(degree, p);
    require(p, rules::pyramid_degree(pyramid.degree));
    return pyramid;
}

}  // namespace host::checked
