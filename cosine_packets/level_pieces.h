// How the cosine packet drivers share out their blocks: pieces of whole blocks of one level,
// longest blocks first, and the DCT-IV work arrays of the workers past the first.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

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

// A table entry costs about 16 ns on one core, the time of some 320 multiply-adds (the unit of
// kernels::workers_for).
constexpr double kWorkPerEntry = 320;
// Blocks shorter than this go in runs of this many samples, so that taking a piece costs little.
constexpr int kPieceSamples = 1 << 12;

// The 8 L doubles the DCT-IV of a block of L needs, per worker: worker 0 has the caller's 8n;
// the others get theirs when they first need one, so a worker that takes short blocks only never
// holds a long array. Each worker touches only its own entry.
class WorkArrays {
public:
    WorkArrays(int workers, double* callers) : callers_(callers), arrays_(workers), sizes_(workers)
    {
    }

    double* of(int worker, int block_length)
    {
        if (worker == 0) return callers_;
        const std::size_t size = 8 * static_cast<std::size_t>(block_length);
        if (sizes_[worker] < size) {
            arrays_[worker] = std::make_unique_for_overwrite<double[]>(size);
            sizes_[worker] = size;
        }
        return arrays_[worker].get();
    }

private:
    double* callers_;
    std::vector<std::unique_ptr<double[]>> arrays_;
    std::vector<std::size_t> sizes_;
};

}  // namespace cosine_packets
