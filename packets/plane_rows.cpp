/*
 * Filters along the rows of a square column-major plane without gathering any row: each result
 * column is a weighted sum of whole source columns, so the taps become column pointers and eight
 * rows are summed at once in vectors. split_rows makes low-pass and high-pass columns from a
 * plane, and merge_rows combines such columns again. The kernels sit in the MULTISCALE_LEVEL
 * namespace, and the plain entry points at the end forward to the one MULTISCALE_AT_LEVEL picks.
 */
#include "packets/plane_rows.h"

#include <cstddef>
#include <vector>

#include "kernels/levels.h"
#include "kernels/vec4.h"

namespace packets {
namespace {

using kernels::load4;
using kernels::splat4;
using kernels::store4;
using kernels::vec4;

// The children's offsets of packets/plane_lanes.h, with internal linkage: this object is
// compiled once per level.
int low_child(int j) { return 2 * j + j % 2; }
int high_child(int j) { return 2 * j + 1 - j % 2; }

}  // namespace

// The row passes of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

void split_rows(const double* a, int n, int d, const double* hpf, const double* lpf, int m,
                int first, int last, double* plane)
{
    // Needs s >= 2, since half = 0 would divide by zero below. Each pair writes two columns of its
    // own, so calls on disjoint ranges can run at once on the same planes.
    const int s = n >> d, half = s / 2;
    std::vector<const double*> lo_taps(m), hi_taps(m);
    for (int p = first; p < last; ++p) {
        // With n = 16 and d = 1, s = 8 and half = 4, so p = 5 gives j = 1, k = 1: it reads columns
        // 8 .. 15 and writes low-pass column 3 * 4 + 1 = 13 and high-pass column 2 * 4 + 1 = 9.
        const int j = p / half, k = p % half;
        const double* block = a + static_cast<std::ptrdiff_t>(j) * s * n;
        for (int t = 0; t < m; ++t) {
            lo_taps[t] = block + static_cast<std::ptrdiff_t>((2 * k + t) % s) * n;
            // The index runs backwards and % keeps a negative sign, so s is added and the sum
            // reduced again: s = 8, k = 0, t = 3 gives -2, then column 6.
            hi_taps[t] = block + static_cast<std::ptrdiff_t>(((2 * k + 1 - t) % s + s) % s) * n;
        }
        double* lo = plane + (static_cast<std::ptrdiff_t>(low_child(j)) * half + k) * n;
        double* hi = plane + (static_cast<std::ptrdiff_t>(high_child(j)) * half + k) * n;
        int r = 0;
        for (; r + 8 <= n; r += 8) {
            vec4 l0 = {}, l1 = {}, h0 = {}, h1 = {};
            for (int t = 0; t < m; ++t) {
                const vec4 c = splat4(lpf[t]);
                l0 += c * load4(lo_taps[t] + r);
                l1 += c * load4(lo_taps[t] + r + 4);
            }
            for (int t = 0; t < m; ++t) {
                const vec4 c = splat4(hpf[t]);
                h0 += c * load4(hi_taps[t] + r);
                h1 += c * load4(hi_taps[t] + r + 4);
            }
            store4(lo + r, l0);
            store4(lo + r + 4, l1);
            store4(hi + r, h0);
            store4(hi + r + 4, h1);
        }
        // For n a power of two this loop does work only when n < 8.
        for (; r < n; ++r) {
            double l = 0.0, h = 0.0;
            for (int t = 0; t < m; ++t) l += lpf[t] * lo_taps[t][r];
            for (int t = 0; t < m; ++t) h += hpf[t] * hi_taps[t][r];
            lo[r] = l;
            hi[r] = h;
        }
    }
}

// Columns 2i and 2i + 1 read the same columns of sums and are made together.
void merge_rows(const double* sums, int n, int d, const double* hpf, const double* lpf, int m,
                int first, int last, double* merged)
{
    const int s = n >> d, half = s / 2;
    // With m = 5, taps = 3 and pairs = 2: k = 2 uses tap 4 alone, and tap 5 is not read.
    const int taps = (m + 1) / 2, pairs = m / 2;  // k < taps reads a column; k < pairs, two taps
    std::vector<const double*> lo_taps(taps), hi_taps(taps);
    // An odd last would write one column past the range, and an odd first would store column 2i's
    // values in the place of 2i + 1.
    for (int c = first; c < last; c += 2) {
        const int j = c / s, i = c % s / 2;
        const double* low = sums + static_cast<std::ptrdiff_t>(low_child(j)) * half * n;
        const double* high = sums + static_cast<std::ptrdiff_t>(high_child(j)) * half * n;
        for (int k = 0; k < taps; ++k) {
            lo_taps[k] = low + static_cast<std::ptrdiff_t>(((i - k) % half + half) % half) * n;
            hi_taps[k] = high + static_cast<std::ptrdiff_t>((i + k) % half) * n;
        }
        double* even = merged + static_cast<std::ptrdiff_t>(c - first) * n;
        double* odd = even + n;
        int r = 0;
        for (; r + 8 <= n; r += 8) {
            vec4 ue[2] = {}, uo[2] = {}, ve[2] = {}, vo[2] = {};
            for (int k = 0; k < taps; ++k) {
                const vec4 a0 = load4(lo_taps[k] + r), a1 = load4(lo_taps[k] + r + 4);
                const vec4 fe = splat4(lpf[2 * k]);
                ue[0] += fe * a0;
                ue[1] += fe * a1;
                if (k < pairs) {
                    const vec4 fo = splat4(lpf[2 * k + 1]);
                    uo[0] += fo * a0;
                    uo[1] += fo * a1;
                }
            }
            for (int k = 0; k < taps; ++k) {
                const vec4 b0 = load4(hi_taps[k] + r), b1 = load4(hi_taps[k] + r + 4);
                // The high-pass roles are swapped against the low-pass loop: even taps feed the
                // odd column, odd taps the even one.
                const vec4 fo = splat4(hpf[2 * k]);
                vo[0] += fo * b0;
                vo[1] += fo * b1;
                if (k < pairs) {
                    const vec4 fe = splat4(hpf[2 * k + 1]);
                    ve[0] += fe * b0;
                    ve[1] += fe * b1;
                }
            }
            for (int w = 0; w < 2; ++w) {
                // Low and high sums meet only here, because one running total through both loops
                // would group the additions differently and could change the last bits.
                store4(even + r + 4 * w, ue[w] + ve[w]);
                store4(odd + r + 4 * w, uo[w] + vo[w]);
            }
        }
        for (; r < n; ++r) {
            double ue = 0.0, uo = 0.0, ve = 0.0, vo = 0.0;
            for (int k = 0; k < taps; ++k) {
                ue += lpf[2 * k] * lo_taps[k][r];
                if (k < pairs) uo += lpf[2 * k + 1] * lo_taps[k][r];
            }
            for (int k = 0; k < taps; ++k) {
                vo += hpf[2 * k] * hi_taps[k][r];
                if (k < pairs) ve += hpf[2 * k + 1] * hi_taps[k][r];
            }
            even[r] = ue + ve;
            odd[r] = uo + vo;
        }
    }
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(split_rows)
MULTISCALE_LEVEL_DECLARE(merge_rows)

void split_rows(const double* a, int n, int d, const double* hpf, const double* lpf, int m,
                int first, int last, double* plane)
{
    MULTISCALE_AT_LEVEL(split_rows)(a, n, d, hpf, lpf, m, first, last, plane);
}

void merge_rows(const double* sums, int n, int d, const double* hpf, const double* lpf, int m,
                int first, int last, double* merged)
{
    MULTISCALE_AT_LEVEL(merge_rows)(sums, n, d, hpf, lpf, m, first, last, merged);
}
#endif

}  // namespace packets
