// The plans of the wavelet packet plug-ins (host/plan.h): packet_decompose, packet_reconstruct,
// planar_packet_decompose and planar_packet_reconstruct. Every host calls these.
#pragma once

#include <cstddef>

#include "host/table_plans.h"
#include "packets/packet_table.h"
#include "packets/planar_table.h"

namespace packets {

// packet_decompose(x, D, h): a signal of dyadic length n (a row, or the first column of a
// matrix), depth D from 0 to J rounded as floor(D + 0.5); the result is the n x (D + 1) table.
inline host::plan::Plan plan_packet_decompose(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "packet_decompose";
    hp::require_counts(call, p, 3, host::message::three_inputs);
    const auto& in = call.inputs;
    const hp::DyadicSignal s = hp::first_column_signal(in[0], p);
    const int D = hp::integer_argument(in[1], p, hp::Rounding::half_up, host::rules::kDepth);
    const hp::Filter h = hp::filter(in[2], p);
    hp::require(p, host::rules::packet_depth(D, s.J));  // D = J is accepted
    hp::Plan plan{p, static_cast<std::size_t>(s.n), static_cast<std::size_t>(D) + 1, false,
                  hp::table_analysis(in[0].values, s.n, D, h, wpd_scratch, wpd)};
    hp::warn_first_column(plan, in[0]);
    return plan;
}

// packet_reconstruct(table, h): n rows (a power of two) and D + 1 columns holding one basis; the
// result is a 1 x n row.
inline host::plan::Plan plan_packet_reconstruct(const host::plan::Call& call)
{
    return host::plan::plan_table_synthesis(call, "packet_reconstruct", wpsynthesis_scratch,
                                            wpsynthesis);
}

// planar_packet_decompose of a square image of side n = 2^J (or a refused call), depth D from 0 to
// J rounded as floor(D + 0.5); the result is the n x n (D + 1) table of packets/planar_table.h.
inline host::plan::Plan plan_planar_packet_square(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "planar_packet_decompose";
    hp::require_counts(call, p, 3, host::message::three_inputs);
    const auto& in = call.inputs;
    const hp::SquareImage s = hp::square_image(in[0], p);
    const int D = hp::integer_argument(in[1], p, hp::Rounding::half_up, host::rules::kDepth);
    const hp::Filter h = hp::filter(in[2], p);
    hp::require(p, host::rules::planar_packet_depth(D, s.J));
    const double* x = in[0].values;
    const std::size_t n = static_cast<std::size_t>(s.n);
    return {p, n, n * (static_cast<std::size_t>(D) + 1), false,
            hp::table_analysis(x, s.n, D, h, wpd2_scratch, wpd2)};
}

// planar_packet_decompose(x, D, h): an image of 2^a x 2^b pixels, depth D from 0 to
// J = min(a, b) rounded as floor(D + 0.5). A square image (side n) gives the n x n (D + 1) table
// of packets/planar_table.h; a rectangular one the rows x cols x (D + 1) table, one plane a page.
inline host::plan::Plan plan_planar_packet_decompose(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "planar_packet_decompose";
    hp::require_counts(call, p, 3, host::message::three_inputs);
    const auto& in = call.inputs;
    if (!hp::rectangular_image(in[0])) return plan_planar_packet_square(call);
    const hp::DyadicImage s = hp::dyadic_image(in[0], p);
    const int D = hp::integer_argument(in[1], p, hp::Rounding::half_up, host::rules::kDepth);
    const hp::Filter h = hp::filter(in[2], p);
    hp::require(p, host::rules::rectangle_packet_depth(D, s.J, s.rows, s.cols));
    const std::size_t planes = static_cast<std::size_t>(D) + 1;
    return hp::rectangle_table_plan(
        p, s.rows, s.cols, planes,
        hp::rectangle_analysis(in[0].values, s.rows, s.cols, D, h, planar_rectangle_scratch,
                               wpd2_rectangular));
}

// planar_packet_reconstruct of a square table: n rows (a power of two) and n (D + 1) columns
// holding one basis, 0 <= D <= J; the result is the n x n image.
inline host::plan::Plan plan_planar_packet_square_synthesis(const host::plan::Call& call)
{
    namespace hp = host::plan;
    const hp::Plugin p = "planar_packet_reconstruct";
    hp::require_counts(call, p, 2, host::message::two_inputs);
    const auto& in = call.inputs;
    hp::require_real_double(in[0], p);
    const host::rules::PlanarPacketTable t =
        hp::take(p, host::rules::planar_packet_table(in[0].rows, in[0].cols));
    const hp::Filter h = hp::filter(in[1], p);
    const double* table = in[0].values;
    const std::size_t n = static_cast<std::size_t>(t.n);
    return {p, n, n, false,
            hp::table_synthesis(table, t.n, t.D, h, wpsynthesis2_scratch, wpsynthesis2)};
}

// planar_packet_reconstruct(table, h): a matrix of n rows (a power of two) and n (D + 1) columns
// holding one basis, 0 <= D <= J, gives the n x n image; an array of three dimensions,
// rows x cols x (D + 1), 0 <= D <= log2 of the shorter side, the rows x cols image (a square one
// read as its matrix form).
inline host::plan::Plan plan_planar_packet_reconstruct(const host::plan::Call& call)
{
    return host::plan::plan_rectangle_synthesis(
        call, "planar_packet_reconstruct", plan_planar_packet_square_synthesis,
        host::message::rectangle_table, 1, planar_rectangle_scratch, wpsynthesis2_rectangular);
}

}  // namespace packets
