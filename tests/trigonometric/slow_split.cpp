#include "tests/trigonometric/slow_split.h"

#include <cstddef>

#include "tests/kernels/slow_fourier.h"

namespace slow {

namespace {

using Vector = std::vector<double>;

constexpr double r = 0.7071067811865476;  // 1/sqrt 2, correctly rounded

Vector dct4(const Vector& x)
{
    const int n = static_cast<int>(x.size());
    Vector y(x.size()), work(8 * x.size() + 8);
    slow::cosine_type4(x.data(), y.data(), work.data(), n);
    return y;
}

// The DCT-II of the values a holds (exact) or of r times them (not exact): even outputs the
// DCT-II of u_j = (a_j + a_(n-1-j)) r, odd ones the DCT-IV of v_j = (a_j - a_(n-1-j)) r, the
// factors r r of two levels paid as 1/2 on the second.
Vector dct2(const Vector& a, bool exact)
{
    const std::size_t n = a.size();
    if (n == 1) return {exact ? a[0] : a[0] * r};
    Vector u(n / 2), v(n / 2);
    for (std::size_t j = 0; j < n / 2; ++j) {
        if (exact) {
            u[j] = a[j] + a[n - 1 - j];
            v[j] = (a[j] - a[n - 1 - j]) * r;
        } else {
            u[j] = (a[j] + a[n - 1 - j]) * 0.5;
            v[j] = (a[j] - a[n - 1 - j]) * 0.5;
        }
    }
    const Vector even = dct2(u, !exact), odd = dct4(v);
    Vector y(n);
    for (std::size_t k = 0; k < n / 2; ++k) {
        y[2 * k] = even[k];
        y[2 * k + 1] = odd[k];
    }
    return y;
}

// The DCT-III of X, the inverse of dct2: its values, or those divided by r when exact comes back
// false.
Vector dct3(const Vector& X, bool& exact)
{
    const std::size_t n = X.size();
    if (n == 1) {
        exact = true;
        return X;
    }
    Vector even(n / 2), odd(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) {
        even[k] = X[2 * k];
        odd[k] = X[2 * k + 1];
    }
    bool u_exact;
    const Vector u = dct3(even, u_exact), v = dct4(odd);
    Vector a(n);
    for (std::size_t j = 0; j < n / 2; ++j) {
        if (u_exact) {
            a[j] = u[j] + v[j];
            a[n - 1 - j] = u[j] - v[j];
        } else {
            a[j] = u[j] * 0.5 + v[j] * r;
            a[n - 1 - j] = u[j] * 0.5 - v[j] * r;
        }
    }
    exact = !u_exact;
    return a;
}

}  // namespace

// The DST-II of x is the DCT-II of (-1)^j x_j, read backwards.
Vector cosine_type2(const Vector& x, bool sine)
{
    Vector a = x;
    if (sine)
        for (std::size_t j = 1; j < a.size(); j += 2) a[j] = -a[j];
    const Vector y = dct2(a, true);
    return sine ? Vector(y.rbegin(), y.rend()) : y;
}

// The DST-III of X is (-1)^j times the DCT-III of X read backwards.
Vector cosine_type3(const Vector& X, bool sine)
{
    bool exact;
    Vector a = dct3(sine ? Vector(X.rbegin(), X.rend()) : X, exact);
    if (!exact)
        for (double& value : a) value = value * r;
    if (sine)
        for (std::size_t j = 1; j < a.size(); j += 2) a[j] = -a[j];
    return a;
}

}  // namespace slow
