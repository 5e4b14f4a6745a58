#include <memory>

#include "median_pyramid/pyramid.h"

namespace median_pyramid {

double min3(const double* u, const double* v, const double* w, int* iu, int* iv, int* iw, int len)
{
    const bool u_left = *iu < len;
    const bool v_left = *iv < len;
    int* from;
    if (u_left && !v_left)
        from = iu;
    else if (!u_left && v_left)
        from = iv;
    else if (u_left && v_left)
        from = u[*iu] < v[*iv] ? iu : iv;  // equal or NaN: v
    else
        return w[(*iw)++];
    const double candidate = from == iu ? u[*iu] : v[*iv];
    if (*iw < len && !(w[*iw] > candidate)) return w[(*iw)++];  // not greater, NaN included: w
    ++*from;
    return candidate;
}

void Merge3(const double* u, const double* v, const double* w, double* out, int offset, int len)
{
    int iu = 0, iv = 0, iw = 0;
    int t = 0;
    // While no run is exhausted, min3 reduces to two comparisons; written without branches on
    // the data, as random data would mispredict them half the time.
    for (; iu < len && iv < len && iw < len; ++t) {
        const bool from_u = u[iu] < v[iv];  // equal or NaN: v
        const double candidate = from_u ? u[iu] : v[iv];
        const bool from_w = !(w[iw] > candidate);
        out[offset + t] = from_w ? w[iw] : candidate;
        iw += from_w;
        iu += !from_w & from_u;
        iv += !from_w & !from_u;
    }
    for (; t < 3 * len; ++t) out[offset + t] = min3(u, v, w, &iu, &iv, &iw, len);
}

void TriMergeSort(double* x, int j, int J)
{
    int runs = 1, len = 1;
    for (int k = 0; k < j; ++k) runs *= 3;
    for (int k = j; k < J; ++k) len *= 3;
    if (runs < 3) return;
    const auto buffer = std::make_unique_for_overwrite<double[]>(3 * static_cast<std::size_t>(len));
    double* u = buffer.get();
    double* v = u + len;
    double* w = v + len;
    for (int g = 0; g < runs / 3; ++g) {
        const int base = 3 * len * g;
        for (int i = 0; i < len; ++i) {
            u[i] = x[base + i];
            v[i] = x[base + len + i];
            w[i] = x[base + 2 * len + i];
        }
        Merge3(u, v, w, x, base, len);
    }
}

}  // namespace median_pyramid
