// The classic test signals of wavelet denoising (Doppler, blocks, bumps, heavisine), sampled at
// t = i/n, i = 0 .. n-1, unscaled, with the same arithmetic, in the same order, as the Octave
// function classic_signal, so every host gets the same bits.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace shrinkage {

inline constexpr std::array<std::string_view, 4> classic_signal_names = {"doppler", "blocks",
                                                                         "bumps", "heavisine"};

// The signal called name at n >= 1 samples; throws host::plan::Rejected with the Octave
// function's message and identifier for an unknown name or a length below 1.
std::vector<double> classic_signal(std::string_view name, double n);

}  // namespace shrinkage
