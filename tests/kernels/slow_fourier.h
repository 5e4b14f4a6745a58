// Slow twins of the Fourier kernels, written straight from their definitions: the butterflies
// twiddle by twiddle with the recurrence inline, 1-based addressing as the kernels have it.
// The fast kernels must match them bit for bit.
#pragma once

namespace slow {

void four1(double* data, unsigned points, int direction);
void realft(double* data, unsigned length, int direction);
void cosine_type4(const double* src, double* dst, double* work, int n);

}  // namespace slow
