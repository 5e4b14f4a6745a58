#include "shrinkage/denoise.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "host/plan.h"
#include "orthogonal/plans.h"
#include "shrinkage/shrink.h"
#include "stationary/plans.h"

namespace shrinkage {

namespace {

namespace hp = host::plan;

// The plan of a transform plug-in for inputs that its checks accept, run into out.
void run(hp::Maker make, const std::vector<hp::Input>& inputs, double* out)
{
    make({inputs, 1}).run(out);
}

// The threshold of one level's count details d (n the signal's length).
double level_threshold(const double* d, std::size_t count, double sigma, int n, Rule rule,
                       double* work)
{
    if (sigma == 0) return 0.0;
    if (rule == Rule::universal) return universal_threshold(sigma, n);
    return sure_threshold(d, count, sigma, true, work).threshold;
}

void shrink(double* d, std::size_t count, double t, Shrink kind)
{
    switch (kind) {
        case Shrink::hard:
            hard_threshold(d, count, &t, 1, d);
            break;
        case Shrink::soft:
            soft_threshold(d, count, &t, 1, d);
            break;
        case Shrink::garrote:
            garrote_threshold(d, count, &t, 1, d);
            break;
    }
}

int log2_of(int n)
{
    int J = 0;
    while ((1 << J) < n) ++J;
    return J;
}

}  // namespace

void ortho_denoise(const double* x, int n, int L, const double* h, int m, Rule rule, Shrink kind,
                   double sigma, double* y, double* wc, double* t)
{
    const int J = log2_of(n);
    const double level = L;
    const hp::Input filter = hp::Input::array(h, m, 1);
    run(orthogonal::plan_ortho_decompose,
        {hp::Input::array(x, 1, n), hp::Input::scalar(level), filter}, wc);
    const hp::Scratch work(n);
    if (std::isnan(sigma) && L < J) sigma = noise_sigma(wc + n / 2, n / 2, work.data());
    for (int j = 0; j < J; ++j) t[j] = 0.0;
    for (int j = L; j < J; ++j) {
        double* d = wc + (std::size_t{1} << j);
        const std::size_t count = std::size_t{1} << j;
        t[j] = level_threshold(d, count, sigma, n, rule, work.data());
        shrink(d, count, t[j], kind);
    }
    run(orthogonal::plan_ortho_reconstruct,
        {hp::Input::array(wc, 1, n), hp::Input::scalar(level), filter}, y);
}

void stationary_denoise(const double* x, int n, int L, const double* h, int m, Rule rule,
                        Shrink kind, double sigma, double* y, double* table, double* t)
{
    const int J = log2_of(n);
    const int D = J - L;
    const double level = L;
    const hp::Input filter = hp::Input::array(h, m, 1);
    run(stationary::plan_stationary_decompose,
        {hp::Input::array(x, 1, n), hp::Input::scalar(level), filter}, table);
    const std::size_t rows = n;
    const hp::Scratch work(n);
    if (std::isnan(sigma) && L < J) sigma = noise_sigma(table + rows, rows, work.data());
    for (int j = 0; j < J; ++j) t[j] = 0.0;
    for (int l = 1; l <= D; ++l) {
        double* column = table + l * rows;
        const int j = J - l;
        t[j] = level_threshold(column, rows, sigma, n, rule, work.data());
        shrink(column, rows, t[j], kind);
    }
    run(stationary::plan_stationary_reconstruct,
        {hp::Input::array(table, rows, static_cast<std::size_t>(D) + 1), filter}, y);
}

}  // namespace shrinkage
