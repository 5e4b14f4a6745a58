// Declared here: dpwt (dpwt.cpp), idpwt (idpwt.cpp).
//
// Periodized orthogonal wavelet transforms of signals of n = 2^J samples, ncols signals stored
// one after the other. Coefficient layout per signal: coarse block of level L at 0 .. 2^L - 1,
// details of level j at 2^j .. 2^(j+1) - 1 for j = L .. J-1.
#pragma once

#include <cstddef>

namespace orthogonal {

// The scratch dpwt and idpwt take for signals of n samples: n values.
constexpr std::size_t dpwt_scratch(int n) { return static_cast<std::size_t>(n); }

// Analysis down to level L (no stage when L >= J; levels below 0 change nothing).
// x, wc: ncols * n values, separate; scratch: dpwt_scratch(n) values. g = mirrorfilt(h), m taps
// each.
void dpwt(const double* x, int n, int ncols, int L, int J, const double* g, const double* h, int m,
          double* wc, double* scratch);

// Synthesis from level L, 0 <= L <= J, back to level J: each stage adds uplo of the coarse
// values and uphi of the details. wc, x: ncols * n values, separate; scratch: dpwt_scratch(n)
// values, of which every other stage writes n/2.
void idpwt(const double* wc, int n, int ncols, int L, int J, const double* g, const double* h,
           int m, double* x, double* scratch);

}  // namespace orthogonal
