// The Hartley transform and the DCT-II/III and DST-II/III of kernels/hartley.h over several
// threads: each pass of a long transform is cut into parts that read and write separate values,
// and the parts run the serial code (kernels/hartley_pieces.h, kernels/split_radix.h) on the
// workers of kernels/parallel.h.

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "kernels/hartley_pieces.h"
#include "kernels/levels.h"
#include "kernels/parallel.h"
#include "kernels/split_radix.h"

// The code of this object's level (kernels/levels.h).
namespace kernels::MULTISCALE_LEVEL::hartley_parts {

namespace {

// Shorter transforms stay serial: on one core their values stay in its own cache, which beats
// sharing them out (on five of fifteen loaded cores: 2.9 against 1.7 ns per value at 2^16, 2.2
// against 1.9 at 2^17, 1.5 against 1.9 at 2^18).
constexpr int kShortestShared = 1 << 18;
// A transform of n values uses at most n / kValuesPerWorker workers, so that waking them costs
// little beside their share.
constexpr int kValuesPerWorker = 1 << 13;

// A hint to the core that it is spinning on a load.
inline void spin_pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// One part of a pass. The passes over index ranges take begin .. end - 1; a butterfly part takes
// the offsets begin .. end - 1 of the butterfly of the block of length B = n / ind at x[i0],
// whose earlier stages are done, and a block part that block through all its stages.
struct Part {
    enum Kind { split, merge, rotate, reverse, butterfly, block } kind;
    int begin, end;
    long i0 = 0;
    int B = 0, ind = 0;
};

// The parts of one transform, pass after pass: a part may start once every part of the passes
// before it is done.
class Passes {
public:
    // 0 .. count - 1 in parts of about equal length, every boundary but count a multiple
    // of 8; enough parts for every worker to take several.
    void add_ranges(Part::Kind kind, int count, int workers)
    {
        const int parts = std::max(1, std::min(4 * workers, count / 512));
        for (int r = 0; r < parts; ++r) {
            const auto edge = [&](int e) {
                return e == parts
                           ? count
                           : static_cast<int>(static_cast<long long>(count) * e / parts) / 8 * 8;
            };
            if (edge(r) < edge(r + 1)) parts_.push_back({kind, edge(r), edge(r + 1)});
        }
        end_pass();
    }

    // The split-radix stages of x[0 .. n-1] in rounds. A block longer than `whole` has its
    // butterfly cut into parts of offsets, and its half and quarters join the next round; a
    // shorter one goes through all its stages as one part, in the cache of the core that takes
    // it. A block's butterfly ends with its round, before its children start.
    void add_split_radix(int n, int workers)
    {
        struct Block {
            long i0;
            int B, ind;
        };
        const int whole = std::clamp(n / (4 * workers), 1 << 11, 1 << 15);
        std::vector<Block> blocks{{0, n, 1}}, next;
        while (!blocks.empty()) {
            next.clear();
            for (const Block& b : blocks) {
                if (b.B <= whole) {
                    parts_.push_back({Part::block, 0, 0, b.i0, b.B, b.ind});
                    continue;
                }
                // Ranges of offsets 0 .. E - 1 of about half a worker's share, multiples of 4.
                const int E = b.B / 8;
                const int step = std::max(512, (E / (2 * workers) + 3) / 4 * 4);
                for (int from = 0; from < E; from += step)
                    parts_.push_back(
                        {Part::butterfly, from, std::min(E, from + step), b.i0, b.B, b.ind});
                next.push_back({b.i0, b.B / 2, 2 * b.ind});
                next.push_back({b.i0 + b.B / 2, b.B / 4, 4 * b.ind});
                next.push_back({b.i0 + 3 * (b.B / 4), b.B / 4, 4 * b.ind});
            }
            end_pass();
            blocks.swap(next);
        }
    }

    // Runs run(part) for every part on `workers` workers. Parts are taken in order from one
    // counter, so the parts of the passes before the one a worker takes are all taken already,
    // and it waits only for them to finish; a worker left to run alone runs them all in order.
    template <class Run>
    void run(int workers, const Run& run) const
    {
        const int total = static_cast<int>(parts_.size());
        const int passes = static_cast<int>(ends_.size());
        std::atomic<int> next{0};
        const auto done = std::make_unique<std::atomic<int>[]>(passes);
        for (int p = 0; p < passes; ++p) done[p].store(0, std::memory_order_relaxed);
        run_workers(workers, [&](int) {
            int pass = 0;
            for (int i = next.fetch_add(1, std::memory_order_relaxed); i < total;
                 i = next.fetch_add(1, std::memory_order_relaxed)) {
                while (i >= ends_[pass].end) ++pass;
                if (pass > 0) {
                    const int before = ends_[pass - 1].end - (pass > 1 ? ends_[pass - 2].end : 0);
                    // A short spin, then the core is given up: the parts awaited may belong
                    // to a worker that another thread has displaced.
                    for (int spins = 0; done[pass - 1].load(std::memory_order_acquire) < before;
                         ++spins)
                        if (spins < 256)
                            spin_pause();
                        else
                            std::this_thread::yield();
                }
                run(parts_[i]);
                done[pass].fetch_add(1, std::memory_order_release);
            }
        });
    }

private:
    void end_pass()
    {
        if (ends_.empty() || ends_.back().end < static_cast<int>(parts_.size()))
            ends_.push_back({static_cast<int>(parts_.size())});
    }

    std::vector<Part> parts_;
    // One past the last part of each pass, in a type of this file's own: the vector's code is then
    // this object's alone, not a copy of std::vector<int> the linker may keep for other objects
    // (tests/level_symbols.sh).
    struct PassEnd {
        int end;
    };
    std::vector<PassEnd> ends_;
};

// The transform of hartley for `workers` > 1: the stages of x, then its bit reversal; dct and
// dst put a pass of `before` in front and one of `after` behind, from x to t and back.
void run_shared(double* x, double* t, int m, const double* q, bool sine, Part::Kind before,
                Part::Kind after, int workers)
{
    const int n = 1 << m;
    double* const y = t ? t : x;  // the values the Hartley transform runs on
    const double scale = inverse_root(n);
    Passes passes;
    if (t) passes.add_ranges(before, n / 2, workers);
    passes.add_split_radix(n, workers);
    passes.add_ranges(Part::reverse, n / 64, workers);
    if (t) passes.add_ranges(after, n / 2, workers);
    passes.run(workers, [&](const Part& p) {
        switch (p.kind) {
            case Part::split:
                split_even_odd_part(x, t, n, sine, p.begin, p.end);
                break;
            case Part::merge:
                merge_even_odd_part(t, x, n, sine, p.begin, p.end);
                break;
            case Part::rotate:
                // Into t before the stages, back into x after them.
                if (before == Part::rotate)
                    rotate_pairs_part(x, t, n, q, sine, false, p.begin, p.end);
                else
                    rotate_pairs_part(t, x, n, q, false, sine, p.begin, p.end);
                break;
            case Part::reverse:
                reverse_bits_tiles(y, n, scale, p.begin, p.end);
                break;
            case Part::butterfly:
                butterfly_offsets(y, p.i0, p.B, p.ind, q, p.begin, p.end);
                break;
            case Part::block:
                block_stages(y, p.i0, p.B, p.ind, q);
                break;
        }
    });
}

}  // namespace

int workers_for_length(int m)
{
    if (m < 0 || m > 30 || (1 << m) < kShortestShared) return 1;
    const double n = static_cast<double>(1 << m);
    // About ten multiply-adds' time per value and stage on one core.
    return workers_for((1 << m) / kValuesPerWorker, 10.0 * n * m);
}

void prepare_tables_shared(double* q, int m, int workers)
{
    const int n = 1 << m;
    if (tables_hold(q, n)) return;
    // Runs of about 4096 entries: those made from their own angles, then the copies made from
    // them.
    constexpr int kEntriesPerPiece = 4096;
    const auto build = [&](int begin, int end) {
        run_pieces((end - begin + kEntriesPerPiece - 1) / kEntriesPerPiece, workers,
                   [&](int, int p) {
                       build_table_entries(q, n, begin + p * kEntriesPerPiece,
                                           std::min(end, begin + (p + 1) * kEntriesPerPiece));
                   });
    };
    build(0, first_copied(n));
    build(first_copied(n), table_entries(n));
    q[0] = n;
}

void hartley_shared(double* x, int m, const double* q, int workers)
{
    run_shared(x, nullptr, m, q, false, Part::split, Part::split, workers);
}

void cosine_ii_shared(double* x, double* t, int m, const double* q, bool sine, int workers)
{
    run_shared(x, t, m, q, sine, Part::split, Part::rotate, workers);
}

void cosine_iii_shared(double* x, double* t, int m, const double* q, bool sine, int workers)
{
    run_shared(x, t, m, q, sine, Part::rotate, Part::merge, workers);
}

}  // namespace kernels::MULTISCALE_LEVEL::hartley_parts
