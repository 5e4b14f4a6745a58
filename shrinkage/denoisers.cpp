#include "shrinkage/denoisers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/plan.h"
#include "kernels/filters.h"
#include "kernels/parallel.h"
#include "orthogonal/planar.h"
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

// The threshold of count details d; pixels is N of the universal threshold.
double subband_threshold(const double* d, std::size_t count, double sigma, double pixels, Rule rule,
                         double* work, double* spare)
{
    if (sigma == 0) return 0.0;
    switch (rule) {
        case Rule::universal:
            return universal_threshold(sigma, pixels);
        case Rule::sure:
            return sure_threshold(d, count, sigma, true, work, spare).threshold;
        case Rule::bayes:
            return bayes_threshold(d, count, sigma);
        case Rule::wiener:  // no threshold: planar_stationary_denoise runs it apart
            break;
    }
    return 0.0;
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

// Thresholds the count details d in place and returns the threshold. sigma is the noise level
// given or estimated for d's level; NaN estimates it from d itself. work holds count doubles,
// spare another count for SURE's sort or is null.
double threshold_subband(double* d, std::size_t count, double sigma, double pixels,
                         const Shrinkage& s, double* work, double* spare = nullptr)
{
    if (std::isnan(sigma)) sigma = noise_sigma(d, count, work);
    const double t = subband_threshold(d, count, sigma, pixels, s.rule, work, spare);
    shrink(d, count, t, s.kind);
    return t;
}

int log2_of(int n)
{
    int J = 0;
    while ((1 << J) < n) ++J;
    return J;
}

// The noise level of a level whose details (or, in 2-D, diagonal details) are d: sigma when
// given, the finest level's estimate, the level's own, or NaN for each subband's own (in 1-D a
// level is its one subband).
double level_sigma(const Shrinkage& s, bool one_subband, const double* d, std::size_t count,
                   double finest, double* work)
{
    if (!std::isnan(s.sigma)) return s.sigma;
    if (s.noise == Noise::finest) return finest;
    if (s.noise == Noise::level || one_subband) return noise_sigma(d, count, work);
    return std::nan("");
}

// The r x c block of a column-major array at `at`, column stride ld, into b column by column.
void gather(const double* at, std::size_t ld, std::size_t r, std::size_t c, double* b)
{
    for (std::size_t k = 0; k < c; ++k)
        for (std::size_t i = 0; i < r; ++i) b[i + k * r] = at[i + k * ld];
}

}  // namespace

void ortho_denoise(const double* x, int n, int L, const double* h, int m, const Shrinkage& s,
                   double* y, double* wc, double* t)
{
    const int J = log2_of(n);
    const double level = L;
    const hp::Input filter = hp::Input::array(h, m, 1);
    run(orthogonal::plan_ortho_decompose,
        {hp::Input::array(x, 1, n), hp::Input::scalar(level), filter}, wc);
    const hp::Scratch work(n);
    const double finest = std::isnan(s.sigma) && L < J && s.noise == Noise::finest
                              ? noise_sigma(wc + n / 2, n / 2, work.data())
                              : s.sigma;
    for (int j = 0; j < J; ++j) t[j] = 0.0;
    for (int j = L; j < J; ++j) {
        double* d = wc + (std::size_t{1} << j);
        const std::size_t count = std::size_t{1} << j;
        const double sigma = level_sigma(s, true, d, count, finest, work.data());
        t[j] = threshold_subband(d, count, sigma, n, s, work.data());
    }
    run(orthogonal::plan_ortho_reconstruct,
        {hp::Input::array(wc, 1, n), hp::Input::scalar(level), filter}, y);
}

void stationary_denoise(const double* x, int n, int L, const double* h, int m, const Shrinkage& s,
                        double* y, double* table, double* t)
{
    const int J = log2_of(n);
    const int D = J - L;
    const double level = L;
    const hp::Input filter = hp::Input::array(h, m, 1);
    run(stationary::plan_stationary_decompose,
        {hp::Input::array(x, 1, n), hp::Input::scalar(level), filter}, table);
    const std::size_t rows = n;
    const hp::Scratch work(n);
    const double finest = std::isnan(s.sigma) && L < J && s.noise == Noise::finest
                              ? noise_sigma(table + rows, rows, work.data())
                              : s.sigma;
    for (int j = 0; j < J; ++j) t[j] = 0.0;
    for (int l = 1; l <= D; ++l) {
        double* column = table + l * rows;
        const double sigma = level_sigma(s, true, column, rows, finest, work.data());
        t[J - l] = threshold_subband(column, rows, sigma, n, s, work.data());
    }
    run(stationary::plan_stationary_reconstruct,
        {hp::Input::array(table, rows, static_cast<std::size_t>(D) + 1), filter}, y);
}

void from_rows(const double* x, std::size_t rows, std::size_t cols, double* to)
{
    constexpr std::size_t kTile = 32;  // both sides move whole cache lines
    for (std::size_t r0 = 0; r0 < rows; r0 += kTile)
        for (std::size_t c0 = 0; c0 < cols; c0 += kTile)
            for (std::size_t c = c0; c < std::min(c0 + kTile, cols); ++c)
                for (std::size_t r = r0; r < std::min(r0 + kTile, rows); ++r)
                    to[r + c * rows] = x[r * cols + c];
}

void planar_denoise(const double* x, int nrows, int ncols, int L, const double* h, int m,
                    const Shrinkage& s, double* y, double* wc, double* t, bool shrink_wc,
                    bool across)
{
    const int J = log2_of(nrows < ncols ? nrows : ncols);
    const double level = L;
    const hp::Input filter = hp::Input::array(h, m, 1);
    const std::size_t R = nrows, C = ncols;
    if (across && orthogonal::dpwt2_reads_across(nrows, ncols, L, J)) {
        // The analysis reads the rows itself (the plan of planar_decompose, told so).
        const hp::Scratch scratch(orthogonal::dpwt2_scratch(nrows, ncols, m));
        const hp::Scratch g(m);
        kernels::mirrorfilt(h, g.data(), m);
        orthogonal::dpwt2(x, nrows, ncols, L, J, g.data(), h, m, wc, scratch.data(), true);
    } else {
        const hp::Scratch straight(across ? R * C : 0);
        if (across) from_rows(x, R, C, straight.data());
        run(orthogonal::plan_planar_decompose,
            {hp::Input::array(across ? straight.data() : x, R, C), hp::Input::scalar(level),
             filter},
            wc);
    }
    const double pixels = static_cast<double>(R * C);
    // The subbands are read and shrunk where they lie in wc, column by column. A subband of the
    // finest level holds a quarter of the image: the work of the median or of SURE, and SURE's
    // copy of the subband.
    const hp::Scratch work(R * C / 4);
    const hp::Scratch block(s.rule == Rule::sure ? R * C / 4 : 0);
    // A square image's synthesis may read its details shrunk rather than have them shrunk here.
    const bool fused = !shrink_wc && R == C;
    double finest = s.sigma;
    if (std::isnan(s.sigma) && L < J && s.noise == Noise::finest)
        finest =
            block_median_magnitude(wc + R / 2 + C / 2 * R, R / 2, C / 2, R, work.data()) / 0.6745;
    for (int k = 0; k < 3 * J; ++k) t[k] = 0.0;
    for (int j = L; j < J; ++j) {
        const std::size_t r = R >> (J - j), c = C >> (J - j);  // the level's subbands: r x c
        const std::size_t count = r * c;
        // The details of the columns, of the rows, and the diagonal ones, whose noise level
        // Noise::level takes for all three.
        double* const d[3] = {wc + r, wc + c * R, wc + r + c * R};
        double sigma[3];
        sigma[0] = s.sigma;
        if (std::isnan(s.sigma)) {
            if (s.noise == Noise::finest) sigma[0] = finest;
            if (s.noise == Noise::level)
                sigma[0] = block_median_magnitude(d[2], r, c, R, work.data()) / 0.6745;
        }
        sigma[1] = sigma[2] = sigma[0];
        if (std::isnan(sigma[0]))
            for (int b = 0; b < 3; ++b)
                sigma[b] = block_median_magnitude(d[b], r, c, R, work.data()) / 0.6745;
        if (s.rule == Rule::bayes) {
            bayes_block_thresholds(d, 3, r, c, R, sigma, t + 3 * j);
        } else {
            for (int b = 0; b < 3; ++b) {
                double* at = d[b];
                if (s.rule == Rule::sure) {
                    gather(at, R, r, c, block.data());
                    at = block.data();
                }
                t[3 * j + b] =
                    subband_threshold(at, count, sigma[b], pixels, s.rule, work.data(), nullptr);
            }
        }
        if (fused) continue;
        for (int b = 0; b < 3; ++b)
            for (std::size_t k = 0; k < c; ++k) shrink(d[b] + k * R, r, t[3 * j + b], s.kind);
    }
    if (!fused) {
        run(orthogonal::plan_planar_reconstruct,
            {hp::Input::array(wc, R, C), hp::Input::scalar(level), filter}, y);
        return;
    }
    // The synthesis reads the details shrunk (the plan of planar_reconstruct, its rule given).
    const hp::Scratch scratch(orthogonal::idpwt2_scratch(nrows, ncols, m));
    const hp::Scratch g(m);
    kernels::mirrorfilt(h, g.data(), m);
    const kernels::Shrunk shrunk{s.kind == Shrink::hard   ? hard_threshold
                                 : s.kind == Shrink::soft ? soft_threshold
                                                          : garrote_threshold,
                                 t};
    orthogonal::idpwt2(wc, nrows, ncols, L, J, g.data(), h, m, y, scratch.data(), shrunk);
}

std::size_t planar_stationary_table_size(int n, int L)
{
    const std::size_t side = n;
    return side * side * (3 * static_cast<std::size_t>(log2_of(n) - L) + 1);
}

namespace {

// noise_sigma(d, n, ...) on `workers` threads, the same value: a NaN of d, the first, when d
// holds one; else the middle rank(s) of |d| found in a histogram of the top 16 bits of the
// magnitudes' bit patterns, which order as the values do, and picked among the values of the
// buckets that hold them.
double shared_noise_sigma(const double* d, std::size_t n, int workers)
{
    constexpr int kShift = 48;
    constexpr std::size_t kBuckets = std::size_t{1} << 15;  // the sign bit is clear
    const auto bucket = [](double v) {
        return static_cast<std::size_t>(std::bit_cast<std::uint64_t>(std::abs(v)) >> kShift);
    };
    const std::size_t chunk = (n + workers - 1) / workers;
    std::vector<std::size_t> counts(workers * kBuckets, 0);
    std::vector<std::size_t> nan_at(workers, n);
    kernels::run_workers(workers, [&](int w) {
        const std::size_t begin = std::min(n, w * chunk), end = std::min(n, begin + chunk);
        std::size_t* c = counts.data() + w * kBuckets;
        for (std::size_t i = begin; i < end; ++i) {
            if (std::isnan(d[i])) {
                nan_at[w] = i;
                return;
            }
            ++c[bucket(d[i])];
        }
    });
    for (int w = 0; w < workers; ++w)
        if (nan_at[w] < n) return d[nan_at[w]] / 0.6745;
    for (int w = 1; w < workers; ++w)
        for (std::size_t b = 0; b < kBuckets; ++b) counts[b] += counts[w * kBuckets + b];
    // The buckets of ranks k and k + 1 (0-based; k + 1 only for even n) and the values below.
    const std::size_t k = (n - 1) / 2, last = n % 2 == 1 ? k : k + 1;
    std::size_t low = 0, below = 0;
    while (below + counts[low] <= k) below += counts[low++];
    std::size_t high = low, through = below + counts[low];
    while (through <= last) through += counts[++high];
    std::vector<std::vector<double>> picked(workers);
    kernels::run_workers(workers, [&](int w) {
        const std::size_t begin = std::min(n, w * chunk), end = std::min(n, begin + chunk);
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t b = bucket(d[i]);
            if (b >= low && b <= high) picked[w].push_back(std::abs(d[i]));
        }
    });
    std::vector<double> middle;
    middle.reserve(through - below);
    for (const auto& p : picked) middle.insert(middle.end(), p.begin(), p.end());
    const auto at = middle.begin() + static_cast<std::ptrdiff_t>(k - below);
    std::nth_element(middle.begin(), at, middle.end());
    if (n % 2 == 1) return *at / 0.6745;
    const double upper = *std::min_element(at + 1, middle.end());
    return (*at + upper) / 2 / 0.6745;
}

// The noise level of each detail plane of a planar_stationary_decompose table of D stages, at
// sigma[3 (l - 1) + band] for plane 3l - 2 + band: s.sigma when given; else each stage's from its
// diagonal plane 3l, the finest stage's for all, or each plane's own.
std::vector<double> plane_sigmas(const double* table, std::size_t plane, int D, const Shrinkage& s)
{
    std::vector<double> sigma(3 * static_cast<std::size_t>(D), s.sigma);
    if (!std::isnan(s.sigma) || D == 0) return sigma;
    const int pieces = s.noise == Noise::subband ? 3 * D : s.noise == Noise::finest ? 1 : D;
    const double work_per_plane = 8.0 * static_cast<double>(plane);
    if (pieces == 1) {
        sigma.assign(sigma.size(), shared_noise_sigma(
                                       table + 3 * plane, plane,
                                       kernels::workers_for(kernels::kMaxThreads, work_per_plane)));
        return sigma;
    }
    const int workers = kernels::workers_for(pieces, work_per_plane * pieces);
    const hp::Scratch first(plane);
    const kernels::WorkerScratch more(workers, plane);
    kernels::run_pieces(pieces, workers, [&](int worker, int k) {
        const int source = s.noise == Noise::subband ? k + 1 : 3 * k + 3;
        sigma[s.noise == Noise::subband ? k : 3 * k] =
            noise_sigma(table + source * plane, plane, more.of(worker, first.data()));
    });
    for (int k = 0; k < 3 * D; ++k) {
        if (s.noise == Noise::finest) sigma[k] = sigma[0];
        if (s.noise == Noise::level) sigma[k] = sigma[k - k % 3];
    }
    return sigma;
}

// planar_stationary_denoise with Rule::wiener. The pilot: every detail plane of the noisy table
// shrunk by s.kind at the hybrid SURE threshold of its unshifted block, the decimated transform's
// subband (the first n / 2^l rows of the first n / 2^l columns at stage l, a quarter of the plane
// at the finest stage and fewer below, where SURE over every shift would sort the whole plane),
// with the bound and the sparsity test of the whole plane's count; its synthesis into y. Then
// the noisy table, kept, weighed by the pilot's own table, and the synthesis.
void planar_stationary_wiener(const double* x, int n, int L, const double* h, int m,
                              const Shrinkage& s, double* y, double* table, double* t)
{
    const int J = log2_of(n);
    const int D = J - L;
    const double level = L;
    const hp::Input filter = hp::Input::array(h, m, 1);
    const std::size_t side = n, plane = side * side, size = planar_stationary_table_size(n, L);
    run(stationary::plan_planar_stationary_decompose,
        {hp::Input::array(x, side, side), hp::Input::scalar(level), filter}, table);
    const std::vector<double> sigma = plane_sigmas(table, plane, D, s);
    for (int k = 0; k < 3 * J; ++k) t[k] = 0.0;
    const int planes = 3 * D;
    const hp::Scratch pilot(size);
    std::copy(table, table + plane, pilot.data());
    {
        // The pilot's plane k + 1, not yet written, holds the block, SURE's squares and its sort.
        const int workers = kernels::workers_for(planes, 4.0 * static_cast<double>(plane) * D);
        kernels::run_pieces(planes, workers, [&](int, int k) {
            const int l = k / 3 + 1, band = k % 3;  // stage l, plane k + 1 = 3l - 2 + band
            const std::size_t at = (static_cast<std::size_t>(k) + 1) * plane;
            const std::size_t r = side >> l, count = r * r;
            double* block = pilot.data() + at;
            gather(table + at, side, r, r, block);
            const double threshold =
                sigma[k] == 0 ? 0.0
                              : sure_threshold(block, count, sigma[k], true, block + count,
                                               block + 2 * count, static_cast<double>(plane))
                                    .threshold;
            std::copy(table + at, table + at + plane, pilot.data() + at);
            shrink(pilot.data() + at, plane, threshold, s.kind);
            t[3 * (J - l) + band] = threshold;
        });
    }
    const std::size_t columns = side * (3 * static_cast<std::size_t>(D) + 1);
    run(stationary::plan_planar_stationary_reconstruct,
        {hp::Input::array(pilot.data(), side, columns), filter}, y);
    run(stationary::plan_planar_stationary_decompose,
        {hp::Input::array(y, side, side), hp::Input::scalar(level), filter}, pilot.data());
    const int workers = kernels::workers_for(planes, 3.0 * static_cast<double>(plane) * planes);
    kernels::run_pieces(planes, workers, [&](int, int k) {
        const std::size_t at = (static_cast<std::size_t>(k) + 1) * plane;
        wiener_shrink(table + at, pilot.data() + at, plane, sigma[k], table + at);
    });
    run(stationary::plan_planar_stationary_reconstruct,
        {hp::Input::array(table, side, columns), filter}, y);
}

}  // namespace

void planar_stationary_denoise(const double* x, int n, int L, const double* h, int m,
                               const Shrinkage& s, double* y, double* table, double* t)
{
    if (s.rule == Rule::wiener) {
        planar_stationary_wiener(x, n, L, h, m, s, y, table, t);
        return;
    }
    const int J = log2_of(n);
    const int D = J - L;
    const double level = L;
    const hp::Input filter = hp::Input::array(h, m, 1);
    const std::size_t plane = static_cast<std::size_t>(n) * n;
    run(stationary::plan_planar_stationary_decompose,
        {hp::Input::array(x, n, n), hp::Input::scalar(level), filter}, table);
    const double pixels = static_cast<double>(plane);
    for (int k = 0; k < 3 * J; ++k) t[k] = 0.0;

    // The noise level of each stage l (at sigma[l - 1]) from its diagonal plane 3l, then every
    // detail plane thresholded on its own: pieces that each write one value or one plane.
    const double work_per_plane = 8.0 * static_cast<double>(plane);
    std::vector<double> sigma(D, s.sigma);
    const bool estimate = std::isnan(s.sigma) && D > 0;
    const int levels = !estimate || s.noise == Noise::subband ? 0
                       : s.noise == Noise::finest             ? 1
                                                              : D;
    {
        const int workers = kernels::workers_for(levels, work_per_plane * levels);
        const hp::Scratch first(plane);
        const kernels::WorkerScratch more(workers, plane);
        kernels::run_pieces(levels, workers, [&](int worker, int l) {
            sigma[l] =
                noise_sigma(table + (3 * l + 3) * plane, plane, more.of(worker, first.data()));
        });
        if (levels == 1) {
            const double finest = sigma[0];
            sigma.assign(D, finest);
        }
    }
    const int planes = 3 * D;
    const int workers = kernels::workers_for(planes, work_per_plane * planes);
    const std::size_t each = s.rule == Rule::sure ? 2 * plane : plane;  // SURE's sort, its buffer
    const hp::Scratch first(each);
    const kernels::WorkerScratch more(workers, each);
    kernels::run_pieces(planes, workers, [&](int worker, int k) {
        const int l = k / 3 + 1, band = k % 3;  // stage l, plane 3l - 2 + band
        double* d = table + (3 * l - 2 + band) * plane;
        double* work = more.of(worker, first.data());
        t[3 * (J - l) + band] = threshold_subband(d, plane, sigma[l - 1], pixels, s, work,
                                                  s.rule == Rule::sure ? work + plane : nullptr);
    });
    run(stationary::plan_planar_stationary_reconstruct,
        {hp::Input::array(table, n, static_cast<std::size_t>(n) * (3 * D + 1)), filter}, y);
}

}  // namespace shrinkage
