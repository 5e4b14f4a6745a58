// How the cosine packet drivers transform their blocks and share them out: pieces of whole
// blocks of one level, longest blocks first, the DCT-IV tables of each level made once, and the
// work arrays of the workers past the first.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "kernels/dct4.h"
#include "kernels/huge_pages.h"

namespace cosine_packets {

// A run of consecutive blocks of one level.
struct Piece {
    int level;
    int first_block;
    int blocks;
};

// The blocks of levels first .. last (n / 2^d samples each, levels of empty blocks left out), in
// runs of at least min_samples samples where the level has them, level `first` first.
inline std::vector<Piece> level_pieces(int n, int first, int last, int min_samples)
{
    std::vector<Piece> pieces;
    for (int d = first; d <= last; ++d) {
        const int L = n >> d;
        if (L == 0) break;
        const int nb = 1 << d;
        const int per_piece = L >= min_samples ? 1 : min_samples / L;
        for (int b = 0; b < nb; b += per_piece)
            pieces.push_back({d, b, per_piece < nb - b ? per_piece : nb - b});
    }
    return pieces;
}

// From this length a threaded call transforms level 0's one block after the other levels, with
// its tables made beforehand and on every worker at once: as a piece it would run on one worker
// while the others ran out of work. Shorter, the DCT-IV gains little from threads, and the block
// runs as a piece beside the other levels.
constexpr int kLevelZeroApart = 1 << 17;

// The pieces of a threaded call of levels 0 .. D: from kLevelZeroApart one piece per level that
// only makes its DCT-IV tables (blocks = 0), level 0's first as the longest, then the blocks of
// levels 1 .. D; below it level 0's block first, for the caller to start at once, then the table
// pieces of levels 1 .. D and their blocks. The workers make the tables side by side.
inline std::vector<Piece> threaded_pieces(int n, int D, int min_samples)
{
    std::vector<Piece> pieces;
    if (n >= kLevelZeroApart)
        pieces.push_back({0, 0, 0});
    else
        pieces.push_back({0, 0, 1});
    for (int d = 1; d <= D && (n >> d) > 0; ++d) pieces.push_back({d, 0, 0});
    const std::vector<Piece> blocks = level_pieces(n, 1, D, min_samples);
    pieces.insert(pieces.end(), blocks.begin(), blocks.end());
    return pieces;
}

// How many pieces level_pieces makes, without making them.
inline int piece_count(int n, int first, int last, int min_samples)
{
    int count = 0;
    for (int d = first; d <= last; ++d) {
        const int L = n >> d;
        if (L == 0) break;
        const int per_piece = L >= min_samples ? 1 : min_samples / L;
        count += ((1 << d) + per_piece - 1) / per_piece;
    }
    return count;
}

// A table entry costs about 10 ns on one core, the time of some 200 multiply-adds (the unit of
// kernels::workers_for).
constexpr double kWorkPerEntry = 200;
// Blocks shorter than this go in runs of this many samples, so that taking a piece costs little.
constexpr int kPieceSamples = 1 << 12;

// The DCT-IV of one block of L: with its level's twiddle tables made beforehand where the level
// has several blocks (work 4L doubles), else making them itself (work 8L). The same bits either
// way.
inline void block_transform(const double* src, double* dst, int L, const double* tables,
                            double* work)
{
    if (tables != nullptr)
        kernels::cosine_type4(src, dst, work, tables, L);
    else
        kernels::cosine_type4(src, dst, work, L);
}

// The work doubles block_transform needs for a block of level d.
inline std::size_t block_work(int n, int d)
{
    return (d == 0 ? 8 : 4) * static_cast<std::size_t>(n >> d);
}

// Doubles from the system, not zero-filled, for the areas a threaded call allocates. From 32 MiB
// the C library maps an area afresh on every call (smaller ones it reuses between calls), so
// their first touch faults on every call: those are aligned to and advised as huge pages, which
// fault once per 2 MiB instead of once per 4 KiB.
struct FreeDoubles {
    void operator()(double* p) const { std::free(p); }
};
using Doubles = std::unique_ptr<double[], FreeDoubles>;

inline Doubles fresh_doubles(std::size_t count)
{
    constexpr std::size_t kMappedAfresh = std::size_t{1} << 25;
    const std::size_t bytes = (count > 0 ? count : 1) * sizeof(double);
    void* p = bytes >= kMappedAfresh ? kernels::allocate_on_huge_pages(bytes) : std::malloc(bytes);
    if (p == nullptr) throw std::bad_alloc();
    return Doubles(static_cast<double*>(p));
}

// The DCT-IV tables of levels 1 .. D for a threaded call, and of level 0 from kLevelZeroApart,
// each made by the first worker that needs it while the others wait; a shorter level 0 makes its
// own (nullptr).
class LevelTables {
public:
    LevelTables(int n, int D)
        : n_(n), offsets_(D + 2, 0), made_(std::make_unique<std::once_flag[]>(D + 1))
    {
        for (int d = 0; d <= D; ++d)
            offsets_[d + 1] = offsets_[d] + ((n >> d) == 0 || (d == 0 && n < kLevelZeroApart)
                                                 ? 0
                                                 : kernels::cosine_type4_table_size(n >> d));
        values_ = fresh_doubles(offsets_[D + 1]);
    }

    const double* of(int d)
    {
        if (d == 0 && n_ < kLevelZeroApart) return nullptr;
        double* tables = values_.get() + offsets_[d];
        std::call_once(made_[d], [&] { kernels::cosine_type4_tables(n_ >> d, tables); });
        return tables;
    }

private:
    int n_;
    std::vector<std::size_t> offsets_;
    std::unique_ptr<std::once_flag[]> made_;
    Doubles values_;
};

// The work arrays of block_transform, per worker: worker 0 has the caller's 8n; the others get
// theirs when they first need one, so a worker that takes short blocks only never holds a long
// array. Each worker touches only its own entry.
class WorkArrays {
public:
    WorkArrays(int workers, double* callers) : callers_(callers), arrays_(workers), sizes_(workers)
    {
    }

    double* of(int worker, std::size_t size)
    {
        if (worker == 0) return callers_;
        if (sizes_[worker] < size) {
            arrays_[worker] = fresh_doubles(size);
            sizes_[worker] = size;
        }
        return arrays_[worker].get();
    }

private:
    double* callers_;
    std::vector<Doubles> arrays_;
    std::vector<std::size_t> sizes_;
};

}  // namespace cosine_packets
