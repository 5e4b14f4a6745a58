// Orthonormal real transforms of length N = 2^m, in place: the discrete Hartley transform and,
// through it, the DCT-II/III and DST-II/III. Indices run 0 .. N-1; c_0 = sqrt(1/N), c_k = sqrt(2/N)
// (k >= 1); d_k = sqrt(2/N) (k < N-1), d_(N-1) = sqrt(1/N).
//
// Table area q: 2N doubles (1 for N = 1), distinct from the data and from t. q[0] holds the N
// its tables were built for; they are built only when q[0], truncated, differs from N (a fresh
// area must hold some other first entry, e.g. 0.0), then reused while q[0] = N. The Hartley
// twiddles of every block length fill q[1 .. N - 1] (at most), the cosine butterfly factors
// q[N .. 2N - 1].
// The split-radix stages run unscaled and the bit reversal after them multiplies every value by
// 1/sqrt N once (correctly rounded), so the sums inside reach up to N max |x[j]|: inputs past
// about 2^1023 / N overflow there.
// Work array t: N doubles, distinct from the data and from q.
// Nothing is allocated or checked; nothing is kept outside q.
#pragma once

namespace kernels {

// Builds the tables of length N = 2^m into q, as the kernels do on first use, unless q[0] says
// they are there. An area so prepared is only read by the kernels below for the same N, so one
// may serve several calls at once.
void prepare_tables(double* q, int m);

// x[k] = (1/sqrt N) sum_j x[j] (cos(2 pi jk/N) + sin(2 pi jk/N)). Its own inverse.
// Writes q only for N >= 8.
void hartley(double* x, int m, double* q);

// DCT-II: x[k] = c_k sum_j x[j] cos(pi (2j + 1) k / 2N).
void dct(double* x, double* t, int m, double* q);

// DCT-III, the inverse of dct: x[j] = sum_k c_k x[k] cos(pi (2j + 1) k / 2N).
void idct(double* x, double* t, int m, double* q);

// DST-II: x[k] = d_k sum_j x[j] sin(pi (2j + 1) (k + 1) / 2N).
void dst(double* x, double* t, int m, double* q);

// DST-III, the inverse of dst: x[j] = sum_k d_k x[k] sin(pi (2j + 1) (k + 1) / 2N).
void idst(double* x, double* t, int m, double* q);

}  // namespace kernels
