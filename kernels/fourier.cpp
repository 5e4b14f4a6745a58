#include "kernels/fourier.h"
#include "kernels/levels.h"

#include <algorithm>
#include <utility>

#include "kernels/recurrence.h"

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL {

namespace {

using recurrence::advance;
using recurrence::Step;
using recurrence::step_of;
using recurrence::Twiddle;

// Twiddles are made a chunk at a time into a table on the stack, each duplicated so that one
// vector load gives (u, u, u', u') for two neighbouring butterflies.
constexpr unsigned kChunk = 256;

// The butterflies of one group for twiddles k0 .. k0 + count - 1; top points at the group's
// point k0 (0-based, interleaved), bottom = top + span doubles.
inline void butterflies(double* top, unsigned span, const double* uu, const double* vv,
                        unsigned count)
{
    double* bottom = top + span;
    unsigned k = 0;
    for (; k + 2 <= count; k += 2)
        recurrence::butterfly2(top + 2 * k, bottom + 2 * k, load4(uu + 2 * k), load4(vv + 2 * k));
    for (; k < count; ++k) recurrence::butterfly(top + 2 * k, bottom + 2 * k, uu[2 * k], vv[2 * k]);
}

}  // namespace

void four1(double* data, unsigned points, int direction)
{
    const unsigned n = 2 * points;
    if (n < 2) return;

    for (unsigned i = 1, j = 1; i < n; i += 2) {
        if (j > i) {
            std::swap(data[j], data[i]);
            std::swap(data[j + 1], data[i + 1]);
        }
        unsigned m = points;
        while (m >= 2 && j > m) {
            j -= m;
            m /= 2;
        }
        j += m;
    }

    // Every butterfly of a stage touches its own four doubles, so the stage may run twiddle
    // chunk by chunk across all groups; the twiddles keep the order of the recurrence.
    double* z = data + 1;
    alignas(32) double uu[2 * kChunk];
    alignas(32) double vv[2 * kChunk];
    for (unsigned span = 2; n > span; span *= 2) {
        const unsigned stride = 2 * span;
        const Step w = step_of((recurrence::kTwoPi / span) * static_cast<double>(direction));
        const unsigned half = span / 2;  // butterflies per group
        Twiddle t{1.0, 0.0};
        for (unsigned k0 = 0; k0 < half; k0 += kChunk) {
            const unsigned count = std::min(kChunk, half - k0);
            for (unsigned k = 0; k < count; ++k) {
                uu[2 * k] = uu[2 * k + 1] = t.u;
                vv[2 * k] = vv[2 * k + 1] = t.v;
                advance(t, w);
            }
            for (unsigned g = 0; g < n; g += stride)
                butterflies(z + g + 2 * k0, span, uu, vv, count);
        }
    }
}

void realft(double* data, unsigned length, int direction)
{
    const unsigned half = length >> 1;
    double theta = 3.141592653589793 / static_cast<double>(half);
    double g;
    if (direction == 1) {
        four1(data, half, 1);
        g = -0.5;
    } else {
        g = 0.5;
        theta = -theta;
    }
    const Step w = step_of(theta);
    Twiddle t{1.0 + w.alpha, w.beta};
    for (unsigned i = 2; i <= length / 4; ++i) {
        const unsigned i1 = 2 * i - 1;
        const unsigned i2 = i1 + 1;
        const unsigned i3 = length + 3 - i2;
        const unsigned i4 = i3 + 1;
        // Halved before they are added: the same values (halving is exact but for subnormals),
        // and no overflow where the sum would pass the top of the range although its half does
        // not.
        const double ar = 0.5 * data[i1] + 0.5 * data[i3];
        const double ai = 0.5 * data[i2] - 0.5 * data[i4];
        const double br = -g * data[i2] + -g * data[i4];
        const double bi = g * data[i1] - g * data[i3];
        const double u = t.u, v = t.v;
        data[i1] = ar + u * br - v * bi;
        data[i2] = ai + u * bi + v * br;
        data[i3] = ar - u * br + v * bi;
        data[i4] = -ai + u * bi + v * br;
        advance(t, w);
    }
    const double h = data[1];
    if (direction == 1) {
        data[1] = h + data[2];
        data[2] = h - data[2];
    } else {
        data[1] = 0.5 * (h + data[2]);
        data[2] = 0.5 * (h - data[2]);
        four1(data, half, -1);
    }
}

}  // namespace kernels::MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
namespace kernels {
MULTISCALE_LEVEL_DECLARE(four1)
MULTISCALE_LEVEL_DECLARE(realft)

void four1(double* data, unsigned points, int direction)
{
    MULTISCALE_AT_LEVEL(four1)(data, points, direction);
}

void realft(double* data, unsigned length, int direction)
{
    MULTISCALE_AT_LEVEL(realft)(data, length, direction);
}
}  // namespace kernels
#endif
