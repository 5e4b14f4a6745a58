// Declared here: best_level, choose_level, level, level_name (levels.cpp); at_level and the level
// macros, defined here.
//
// The vector code of the hot kernels is compiled once per instruction-set level of x86-64: the
// baseline (SSE2), AVX2 and AVX-512 (F, VL, DQ, BW, CD). kernels/levels.txt lists the sources so
// compiled and each level's flags; no level enables fused multiply-adds (-ffp-contract=off
// everywhere), and every level adds the same terms in the same order, so all give the same bits.
// The object compiled without MULTISCALE_LEVEL holds the baseline code and the entries the rest
// of the tree calls; each other object is compiled with -DMULTISCALE_LEVEL=avx2 or avx512 and its
// functions live in namespace <subsystem>::avx2 or ::avx512. An entry calls its level's function
// for the level chosen once per process: the best this CPU runs, or MULTISCALE_CPU. Builds define
// MULTISCALE_DISPATCH when they compile the other levels (x86-64 with GCC or clang); without it
// (other architectures, MSVC, MULTISCALE_NATIVE) the entries call the one object there is.
#pragma once

#include <type_traits>

#ifndef MULTISCALE_LEVEL
#define MULTISCALE_LEVEL baseline
#define MULTISCALE_ENTRIES 1  // this object defines the entries
#endif

namespace kernels {

enum class Level { baseline, avx2, avx512 };

// "baseline", "avx2" or "avx512".
const char* level_name(Level level);

// The highest level this CPU and its operating system run (baseline without MULTISCALE_DISPATCH).
Level best_level();

// The level a process uses: `forced` (MULTISCALE_CPU; null when unset) names a level, and that
// level is used, lowered to `best` when the CPU cannot run it. Unset, empty or any other value:
// best.
Level choose_level(const char* forced, Level best);

// choose_level(getenv("MULTISCALE_CPU"), best_level()), decided at the first call.
Level level();

// The one of three functions of the same type that belongs to the level in use.
template <class F>
F* at_level(F* baseline, F* avx2, F* avx512)
{
    switch (level()) {
        case Level::avx512:
            return avx512;
        case Level::avx2:
            return avx2;
        default:
            return baseline;
    }
}

}  // namespace kernels

// MULTISCALE_LEVEL_DECLARE(name): declares <current namespace>::<level>::name for every level,
// each of the type of the entry `name` already declared in the current namespace.
// MULTISCALE_AT_LEVEL(name): that function of the level in use. The _AS forms name the function
// type, for overloaded names.
#ifdef MULTISCALE_DISPATCH
#define MULTISCALE_LEVEL_DECLARE_AS(type, name) \
    namespace baseline {                        \
    std::type_identity_t<type> name;            \
    }                                           \
    namespace avx2 {                            \
    std::type_identity_t<type> name;            \
    }                                           \
    namespace avx512 {                          \
    std::type_identity_t<type> name;            \
    }
#define MULTISCALE_AT_LEVEL_AS(type, name) \
    ::kernels::at_level<type>(baseline::name, avx2::name, avx512::name)
#else
#define MULTISCALE_LEVEL_DECLARE_AS(type, name) \
    namespace baseline {                        \
    std::type_identity_t<type> name;            \
    }
#define MULTISCALE_AT_LEVEL_AS(type, name) baseline::name
#endif
#define MULTISCALE_LEVEL_DECLARE(name) MULTISCALE_LEVEL_DECLARE_AS(decltype(name), name)
#define MULTISCALE_AT_LEVEL(name) MULTISCALE_AT_LEVEL_AS(decltype(name), name)
