// The DCT-II/III and DST-II/III of kernels/dct4.h in their plain form, written from the split
// of each level into a DCT-II and a DCT-IV of half the length, by recursion on vectors, with the
// DCT-IV of the slow twin in tests/kernels/slow_fourier.h. The fast kernels must match them bit
// for bit.
#pragma once

#include <vector>

namespace slow {

std::vector<double> cosine_type2(const std::vector<double>& x, bool sine);
std::vector<double> cosine_type3(const std::vector<double>& x, bool sine);

}  // namespace slow
