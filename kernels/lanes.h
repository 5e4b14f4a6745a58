// Periodized filter stages on eight blocks side by side. A lane array holds eight blocks of
// equal length interleaved: position k of lane b at x[8k + b]. The lanes are eight blocks of a
// table, or the eight segments of one block, each padded with its neighbours' values. Every output
// takes the same terms in the same order as the stages of filters.h (each sum starting at 0.0,
// taps in increasing order), so the results are bit-identical to them; the eight lanes share the
// index arithmetic and run in the vector unit. Input and output never overlap; nothing is
// allocated or checked. m >= 0 taps, also m longer than a block.
#pragma once

namespace kernels {

// Blocks interleaved in a lane array.
constexpr int kInterleave = 8;

// Whether a block of b values (a power of two) is split as eight segments side by side by an
// analysis stage of m taps: b >= 16 and b >= 16 m. Written with b / 16 so no tap count m >= 0
// wraps it.
constexpr bool splits_in_segments(int b, int m) { return b >= 16 && m <= b / 16; }

// lanes[8k + b] = column[b q + k], k = begin .. end-1 (of 0 .. q-1): the eight stretches of q
// values of a column of 8 q values side by side, a range of positions at a time so that separate
// threads can take separate ranges (each best a multiple of 8, as the moves go by tiles of 8 x 8).
void to_lanes_part(const double* column, int q, int begin, int end, double* lanes);

// column[b q + k] = lanes[8k + b], k = begin .. end-1: the inverse of to_lanes_part.
void from_lanes_part(const double* lanes, int q, int begin, int end, double* column);

// lanes[8p + s] = x[(s w/8 + p - pad) mod w], p = begin .. end-1 (of 0 .. w/8 + 2 pad - 1): the
// eight segments of one block of w values (w a multiple of 8) side by side, each reaching pad
// values into its neighbours on either side, so a stage can run on the segments without wrapping;
// separate threads can take separate ranges of p.
void segments_to_lanes_part(const double* x, int w, int pad, int begin, int end, double* lanes);

// Filter stages on lanes that need no wrap: out[i] = sum_j h[j] x[first + 2i + j] (downlo) and
// out[i] = sum_j g[j] x[first + 2i + 1 - j] (downhi), i = 0 .. count-1, every position in reach.
void downlo_segments(const double* x, int first, int count, const double* h, int m, double* out);
void downhi_segments(const double* x, int first, int count, const double* g, int m, double* out);

// downlo of every lane read shifted right by `shift` samples (x[k - shift] for x[k]):
// out[i] = sum_j h[j] x[(2i + j - shift) mod w], and downhi likewise:
// out[i] = sum_j g[j] x[(2i + 1 - j - shift) mod w], for outputs i = begin .. end-1 (of
// 0 .. w/2 - 1), out still indexed from output 0: independent ranges of one stage can run on
// separate threads. Each output takes the same terms in the same order as in the whole stage.
void downlo_lanes_part(const double* x, int w, const double* h, int m, int shift, int begin,
                       int end, double* out);
void downhi_lanes_part(const double* x, int w, const double* g, int m, int shift, int begin,
                       int end, double* out);

// uplo of every lane: out[2i] = sum_k h[2k] x[(i - k) mod n],
// out[2i+1] = sum_k h[2k+1] x[(i - k) mod n].  x: n positions; out: 2n positions.
void uplo_lanes(const double* x, int n, const double* h, int m, double* out);

// uplo, and uphi (out[2i+1] = sum_k g[2k] x[(i + k) mod n], out[2i] = sum_k g[2k+1]
// x[(i + k) mod n]), added into acc, output t of the stage going to acc[(t - rotate) mod 2n]
// (rotate = 1 adds the output shifted left by one, rotate = 0 as it stands): acc[k] = acc[k] +
// term.
void uplo_add_lanes(const double* x, int n, const double* h, int m, int rotate, double* acc);
void uphi_add_lanes(const double* x, int n, const double* g, int m, int rotate, double* acc);

}  // namespace kernels
