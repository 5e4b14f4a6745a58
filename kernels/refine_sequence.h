// The sequence rule the triadic refinements share, over their two block rules (each writing the
// three fine values of one block, out1 first, from a triple (a, b, c)).
#pragma once

namespace kernels {

// A sequence refinement: f[0 .. 3n-1] from s[0 .. n-1] at the given degree; what the triadic
// pyramids of triadic_forward.h and triadic_inverse.h are built over.
using SequenceRefinement = void (*)(const double* s, double* f, int n, int degree);

using BlockRule = void (*)(double* out1, double* out2, double* out3, double a, double b, double c);

// f[0 .. 3n-1] from s[0 .. n-1]; s and f separate. degree 2: Left on (s[0], s[1], s[2]) for block
// 0, Interior on (s[k-1], s[k], s[k+1]) for blocks k = 1 .. n-2, and for block n-1 Left on the
// reversed, negated end triple, its results negated and reversed (needs n >= 3). degree 0: every
// value three times. Any other degree writes nothing.
template <BlockRule Left, BlockRule Interior>
void refine_sequence(const double* s, double* f, int n, int degree)
{
    if (degree == 2) {
        Left(&f[0], &f[1], &f[2], s[0], s[1], s[2]);
        for (int k = 1; k <= n - 2; ++k)
            Interior(&f[3 * k], &f[3 * k + 1], &f[3 * k + 2], s[k - 1], s[k], s[k + 1]);
        double* last = f + 3 * (n - 1);
        Left(&last[2], &last[1], &last[0], -s[n - 1], -s[n - 2], -s[n - 3]);
        last[0] = -last[0];
        last[1] = -last[1];
        last[2] = -last[2];
    } else if (degree == 0) {
        for (int j = 0; j < n; ++j) f[3 * j] = f[3 * j + 1] = f[3 * j + 2] = s[j];
    }
}

}  // namespace kernels
