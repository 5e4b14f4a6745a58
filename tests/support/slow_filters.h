// Slow twins of the periodized filter stages, written straight from their formulas with modulo
// indexing: the same terms, added in the same order, so the fast kernels must match them bit for
// bit.
#pragma once

#include <vector>

namespace slow {

std::vector<double> downlo(const std::vector<double>& x, const std::vector<double>& h);
std::vector<double> downhi(const std::vector<double>& x, const std::vector<double>& g);
std::vector<double> uplo(const std::vector<double>& x, const std::vector<double>& h);
std::vector<double> uphi(const std::vector<double>& x, const std::vector<double>& g);
std::vector<double> mirrorfilt(const std::vector<double>& h);

// i mod n in 0 .. n-1, for any sign of i.
inline int mod(long i, int n) { return static_cast<int>(((i % n) + n) % n); }

}  // namespace slow
