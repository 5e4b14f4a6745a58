/*
 * Settles which instruction-set level the kernels run at: the CPU is probed for its best level,
 * and an environment variable can lower that but not raise it.
 */
#include "kernels/levels.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace kernels {

const char* level_name(Level level)
{
    switch (level) {
        case Level::avx512:
            return "avx512";
        case Level::avx2:
            return "avx2";
        default:
            return "baseline";
    }
}

Level best_level()
{
#if defined(MULTISCALE_DISPATCH) && (defined(__x86_64__) || defined(__i386__))
    // __builtin_cpu_supports also asks the operating system whether it saves the wide registers.
    __builtin_cpu_init();
    // One missing subset rules this level out, as its code may use them all.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512cd") && __builtin_cpu_supports("avx2"))
        return Level::avx512;
    if (__builtin_cpu_supports("avx2")) return Level::avx2;
#endif
    return Level::baseline;
}

Level choose_level(const char* forced, Level best)
{
    if (forced == nullptr) return best;
    // Relies on Level's ascending order: "avx512" with best avx2 gives avx2, "avx2" with best
    // avx512 stays avx2.
    for (Level l : {Level::baseline, Level::avx2, Level::avx512})
        if (std::strcmp(forced, level_name(l)) == 0) return l < best ? l : best;
    return best;
}

Level level()
{
    // Initialised once even when threads race here; later changes to the variable go unnoticed.
    static const Level chosen = choose_level(std::getenv("MULTISCALE_CPU"), best_level());
    return chosen;
}

}  // namespace kernels
