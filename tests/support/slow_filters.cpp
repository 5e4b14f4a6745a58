/*
 * Computes single filter stages as plain sums: downlo and downhi halve a signal, uplo and uphi
 * double one, and mirrorfilt derives the g taps from h. Indices wrap through mod, so a filter may
 * be longer than the signal. Rounding depends on the order of the additions, so reordering a loop
 * can change the result bits.
 */
#include "tests/support/slow_filters.h"

namespace slow {

std::vector<double> downlo(const std::vector<double>& x, const std::vector<double>& h)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> out(n / 2);
    for (int i = 0; i < n / 2; ++i) {
        double s = 0.0;
        // For n = 4, out[1] starts at x[2], then x[3], and a third tap wraps to x[0].
        for (int j = 0; j < static_cast<int>(h.size()); ++j) s += h[j] * x[mod(2 * i + j, n)];
        out[i] = s;
    }
    return out;
}

std::vector<double> downhi(const std::vector<double>& x, const std::vector<double>& g)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> out(n / 2);
    for (int i = 0; i < n / 2; ++i) {
        double s = 0.0;
        // Runs backwards from 2i + 1, so i = 0, j = 2 gives index -1, which mod turns into n - 1.
        for (int j = 0; j < static_cast<int>(g.size()); ++j) s += g[j] * x[mod(2 * i + 1 - j, n)];
        out[i] = s;
    }
    return out;
}

std::vector<double> uplo(const std::vector<double>& x, const std::vector<double>& h)
{
    const int n = static_cast<int>(x.size());
    const int m = static_cast<int>(h.size());
    std::vector<double> out(2 * n);
    for (int i = 0; i < n; ++i) {
        double even = 0.0;
        // An odd m has one more even tap: m = 3 puts h[0] and h[2] here and h[1] in the odd sum.
        for (int k = 0; k < (m + 1) / 2; ++k) even += h[2 * k] * x[mod(i - k, n)];
        double odd = 0.0;
        for (int k = 0; k < m / 2; ++k) odd += h[2 * k + 1] * x[mod(i - k, n)];
        out[2 * i] = even;
        out[2 * i + 1] = odd;
    }
    return out;
}

std::vector<double> uphi(const std::vector<double>& x, const std::vector<double>& g)
{
    const int n = static_cast<int>(x.size());
    const int m = static_cast<int>(g.size());
    std::vector<double> out(2 * n);
    for (int i = 0; i < n; ++i) {
        double odd = 0.0;
        // The transpose of downhi: even taps feed odd outputs and the index runs forward, where
        // uplo runs backward.
        for (int k = 0; k < (m + 1) / 2; ++k) odd += g[2 * k] * x[mod(i + k, n)];
        double even = 0.0;
        for (int k = 0; k < m / 2; ++k) even += g[2 * k + 1] * x[mod(i + k, n)];
        out[2 * i + 1] = odd;
        out[2 * i] = even;
    }
    return out;
}

std::vector<double> mirrorfilt(const std::vector<double>& h)
{
    std::vector<double> g(h.size());
    for (std::size_t j = 0; j < h.size(); ++j) g[j] = (j % 2 == 0 ? 1.0 : -1.0) * h[j];
    return g;
}

}  // namespace slow
