// cpu_levels: prints the instruction-set levels (kernels/levels.h) this build has and this CPU
// runs, one name a line from the baseline up: the values of MULTISCALE_CPU worth forcing here.

#include <cstdio>

#include "kernels/levels.h"

int main()
{
    const int best = static_cast<int>(kernels::best_level());
    for (int l = 0; l <= best; ++l) std::printf("%s\n", kernels::level_name(kernels::Level(l)));
    return 0;
}
