#include "biorthogonal/bands.h"

#include "kernels/levels.h"
#include "kernels/wide.h"

namespace biorthogonal::bands {
namespace {

using kernels::kWide;
using kernels::load_wide;
using kernels::splat_wide;
using kernels::store_wide;
using kernels::wide;

// A position of a band: kVectors wide vectors of rows.
constexpr int kVectors = kPlanarBand / kWide;
static_assert(kVectors * kWide == kPlanarBand, "a position of a band is whole vectors");

// Outputs computed side by side, so that eight chains of additions overlap.
constexpr int kGroup = kVectors >= 8 ? 1 : 8 / kVectors;

// For o < G: sum[o] (the band's rows as kVectors vectors) = sum over k < count of
// f[first + step k] x[kPlanarBand (start[o] + dir k) ..], starting at 0.0, k increasing.
template <int G>
inline void sums(const double* x, const double* f, int first, int step, int count, const int* start,
                 int dir, wide (*sum)[kVectors])
{
    for (int o = 0; o < G; ++o)
        for (int w = 0; w < kVectors; ++w) sum[o][w] = wide{};
    for (int k = 0; k < count; ++k) {
        const wide tap = splat_wide(f[first + step * k]);
        for (int o = 0; o < G; ++o) {
            const double* p = x + kPlanarBand * static_cast<std::ptrdiff_t>(start[o] + dir * k);
            for (int w = 0; w < kVectors; ++w) sum[o][w] += tap * load_wide(p + kWide * w);
        }
    }
}

inline void put(double* to, const wide* v)
{
    for (int w = 0; w < kVectors; ++w) store_wide(to + kWide * w, v[w]);
}

// Runs body<G>(i) over i = 0 .. count-1 in groups of kGroup, then one by one.
template <class Body>
inline void grouped(int count, const Body& body)
{
    int i = 0;
    for (; i + kGroup <= count; i += kGroup) body.template operator()<kGroup>(i);
    for (; i < count; ++i) body.template operator()<1>(i);
}

}  // namespace

// The band stages of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

void analysis_band(const double* x, int nn, const double* h, int m_h, const double* g, int m_d,
                   double* image, int n, int r0)
{
    const int half = nn / 2;
    // Tap t of the low-pass output i reads position 2i + t - floor(m_h/2); tap t of the
    // high-pass one position 2i + ceil(m_d/2) - t (downlopbs and downhipbs).
    const int lo_first = -(m_h / 2), hi_first = m_d - m_d / 2;
    grouped(half, [&]<int G>(int i) {
        int start[G];
        wide sum[G][kVectors];
        for (int o = 0; o < G; ++o) start[o] = 2 * (i + o) + lo_first;
        sums<G>(x, h, 0, 1, m_h, start, +1, sum);
        for (int o = 0; o < G; ++o) put(image + offset(n, r0, i + o), sum[o]);
        for (int o = 0; o < G; ++o) start[o] = 2 * (i + o) + hi_first;
        sums<G>(x, g, 0, 1, m_d, start, -1, sum);
        for (int o = 0; o < G; ++o) put(image + offset(n, r0, half + i + o), sum[o]);
    });
}

void synthesis_band(const double* a, const double* d, int nn, const double* f, int m_d,
                    const double* v, int m_h, double* image, int n, int r0)
{
    // Output 2i + q takes the taps j0, j0 + 2, .. of f at coarse positions i + lo - k and the
    // taps j1, j1 + 2, .. of v at detail positions i + hi + k (uplopbs and uphipbs, as
    // synthesis_level splits them), the two sums added.
    const int c = m_d - m_d / 2 - 1, e = m_h / 2 + 1;
    for (int q = 0; q < 2; ++q) {
        const int j0 = ((q + c) % 2 + 2) % 2, j1 = ((e - q) % 2 + 2) % 2;
        const int lo = (q + c - j0) / 2, hi = (q + j1 - e) / 2;
        const int lo_count = m_d > j0 ? (m_d - j0 + 1) / 2 : 0;
        const int hi_count = m_h > j1 ? (m_h - j1 + 1) / 2 : 0;
        grouped(nn, [&]<int G>(int i) {
            int start[G];
            wide low[G][kVectors], high[G][kVectors];
            for (int o = 0; o < G; ++o) start[o] = i + o + lo;
            sums<G>(a, f, j0, 2, lo_count, start, -1, low);
            for (int o = 0; o < G; ++o) start[o] = i + o + hi;
            sums<G>(d, v, j1, 2, hi_count, start, +1, high);
            for (int o = 0; o < G; ++o) {
                wide out[kVectors];
                for (int w = 0; w < kVectors; ++w) out[w] = low[o][w] + high[o][w];
                put(image + offset(n, r0, 2 * (i + o) + q), out);
            }
        });
    }
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(analysis_band)
MULTISCALE_LEVEL_DECLARE(synthesis_band)

void analysis_band(const double* x, int nn, const double* h, int m_h, const double* g, int m_d,
                   double* image, int n, int r0)
{
    MULTISCALE_AT_LEVEL(analysis_band)(x, nn, h, m_h, g, m_d, image, n, r0);
}

void synthesis_band(const double* a, const double* d, int nn, const double* f, int m_d,
                    const double* v, int m_h, double* image, int n, int r0)
{
    MULTISCALE_AT_LEVEL(synthesis_band)(a, d, nn, f, m_d, v, m_h, image, n, r0);
}
#endif

}  // namespace biorthogonal::bands
