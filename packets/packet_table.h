// Declared here: wpd (wpd.cpp), wpsynthesis (wpsynthesis.cpp).
//
// Wavelet packet tables of a signal of n = 2^J samples: n rows and D + 1 columns, column-major.
// Column d is level d in 2^d blocks of n / 2^d rows; block j of column d splits into blocks 2j and
// 2j + 1 of column d + 1, low-pass child first when j is even and high-pass child first when j is
// odd (sequency order). hpf = mirrorfilt(lpf), m taps each. Nothing is allocated or checked.
#pragma once

#include <cstddef>

namespace packets {

// The scratch of wpd and of wpsynthesis for signals of n samples: 4n and 3n values. (wpd lays
// its workers' windows side by side in the first 3n where they fit.)
constexpr std::size_t wpd_scratch(int n) { return 4 * static_cast<std::size_t>(n); }
constexpr std::size_t wpsynthesis_scratch(int n) { return 3 * static_cast<std::size_t>(n); }

// The table of depth D, 0 <= D <= J, of x (n values). table: n * (D + 1) values, separate from x;
// scratch: wpd_scratch(n) values, overwritten.
void wpd(const double* x, int n, int D, const double* hpf, const double* lpf, int m, double* table,
         double* scratch);

// The transpose of wpd: every column of the table carried back to the signal along its blocks'
// paths and added in. For an orthonormal filter and a table holding one basis (all else zero) it
// rebuilds the signal. out: n values, separate from table (n * (D + 1) values, read only);
// scratch: wpsynthesis_scratch(n) values, overwritten.
void wpsynthesis(double* out, int n, int D, const double* hpf, const double* lpf, int m,
                 const double* table, double* scratch);

}  // namespace packets
