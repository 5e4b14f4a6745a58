#include "orthogonal/passes.h"

#include <algorithm>

namespace orthogonal {
namespace {

// A run of B lanes, one per row of the band, added to side by side. Each lane's sum starts at
// 0.0 and takes its terms in the order the caller adds them.
template <int B>
struct Lanes {
    double v[B] = {};
    void add(double tap, const double* x)
    {
        for (int b = 0; b < B; ++b) v[b] += tap * x[b];
    }
    void store(double* out) const
    {
        for (int b = 0; b < B; ++b) out[b] = v[b];
    }
};

// Outputs computed together in the wrap-free loops, each with its own lanes.
constexpr int kOutputs = 4;

// Number of downlo outputs whose taps run past the last sample: those after the last one
// ending at or before sample nn - 1.
int wrapped_low(int nn, int m)
{
    const int half = nn / 2;
    const int d = nn - m;
    const int last_direct = std::clamp(d >= 0 ? d / 2 : -((-d + 1) / 2), -1, half - 1);
    return half - 1 - last_direct;
}

// downhi along the band's rows into out (half runs of B): out[i] = sum_j g[j] x[(2i+1-j) mod nn].
template <int B>
void high_rows(const double* band, int ld, int nn, const double* g, int m, double* out)
{
    const int half = nn / 2;
    const int first_direct = std::min(std::max((m + 1) / 2 - 1, 0), half);
    int i = first_direct;
    for (; i + kOutputs <= half; i += kOutputs) {
        Lanes<B> acc[kOutputs];
        for (int j = 0; j < m; ++j)
            for (int k = 0; k < kOutputs; ++k) acc[k].add(g[j], band + (2 * (i + k) + 1 - j) * ld);
        for (int k = 0; k < kOutputs; ++k) acc[k].store(out + (i + k) * B);
    }
    for (; i < half; ++i) {
        Lanes<B> acc;
        for (int j = 0; j < m; ++j) acc.add(g[j], band + (2 * i + 1 - j) * ld);
        acc.store(out + i * B);
    }
    // The first outputs reach back past sample 0; their index wraps to the end.
    for (i = 0; i < first_direct; ++i) {
        Lanes<B> acc;
        for (int j = 0, t = 2 * i + 1; j < m; ++j) {
            acc.add(g[j], band + t * ld);
            if (--t < 0) t += nn;
        }
        acc.store(out + i * B);
    }
}

// downlo output i along the band's rows, its index wrapping past the last sample.
template <int B>
void low_wrapped(const double* band, int ld, int nn, const double* h, int m, int i, double* out)
{
    Lanes<B> acc;
    for (int j = 0, t = 2 * i; j < m; ++j) {
        acc.add(h[j], band + t * ld);
        if (++t == nn) t = 0;
    }
    acc.store(out);
}

template <int B>
void split(double* band, int ld, int nn, const double* h, const double* g, int m, double* scratch)
{
    const int half = nn / 2;
    const int wrapped = wrapped_low(nn, m);
    const int direct = half - wrapped;
    double* high = scratch;                  // half runs of B
    double* low_tail = scratch + half * B;  // the wrapped low-pass outputs, wrapped runs of B
    // Everything that reads a sample another output will overwrite runs first: the high-pass
    // half and the wrapping low-pass outputs go to scratch, then the direct low-pass outputs
    // replace columns 0 .. direct-1 in place (output i reads columns 2i and later only).
    high_rows<B>(band, ld, nn, g, m, high);
    for (int i = direct; i < half; ++i)
        low_wrapped<B>(band, ld, nn, h, m, i, low_tail + (i - direct) * B);
    int i = 0;
    for (; i + kOutputs <= direct; i += kOutputs) {
        Lanes<B> acc[kOutputs];
        for (int j = 0; j < m; ++j)
            for (int k = 0; k < kOutputs; ++k) acc[k].add(h[j], band + (2 * (i + k) + j) * ld);
        for (int k = 0; k < kOutputs; ++k) acc[k].store(band + (i + k) * ld);
    }
    for (; i < direct; ++i) {
        Lanes<B> acc;
        for (int j = 0; j < m; ++j) acc.add(h[j], band + (2 * i + j) * ld);
        acc.store(band + i * ld);
    }
    for (i = direct; i < half; ++i)
        for (int b = 0; b < B; ++b) band[b + i * ld] = low_tail[(i - direct) * B + b];
    for (i = 0; i < half; ++i)
        for (int b = 0; b < B; ++b) band[b + (half + i) * ld] = high[i * B + b];
}

// One output pair of uplo + uphi from gathered runs: coarse[i] and detail[i] are runs of B.
// Even output: uplo's even taps, then uphi's odd taps; odd output: uplo's odd taps, then uphi's
// even taps; the two halves are added at the end, as a sum of two lines.
template <int B, bool wrap>
void merge_pair(const double* coarse, const double* detail, int nn, const double* h,
                const double* g, int m, int i, double* even_out, double* odd_out)
{
    const int even_taps = (m + 1) / 2;
    const int odd_taps = m / 2;
    Lanes<B> lo_even, lo_odd, hi_even, hi_odd;
    for (int k = 0, t = i; k < even_taps; ++k) {
        lo_even.add(h[2 * k], coarse + t * B);
        if (wrap && --t < 0) t += nn;
        if (!wrap) --t;
    }
    for (int k = 0, t = i; k < odd_taps; ++k) {
        lo_odd.add(h[2 * k + 1], coarse + t * B);
        if (wrap && --t < 0) t += nn;
        if (!wrap) --t;
    }
    for (int k = 0, t = i; k < even_taps; ++k) {
        hi_odd.add(g[2 * k], detail + t * B);
        if (wrap && ++t == nn) t = 0;
        if (!wrap) ++t;
    }
    for (int k = 0, t = i; k < odd_taps; ++k) {
        hi_even.add(g[2 * k + 1], detail + t * B);
        if (wrap && ++t == nn) t = 0;
        if (!wrap) ++t;
    }
    for (int b = 0; b < B; ++b) {
        even_out[b] = lo_even.v[b] + hi_even.v[b];
        odd_out[b] = lo_odd.v[b] + hi_odd.v[b];
    }
}

template <int B>
void merge(double* band, int ld, int nn, const double* h, const double* g, int m, double* scratch)
{
    // Gather the band's 2nn columns, coarse then detail, as contiguous runs of B.
    for (int c = 0; c < 2 * nn; ++c)
        for (int b = 0; b < B; ++b) scratch[c * B + b] = band[b + c * ld];
    const double* coarse = scratch;
    const double* detail = scratch + nn * B;
    // Pairs even_taps - 1 .. nn - even_taps reach neither before coarse[0] nor past detail[nn-1].
    const int even_taps = (m + 1) / 2;
    const int begin = std::min(std::max(even_taps - 1, 0), nn);
    const int end = std::max(nn - even_taps + 1, begin);
    for (int i = 0; i < nn; ++i) {
        double* even_out = band + 2 * i * ld;
        if (i >= begin && i < end)
            merge_pair<B, false>(coarse, detail, nn, h, g, m, i, even_out, even_out + ld);
        else
            merge_pair<B, true>(coarse, detail, nn, h, g, m, i, even_out, even_out + ld);
    }
}

}  // namespace

int split_rows_scratch(int B, int nn, int m) { return B * (nn / 2 + wrapped_low(nn, m)); }

void split_rows(int B, double* band, int ld, int nn, const double* h, const double* g, int m,
                double* scratch)
{
    switch (B) {
    case 8: split<8>(band, ld, nn, h, g, m, scratch); break;
    case 4: split<4>(band, ld, nn, h, g, m, scratch); break;
    default: split<2>(band, ld, nn, h, g, m, scratch); break;
    }
}

void merge_rows(int B, double* band, int ld, int nn, const double* h, const double* g, int m,
                double* scratch)
{
    switch (B) {
    case 8: merge<8>(band, ld, nn, h, g, m, scratch); break;
    case 4: merge<4>(band, ld, nn, h, g, m, scratch); break;
    default: merge<2>(band, ld, nn, h, g, m, scratch); break;
    }
}

}  // namespace orthogonal
