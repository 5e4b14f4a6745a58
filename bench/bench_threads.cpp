// Every driver that splits its work over threads, timed at each thread count from 1 to the count
// the environment gives (MULTISCALE_THREADS, default the cores this process may use): the
// benchmark's argument is the thread count, set with kernels::set_thread_count. All with 4 taps
// (the symmetric ones with the 9/7 pair). Counters: ns per sample and GB_per_s, the bytes a call
// must move at the least (what it reads once and what it writes) over its time; the row `copy`
// moves 75 MB of doubles with the same workers, the copy bandwidth at each count.
// bench/thread_scaling.py runs this and prints the table of times, speed-ups and slow counts.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "average_pyramid/pyramid.h"
#include "bench/support.h"
#include "biorthogonal/planar.h"
#include "biorthogonal/symmetric.h"
#include "cosine_packets/local_cosine.h"
#include "kernels/filters.h"
#include "kernels/hartley.h"
#include "kernels/parallel.h"
#include "median_pyramid/pyramid.h"
#include "orthogonal/planar.h"
#include "orthogonal/pyramid.h"
#include "packets/packet_table.h"
#include "packets/planar_table.h"
#include "stationary/planar.h"
#include "stationary/translation_invariant.h"

namespace {

using Values = std::vector<double>;

struct Taps {
    Values h = bench_support::orthonormal_filter(4);
    Values g = Values(h.size());
    Taps() { kernels::mirrorfilt(h.data(), g.data(), 4); }
};

// The 9/7 pair: analysis h, synthesis f, and their mirrors.
struct SymmetricTaps {
    Values h = {0.03782845550726404,  -0.023849465019556843, -0.11062440441843718,
                0.37740285561283066,  0.8526986790088938,    0.37740285561283066,
                -0.11062440441843718, -0.023849465019556843, 0.03782845550726404};
    Values f = {-0.06453888262924322, -0.040689417609763405, 0.41809227322294773,
                0.7884856164052128,   0.41809227322294773,   -0.040689417609763405,
                -0.06453888262924322};
    Values g = Values(f.size()), v = Values(h.size());
    int m_h = 9, m_d = 7;
    SymmetricTaps()
    {
        biorthogonal::mirrorsymmfilt(f.data(), g.data(), m_d);
        biorthogonal::mirrorsymmfilt(h.data(), v.data(), m_h);
    }
};

// Times call() at the thread count range(0); `samples` for ns_per_sample, `moved` doubles read
// and written at the least.
void time_call(benchmark::State& state, double samples, double moved,
               const std::function<void()>& call)
{
    kernels::set_thread_count(static_cast<int>(state.range(0)));
    call();  // a first call outside the timing: pages touched, pool started
    for (auto _ : state) {
        call();
        benchmark::ClobberMemory();
    }
    bench_support::per_sample(state, samples);
    state.counters["GB_per_s"] = benchmark::Counter(
        8e-9 * moved * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The copy bandwidth: 2^20 x 9 doubles (the size of the tables below) copied in pieces of 64 KB
// shared out as the drivers share theirs.
void copy(benchmark::State& state)
{
    const std::size_t count = (std::size_t{1} << 20) * 9, piece = 8192;
    const Values x = bench_support::uniform_signal(count);
    Values y(count);
    const int pieces = static_cast<int>(count / piece);
    time_call(state, static_cast<double>(count), 2.0 * static_cast<double>(count), [&] {
        kernels::run_pieces(pieces, static_cast<int>(state.range(0)), [&](int, int p) {
            std::copy_n(x.data() + p * piece, piece, y.data() + p * piece);
        });
    });
}

// Analysis and synthesis of a 2^16 x 64 matrix, every column to level 0.
void ortho_matrix(benchmark::State& state, bool forward)
{
    const int n = 1 << 16, ncols = 64;
    const Taps f;
    const Values x = bench_support::uniform_signal(static_cast<std::size_t>(n) * ncols);
    Values y(x.size()), scratch(n);
    const double size = static_cast<double>(x.size());
    time_call(state, size, 2 * size, [&] {
        if (forward)
            orthogonal::dpwt(x.data(), n, ncols, 0, 16, f.g.data(), f.h.data(), 4, y.data(),
                             scratch.data());
        else
            orthogonal::idpwt(x.data(), n, ncols, 0, 16, f.g.data(), f.h.data(), 4, y.data(),
                              scratch.data());
    });
}

// The same matrix through the symmetric 9/7 transforms.
void symmetric_matrix(benchmark::State& state, bool forward)
{
    const int n = 1 << 16, ncols = 64;
    const SymmetricTaps s;
    const Values x = bench_support::uniform_signal(static_cast<std::size_t>(n) * ncols);
    Values y(x.size()), scratch(n);
    const double size = static_cast<double>(x.size());
    time_call(state, size, 2 * size, [&] {
        if (forward)
            biorthogonal::dpwt(x.data(), n, ncols, 0, 16, s.g.data(), s.h.data(), s.m_h, s.m_d,
                               y.data(), scratch.data());
        else
            biorthogonal::idpwt(x.data(), n, ncols, 0, 16, s.v.data(), s.f.data(), s.m_h, s.m_d,
                                y.data(), scratch.data());
    });
}

// Analysis and synthesis of a 4096 x 4096 image, to level 0.
void planar_image(benchmark::State& state, bool forward)
{
    const int n = 4096;
    const Taps f;
    const Values x = bench_support::uniform_signal(static_cast<std::size_t>(n) * n);
    Values y(x.size()),
        scratch(std::max(orthogonal::dpwt2_scratch(n, n, 4), orthogonal::idpwt2_scratch(n, n, 4)));
    const double size = static_cast<double>(x.size());
    time_call(state, size, 2 * size, [&] {
        if (forward)
            orthogonal::dpwt2(x.data(), n, n, 0, 12, f.g.data(), f.h.data(), 4, y.data(),
                              scratch.data());
        else
            orthogonal::idpwt2(x.data(), n, n, 0, 12, f.g.data(), f.h.data(), 4, y.data(),
                               scratch.data());
    });
}

// The symmetric 9/7 transforms of a 2048 x 2048 image, to level 0.
void planar_symmetric(benchmark::State& state, bool forward)
{
    const int n = 2048;
    const SymmetricTaps s;
    const Values x = bench_support::uniform_signal(static_cast<std::size_t>(n) * n);
    Values y(x.size()), scratch(biorthogonal::dpwt2_scratch(n, n, s.m_h, s.m_d));
    const double size = static_cast<double>(x.size());
    time_call(state, size, 2 * size, [&] {
        if (forward)
            biorthogonal::dpwt2(x.data(), n, n, 0, 11, s.g.data(), s.h.data(), s.m_h, s.m_d,
                                y.data(), scratch.data());
        else
            biorthogonal::idpwt2(x.data(), n, n, 0, 11, s.v.data(), s.f.data(), s.m_h, s.m_d,
                                 y.data(), scratch.data());
    });
}

// The packet table of n samples to depth D, and its synthesis from the whole table.
void packet_table(benchmark::State& state, int n, int D, bool forward)
{
    const Taps f;
    const Values x = bench_support::uniform_signal(n);
    Values table(static_cast<std::size_t>(n) * (D + 1)), scratch(3 * n), out(n);
    packets::wpd(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
    const double entries = static_cast<double>(n) * (D + 1);
    time_call(state, static_cast<double>(n) * D, entries + n, [&] {
        if (forward)
            packets::wpd(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
        else
            packets::wpsynthesis(out.data(), n, D, f.g.data(), f.h.data(), 4, table.data(),
                                 scratch.data());
    });
}

// The translation-invariant table of n samples, D stages, and its synthesis.
void stationary_table(benchmark::State& state, int n, int D, bool forward)
{
    const Taps f;
    const Values x = bench_support::uniform_signal(n);
    Values table(static_cast<std::size_t>(n) * (D + 1)), scratch(6 * n), out(n);
    stationary::tiwt(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
    const double entries = static_cast<double>(n) * (D + 1);
    time_call(state, static_cast<double>(n) * D, entries + n, [&] {
        if (forward)
            stationary::tiwt(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(),
                             scratch.data());
        else
            stationary::tiwtsynthesis(out.data(), n, D, f.g.data(), f.h.data(), 4, table.data(),
                                      scratch.data());
    });
}

// The cosine packet table of 2^20 samples to depth 4, and its synthesis.
void cosine_table(benchmark::State& state, bool forward)
{
    const int n = 1 << 20, D = 4;
    const Values x = bench_support::uniform_signal(n);
    Values table(static_cast<std::size_t>(n) * (D + 1)), out(n);
    Values scratch(cosine_packets::cospacket_work(n) + cosine_packets::cpsynthesis_levels(n) +
                   2 * cosine_packets::bell_half(n, D));
    double* work = scratch.data();
    double* level = work + cosine_packets::cospacket_work(n);
    double* acc = level + n;
    double* bm = acc + n;
    double* bp = bm + cosine_packets::bell_half(n, D);
    cosine_packets::cospacket_decompose(x.data(), table.data(), work, bm, bp, D, n);
    const double entries = static_cast<double>(n) * (D + 1);
    time_call(state, entries, entries + n, [&] {
        if (forward)
            cosine_packets::cospacket_decompose(x.data(), table.data(), work, bm, bp, D, n);
        else
            cosine_packets::cpsynthesis(table.data(), n, D, out.data(), bm, bp, level, acc, work);
    });
}

// The planar packet table of a 1024 x 1024 image to depth 3, and its synthesis.
void planar_packet_table(benchmark::State& state, bool forward)
{
    const int n = 1024, D = 3;
    const Taps f;
    const std::size_t area = static_cast<std::size_t>(n) * n;
    const Values x = bench_support::uniform_signal(area);
    Values table(area * (D + 1)), out(area), scratch(packets::wpsynthesis2_scratch(n));
    packets::wpd2(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
    const double entries = static_cast<double>(table.size());
    time_call(state, static_cast<double>(area) * D, entries + static_cast<double>(area), [&] {
        if (forward)
            packets::wpd2(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
        else
            packets::wpsynthesis2(out.data(), n, D, f.g.data(), f.h.data(), 4, table.data(),
                                  scratch.data());
    });
}

// The planar translation-invariant table of a 1024 x 1024 image, 3 stages, and its synthesis.
void planar_stationary_table(benchmark::State& state, bool forward)
{
    const int n = 1024, D = 3;
    const Taps f;
    const std::size_t area = static_cast<std::size_t>(n) * n;
    const Values x = bench_support::uniform_signal(area);
    Values table(area * (3 * D + 1)), out(area), scratch(stationary::tiwt2_scratch(n));
    stationary::tiwt2(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(), scratch.data());
    const double entries = static_cast<double>(table.size());
    time_call(state, static_cast<double>(area) * D, entries + static_cast<double>(area), [&] {
        if (forward)
            stationary::tiwt2(x.data(), n, D, f.g.data(), f.h.data(), 4, table.data(),
                              scratch.data());
        else
            stationary::tiwt2synthesis(out.data(), n, D, f.g.data(), f.h.data(), 4, table.data(),
                                       scratch.data());
    });
}

// The triadic pyramids of 3^13 samples to level 1, refinement of degree 2, and their inverses.
template <auto forward, auto inverse, auto forward_work, auto inverse_work>
void triadic(benchmark::State& state, bool forwards)
{
    const int J = 13;
    int n = 1;
    for (int j = 0; j < J; ++j) n *= 3;
    const Values x = bench_support::uniform_signal(n);
    Values wc(2 * static_cast<std::size_t>(n)), out(n);
    Values work(std::max(forward_work(n), inverse_work(n)));
    forward(x.data(), 1, 2, wc.data(), n, J, work.data());
    time_call(state, n, 3.0 * n, [&] {
        if (forwards)
            forward(x.data(), 1, 2, wc.data(), n, J, work.data());
        else
            inverse(wc.data(), 1, 2, out.data(), n, J, work.data());
    });
}

// The DCT-II of 2^20 values, in place, its tables made beforehand.
void dct(benchmark::State& state)
{
    const int m = 20, n = 1 << m;
    Values x = bench_support::uniform_signal(n), t(n), q(2 * static_cast<std::size_t>(n));
    kernels::prepare_tables(q.data(), m);
    time_call(state, n, 2.0 * n, [&] { kernels::dct(x.data(), t.data(), m, q.data()); });
}

struct Row {
    const char* name;
    std::function<void(benchmark::State&)> run;
};

const Row kRows[] = {
    {"copy", copy},
    {"ortho_analysis_matrix", [](benchmark::State& s) { ortho_matrix(s, true); }},
    {"ortho_synthesis_matrix", [](benchmark::State& s) { ortho_matrix(s, false); }},
    {"symmetric_analysis_matrix", [](benchmark::State& s) { symmetric_matrix(s, true); }},
    {"symmetric_synthesis_matrix", [](benchmark::State& s) { symmetric_matrix(s, false); }},
    {"planar_analysis", [](benchmark::State& s) { planar_image(s, true); }},
    {"planar_synthesis", [](benchmark::State& s) { planar_image(s, false); }},
    {"planar_symmetric_analysis", [](benchmark::State& s) { planar_symmetric(s, true); }},
    {"planar_symmetric_synthesis", [](benchmark::State& s) { planar_symmetric(s, false); }},
    {"packet_table", [](benchmark::State& s) { packet_table(s, 1 << 20, 8, true); }},
    {"packet_synthesis", [](benchmark::State& s) { packet_table(s, 1 << 20, 8, false); }},
    {"packet_table_full", [](benchmark::State& s) { packet_table(s, 1 << 18, 18, true); }},
    {"packet_synthesis_full", [](benchmark::State& s) { packet_table(s, 1 << 18, 18, false); }},
    {"stationary_table", [](benchmark::State& s) { stationary_table(s, 1 << 20, 8, true); }},
    {"stationary_synthesis", [](benchmark::State& s) { stationary_table(s, 1 << 20, 8, false); }},
    {"cosine_packet_table", [](benchmark::State& s) { cosine_table(s, true); }},
    {"cosine_packet_synthesis", [](benchmark::State& s) { cosine_table(s, false); }},
    {"planar_packet_table", [](benchmark::State& s) { planar_packet_table(s, true); }},
    {"planar_packet_synthesis", [](benchmark::State& s) { planar_packet_table(s, false); }},
    {"planar_stationary_table", [](benchmark::State& s) { planar_stationary_table(s, true); }},
    {"planar_stationary_synthesis", [](benchmark::State& s) { planar_stationary_table(s, false); }},
    {"median_pyramid",
     [](benchmark::State& s) {
         triadic<median_pyramid::fwtmed, median_pyramid::iwtmed, median_pyramid::fwtmed_work,
                 median_pyramid::iwtmed_work>(s, true);
     }},
    {"median_pyramid_inverse",
     [](benchmark::State& s) {
         triadic<median_pyramid::fwtmed, median_pyramid::iwtmed, median_pyramid::fwtmed_work,
                 median_pyramid::iwtmed_work>(s, false);
     }},
    {"average_pyramid",
     [](benchmark::State& s) {
         triadic<average_pyramid::fwtave, average_pyramid::iwtave, average_pyramid::fwtave_work,
                 average_pyramid::iwtave_work>(s, true);
     }},
    {"average_pyramid_inverse",
     [](benchmark::State& s) {
         triadic<average_pyramid::fwtave, average_pyramid::iwtave, average_pyramid::fwtave_work,
                 average_pyramid::iwtave_work>(s, false);
     }},
    {"dct", dct},
};

}  // namespace

int main(int argc, char** argv)
{
    const int most = kernels::thread_count();
    for (const Row& row : kRows)
        benchmark::RegisterBenchmark(row.name, row.run)
            ->DenseRange(1, most)
            ->ArgName("threads")
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
