// The plans of the translation-invariant plug-ins (host/plan.h): stationary_decompose,
// stationary_reconstruct, planar_stationary_decompose and planar_stationary_reconstruct. Every
// host calls these.
#pragma once

#include <cstddef>

#include "host/table_plans.h"
#include "stationary/planar.h"
#include "stationary/translation_invariant.h"

namespace stationary {

// stationary_decompose(x, L, h): a signal of dyadic length n (a row, or the first column of a
// matrix), L from 0 to J - 1; the result is the n x (J - L + 1) table.
inline host::plan::Plan plan_stationary_decompose(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "stationary_decompose";
    // Its output count, length and depth messages name the transform and the analysis routine
    // (see host/messages.h); the others name the plug-in.
    hp::require_counts(call, p, 3, host::message::three_inputs, host::message::stationary_output);
    const auto& in = call.inputs;
    const hp::DyadicSignal s =
        hp::first_column_signal(in[0], p, host::message::stationary_dyadic_length);
    const int L = hp::rounded_level(in[1], p);
    const hp::Filter h = hp::filter(in[2], p);
    const int D = hp::take(p, host::rules::stationary_stages(L, s.J));
    hp::Plan plan{p, static_cast<std::size_t>(s.n), static_cast<std::size_t>(D) + 1, false,
                  hp::table_analysis(in[0].values, s.n, D, h, tiwt_scratch, tiwt)};
    hp::warn_first_column(plan, in[0]);
    return plan;
}

// stationary_reconstruct(table, h): n rows (a power of two) and D + 1 columns, 0 <= D <= J; the
// result is a 1 x n row, averaged over the shifts the table holds.
inline host::plan::Plan plan_stationary_reconstruct(const host::plan::Call& call)
{
    return host::plan::plan_table_synthesis(call, "stationary_reconstruct", tiwt_scratch,
                                            tiwtsynthesis);
}

// planar_stationary_decompose of an n x n image, n = 2^J (or a refused call), L from 0 to J; the
// result is the n x n (3D + 1) table of D = J - L stages (stationary/planar.h), whose
// n^2 (3D + 1) elements must fit the int lengths.
inline host::plan::Plan plan_planar_stationary_square(const host::plan::Call& call)
{
    namespace hp = host::plan;
    namespace message = host::message;
    const hp::Plugin p = "planar_stationary_decompose";
    hp::require_counts(call, p, 3, message::three_inputs);
    const auto& in = call.inputs;
    const hp::SquareImage s = hp::square_image(in[0], p);
    const int L = hp::rounded_level(in[1], p);
    const hp::Filter h = hp::filter(in[2], p);
    const int D = hp::take(
        p, host::rules::stationary_stages(L, s.J, message::depth_high, message::depth_low));
    const std::size_t planes = 3 * static_cast<std::size_t>(D) + 1;
    hp::require(p,
                host::rules::derived_size(static_cast<std::size_t>(s.n) * planes, s.n,
                                          message::planar_stationary_size, in[0].rows, in[0].cols));
    const double* x = in[0].values;
    return {p, static_cast<std::size_t>(s.n), static_cast<std::size_t>(s.n) * planes, false,
            hp::table_analysis(x, s.n, D, h, tiwt2_scratch, tiwt2)};
}

// planar_stationary_decompose(x, L, h): an image of 2^a x 2^b pixels, L from 0 to
// J = min(a, b). A square one gives the table of plan_planar_stationary_square; a rectangular one
// the rows x cols x (3D + 1) table of D = J - L stages, one plane a page.
inline host::plan::Plan plan_planar_stationary_decompose(const host::plan::Call& call)
{
    namespace hp = host::plan;
    namespace message = host::message;
    const hp::Plugin p = "planar_stationary_decompose";
    hp::require_counts(call, p, 3, message::three_inputs);
    const auto& in = call.inputs;
    if (!hp::rectangular_image(in[0])) return plan_planar_stationary_square(call);
    const hp::DyadicImage s = hp::dyadic_image(in[0], p);
    const int L = hp::rounded_level(in[1], p);
    const hp::Filter h = hp::filter(in[2], p);
    const int D = hp::take(p, host::rules::stationary_stages(L, s.J, message::rectangle_depth_high,
                                                             message::depth_low));
    const std::size_t planes = 3 * static_cast<std::size_t>(D) + 1;
    hp::require(
        p, host::rules::derived_size(static_cast<std::size_t>(s.cols) * planes, s.rows,
                                     message::rectangle_stationary_size, in[0].rows, in[0].cols));
    return hp::rectangle_table_plan(
        p, s.rows, s.cols, planes,
        hp::rectangle_analysis(in[0].values, s.rows, s.cols, D, h, tiwt2_rectangle_scratch,
                               tiwt2_rectangular));
}

// planar_stationary_reconstruct of a square table: n rows (a power of two) and n (3D + 1) columns,
// 0 <= D <= J; the result is the n x n image, averaged over the shifts the table holds.
inline host::plan::Plan plan_planar_stationary_square_synthesis(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "planar_stationary_reconstruct";
    hp::require_counts(call, p, 2, host::message::two_inputs);
    const auto& in = call.inputs;
    hp::require_real_double(in[0], p);
    const host::rules::PlanarStationaryTable t =
        hp::take(p, host::rules::planar_stationary_table(in[0].rows, in[0].cols));
    const hp::Filter h = hp::filter(in[1], p);
    hp::require(p, host::rules::planar_stationary_depth(t, in[0].rows, in[0].cols));
    const double* table = in[0].values;
    return {p, static_cast<std::size_t>(t.n), static_cast<std::size_t>(t.n), false,
            hp::table_synthesis(table, t.n, t.D, h, tiwt2_scratch, tiwt2synthesis)};
}

// planar_stationary_reconstruct(table, h): a matrix is a square table
// (plan_planar_stationary_square_synthesis); an array of three dimensions, rows x cols x
// (3D + 1), 0 <= D <= log2 of the shorter side, gives the rows x cols image (a square one read as
// its matrix form).
inline host::plan::Plan plan_planar_stationary_reconstruct(const host::plan::Call& call)
{
    return host::plan::plan_rectangle_synthesis(
        call, "planar_stationary_reconstruct", plan_planar_stationary_square_synthesis,
        host::message::rectangle_stationary_table, 3, tiwt2_rectangle_scratch,
        tiwt2synthesis_rectangular);
}

}  // namespace stationary
