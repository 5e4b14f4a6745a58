#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "kernels/levels.h"
#include "kernels/parallel.h"
#include "kernels/vec4.h"
#include "median_pyramid/pyramid.h"

namespace median_pyramid {

namespace {

// Without NaN, TriMergeSort orders the values of a group by value, ties (-0 and +0 among them)
// going to the later run: w, then v, then u, each run in its own order. That is one total order,
// so a merge may produce it from both ends at once and in independent slices; each direction
// below is a chain of dependent loads and compares, and running several chains side by side is
// what makes this pass faster than Merge3.

// Sorted runs u[0 .. nu-1], v[0 .. nv-1], w[0 .. nw-1] merged into out[0 .. nu+nv+nw-1].
struct MergeTask {
    const double *u, *v, *w;
    int nu, nv, nw;
    double* out;
};

// Writes the smallest values first, from out[0] on.
struct Ascending {
    const double *u, *v, *w;              // the next value of each run
    const double *u_end, *v_end, *w_end;  // one past each run
    double* out;
    int left;  // values still to write

    Ascending(const MergeTask& t, int count)
        : u(t.u),
          v(t.v),
          w(t.w),
          u_end(t.u + t.nu),
          v_end(t.v + t.nv),
          w_end(t.w + t.nw),
          out(t.out),
          left(count)
    {
    }
    // Steps that can exhaust no run.
    [[gnu::always_inline]] int safe() const
    {
        return static_cast<int>(
            std::min({static_cast<std::ptrdiff_t>(left), u_end - u, v_end - v, w_end - w}));
    }
    [[gnu::always_inline]] void step()
    {
        const double a = *u, b = *v, c = *w;
        const bool from_u = a < b;  // equal: v
        const double candidate = from_u ? a : b;
        const bool from_w = !(c > candidate);  // equal: w
        *out++ = from_w ? c : candidate;
        w += from_w;
        u += !from_w & from_u;
        v += !from_w & !from_u;
    }
    [[gnu::always_inline]] void advance(int steps) { left -= steps; }
    // The rest, with runs exhausted: the smallest head left, ties to the later run.
    [[gnu::always_inline]] void finish()
    {
        for (int k = safe(); k > 0; k = safe()) {
            for (int i = 0; i < k; ++i) step();
            left -= k;
        }
        for (; left > 0; --left) {
            const double** from = nullptr;
            double best = 0;
            if (w < w_end) from = &w, best = *w;
            if (v < v_end && (!from || *v < best)) from = &v, best = *v;
            if (u < u_end && (!from || *u < best)) from = &u, best = *u;
            *out++ = best;
            ++*from;
        }
    }
};

// Writes the largest values first, from the last output down.
struct Descending {
    const double *u, *v, *w;  // the next value of each run
    const double *u_begin, *v_begin, *w_begin;
    double* out;
    int left;

    Descending(const MergeTask& t, int count)
        : u(t.u + t.nu - 1),
          v(t.v + t.nv - 1),
          w(t.w + t.nw - 1),
          u_begin(t.u),
          v_begin(t.v),
          w_begin(t.w),
          out(t.out + (t.nu + t.nv + t.nw) - 1),
          left(count)
    {
    }
    [[gnu::always_inline]] int safe() const
    {
        return static_cast<int>(std::min({static_cast<std::ptrdiff_t>(left), u - u_begin + 1,
                                          v - v_begin + 1, w - w_begin + 1}));
    }
    [[gnu::always_inline]] void step()
    {
        const double a = *u, b = *v, c = *w;
        const bool from_v = b > a;  // equal: u
        const double candidate = from_v ? b : a;
        const bool from_w = c > candidate;  // equal: u or v
        *out-- = from_w ? c : candidate;
        w -= from_w;
        v -= !from_w & from_v;
        u -= !from_w & !from_v;
    }
    [[gnu::always_inline]] void advance(int steps) { left -= steps; }
    // The rest, with runs exhausted: the largest head left, ties to the earlier run.
    [[gnu::always_inline]] void finish()
    {
        for (int k = safe(); k > 0; k = safe()) {
            for (int i = 0; i < k; ++i) step();
            left -= k;
        }
        for (; left > 0; --left) {
            const double** from = nullptr;
            double best = 0;
            if (u >= u_begin) from = &u, best = *u;
            if (v >= v_begin && (!from || *v > best)) from = &v, best = *v;
            if (w >= w_begin && (!from || *w > best)) from = &w, best = *w;
            *out-- = best;
            --*from;
        }
    }
};

// Steps of all cursors side by side, as long as none can exhaust a run.
template <class... Cursor>
[[gnu::always_inline]] inline void together(Cursor&... c)
{
    for (int k = std::min({c.safe()...}); k > 0; k = std::min({c.safe()...})) {
        for (int i = 0; i < k; ++i) (c.step(), ...);
        (c.advance(k), ...);
    }
}

// Both ends of two tasks at once: four independent chains.
void merge_pair(const MergeTask& first, const MergeTask& second)
{
    const int n1 = first.nu + first.nv + first.nw, n2 = second.nu + second.nv + second.nw;
    Ascending a1(first, n1 / 2), a2(second, n2 / 2);
    Descending d1(first, n1 - n1 / 2), d2(second, n2 - n2 / 2);
    together(a1, d1, a2, d2);
    together(a1, d1);
    together(a2, d2);
    a1.finish();
    d1.finish();
    a2.finish();
    d2.finish();
}

void merge_one(const MergeTask& task)
{
    const int n = task.nu + task.nv + task.nw;
    Ascending a(task, n / 2);
    Descending d(task, n - n / 2);
    together(a, d);
    a.finish();
    d.finish();
}

// Groups of three values: a stable sort of (x[2], x[1], x[0]) by adjacent exchanges of strictly
// greater values, which is the order TriMergeSort gives them.
void sort_triples(const double* src, double* dst, int groups)
{
    for (int g = 0; g < groups; ++g) {
        double p0 = src[3 * g + 2], p1 = src[3 * g + 1], p2 = src[3 * g];
        const auto exchange = [](double& a, double& b) {
            const bool swap = a > b;
            const double lo = swap ? b : a, hi = swap ? a : b;
            a = lo;
            b = hi;
        };
        exchange(p0, p1);
        exchange(p1, p2);
        exchange(p0, p1);
        dst[3 * g] = p0;
        dst[3 * g + 1] = p1;
        dst[3 * g + 2] = p2;
    }
}

// Groups of three short runs of Len values: each value goes straight to its place, the count of
// values ordered before it (later runs' equal values included), with no chain between values.
template <int Len>
void merge_by_rank(const double* src, double* dst, int groups)
{
    for (int g = 0; g < groups; ++g) {
        const double *u = src + 3 * Len * g, *v = u + Len, *w = v + Len;
        double* out = dst + 3 * Len * g;
        for (int i = 0; i < Len; ++i) {
            int pu = i, pv = i, pw = i;
            for (int k = 0; k < Len; ++k) {
                pu += (v[k] <= u[i]) + (w[k] <= u[i]);
                pv += (u[k] < v[i]) + (w[k] <= v[i]);
                pw += (u[k] < w[i]) + (v[k] < w[i]);
            }
            out[pu] = u[i];
            out[pv] = v[i];
            out[pw] = w[i];
        }
    }
}

// merge_by_rank with four values of a run side by side: each value of run r counts the values of
// every other run o that come before it, those below it and, for a later run (o > r), those
// equal to it.
template <int Len>
void merge_by_rank4(const double* src, double* dst, int groups)
{
    using kernels::vec4;
    using mask4 = decltype(vec4{} < vec4{});
    constexpr int kVectors = (Len + 3) / 4;
    for (int g = 0; g < groups; ++g) {
        const double* runs = src + 3 * Len * g;
        double* out = dst + 3 * Len * g;
        for (int r = 0; r < 3; ++r) {
            double x[4 * kVectors] = {};
            for (int i = 0; i < Len; ++i) x[i] = runs[Len * r + i];
            vec4 xs[kVectors];
            mask4 minus_before[kVectors] = {};
            for (int q = 0; q < kVectors; ++q) xs[q] = kernels::load4(x + 4 * q);
            for (int o = 0; o < 3; ++o) {
                if (o == r) continue;
                for (int k = 0; k < Len; ++k) {
                    const vec4 y = kernels::splat4(runs[Len * o + k]);
                    for (int q = 0; q < kVectors; ++q)
                        minus_before[q] += o > r ? (y <= xs[q]) : (y < xs[q]);
                }
            }
            long long before[4 * kVectors];
            std::memcpy(before, minus_before, sizeof before);
            for (int i = 0; i < Len; ++i) out[i - before[i]] = x[i];
        }
    }
}

// Values per task: the groups of a pass larger than this are merged in slices of about this
// size, so that even the last pass has tasks to interleave and to share over threads.
constexpr int kSlice = 1 << 14;

// The tasks of one group of runs of len values at src, writing dst: the whole group, or slices
// cut at values of v: before v[p] come the values of u below it, of w up to it, and v[0 .. p-1].
void add_group_tasks(const double* src, double* dst, int len, std::vector<MergeTask>& tasks)
{
    const double *u = src, *v = src + len, *w = src + 2 * len;
    const int slices = std::max(1, 3 * len / kSlice);
    int pu = 0, pv = 0, pw = 0;
    for (int s = 1; s <= slices; ++s) {
        int qu = len, qv = len, qw = len;
        if (s < slices) {
            qv = static_cast<int>(static_cast<long long>(len) * s / slices);
            const double pivot = v[qv];
            qu = static_cast<int>(std::lower_bound(u, u + len, pivot) - u);
            qw = static_cast<int>(std::upper_bound(w, w + len, pivot) - w);
        }
        tasks.push_back({u + pu, v + pv, w + pw, qu - pu, qv - pv, qw - pw, dst + pu + pv + pw});
        pu = qu, pv = qv, pw = qw;
    }
}

}  // namespace

// The code of this object's level (kernels/levels.h).
namespace MULTISCALE_LEVEL {

bool without_nan(const double* x, int n)
{
    // In ranges shared over threads for a long signal, which one thread would otherwise read
    // while the others wait.
    constexpr int kPerPiece = 1 << 13;
    const int pieces = (n + kPerPiece - 1) / kPerPiece;
    std::atomic<bool> nan{false};
    kernels::run_pieces(pieces, kernels::workers_for(pieces, 10.0 * n), [&](int, int p) {
        long found = 0;  // an integer reduction, which the compiler vectorizes
        for (int i = p * kPerPiece, end = std::min(n, i + kPerPiece); i < end; ++i)
            found |= x[i] != x[i];
        if (found != 0) nan.store(true, std::memory_order_relaxed);
    });
    return !nan.load(std::memory_order_relaxed);
}

void merge_pass(const double* src, double* dst, int j, int J)
{
    int runs = 1, len = 1;
    for (int k = 0; k < j; ++k) runs *= 3;
    for (int k = j; k < J; ++k) len *= 3;
    const int groups = runs / 3;
    const double work = 20.0 * runs * len;  // about 1 ns a value
    if (len <= 9) {
        const int per_piece = kSlice / (3 * len);  // groups
        const int pieces = (groups + per_piece - 1) / per_piece;
        kernels::run_pieces(pieces, kernels::workers_for(pieces, work), [&](int, int p) {
            const int first = p * per_piece, count = std::min(per_piece, groups - first);
            const double* from = src + 3 * len * first;
            double* into = dst + 3 * len * first;
            if (len == 1)
                sort_triples(from, into, count);
            else if (len == 3)
                merge_by_rank<3>(from, into, count);  // faster here than four side by side
            else
                merge_by_rank4<9>(from, into, count);
        });
        return;
    }
    std::vector<MergeTask> tasks;
    for (int g = 0; g < groups; ++g)
        add_group_tasks(src + 3 * len * g, dst + 3 * len * g, len, tasks);
    // Pieces of two tasks, merged side by side, and of at least kSlice values.
    const int pair_per_piece = std::max(1, kSlice / (6 * len));
    const int pairs = static_cast<int>(tasks.size() + 1) / 2;
    const int pieces = (pairs + pair_per_piece - 1) / pair_per_piece;
    kernels::run_pieces(pieces, kernels::workers_for(pieces, work), [&](int, int p) {
        const int end = std::min(2 * (p + 1) * pair_per_piece, static_cast<int>(tasks.size()));
        for (int t = 2 * p * pair_per_piece; t < end; t += 2) {
            if (t + 1 < end)
                merge_pair(tasks[t], tasks[t + 1]);
            else
                merge_one(tasks[t]);
        }
    });
}

}  // namespace MULTISCALE_LEVEL

#if MULTISCALE_ENTRIES
MULTISCALE_LEVEL_DECLARE(without_nan)
MULTISCALE_LEVEL_DECLARE(merge_pass)

bool without_nan(const double* x, int n) { return MULTISCALE_AT_LEVEL(without_nan)(x, n); }

void merge_pass(const double* src, double* dst, int j, int J)
{
    MULTISCALE_AT_LEVEL(merge_pass)(src, dst, j, J);
}
#endif

}  // namespace median_pyramid
