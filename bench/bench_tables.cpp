// The translation-invariant and wavelet packet tables at depths 4, 8 and full beside PyWavelets'
// fastest route to the same tables: one pywt.dwt or pywt.idwt per level over all the level's
// blocks at once (pywt_tables.py), mode 'periodization', the same n, filter length m and depth
// in the same run. PyWavelets is timed inside Python and reported as manual time. Counters: ns
// per sample and multiply-adds per ns, both from the drivers' budget (2 D n m for the
// translation-invariant tables, D n m for the packet tables), for us and the peer alike.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support.h"
#include "kernels/filters.h"
#include "packets/packet_table.h"
#include "stationary/translation_invariant.h"

namespace {

std::vector<double> random_values(std::size_t count)
{
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> v(count);
    for (double& x : v) x = u(rng);
    return v;
}

enum class Table { tiwt, tiwtsynthesis, wpd, wpsynthesis };

struct Work {
    int n, D, m;
    double multiply_adds;
};

// range(0) = J (n = 2^J), range(1) = m, range(2) = depth D.
Work work_of(const benchmark::State& state, Table table)
{
    const int n = 1 << state.range(0);
    const int m = static_cast<int>(state.range(1));
    const int D = static_cast<int>(state.range(2));
    const bool stationary = table == Table::tiwt || table == Table::tiwtsynthesis;
    return {n, D, m, (stationary ? 2.0 : 1.0) * D * n * m};
}

// Plain numbers, so the console shows them without a rate unit.
void set_counters(benchmark::State& state, const Work& w, double ns_per_call)
{
    state.counters["ns_per_sample"] = ns_per_call / w.n;
    state.counters["madd_per_ns"] = w.multiply_adds / ns_per_call;
}

void ours(benchmark::State& state, Table table)
{
    const Work w = work_of(state, table);
    const std::vector<double> h = bench_support::orthonormal_filter(w.m);
    std::vector<double> g(w.m);
    kernels::mirrorfilt(h.data(), g.data(), w.m);
    const std::size_t cells = static_cast<std::size_t>(w.n) * (w.D + 1);
    const std::vector<double> x = random_values(w.n);
    std::vector<double> out(cells), scratch(6 * static_cast<std::size_t>(w.n));
    // The syntheses read a full table of the same signal.
    std::vector<double> input(cells);
    if (table == Table::tiwtsynthesis)
        stationary::tiwt(x.data(), w.n, w.D, g.data(), h.data(), w.m, input.data(), scratch.data());
    if (table == Table::wpsynthesis)
        packets::wpd(x.data(), w.n, w.D, g.data(), h.data(), w.m, input.data(), scratch.data());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        switch (table) {
            case Table::tiwt:
                stationary::tiwt(x.data(), w.n, w.D, g.data(), h.data(), w.m, out.data(),
                                 scratch.data());
                break;
            case Table::tiwtsynthesis:
                stationary::tiwtsynthesis(out.data(), w.n, w.D, g.data(), h.data(), w.m,
                                          input.data(), scratch.data());
                break;
            case Table::wpd:
                packets::wpd(x.data(), w.n, w.D, g.data(), h.data(), w.m, out.data(),
                             scratch.data());
                break;
            case Table::wpsynthesis:
                packets::wpsynthesis(out.data(), w.n, w.D, g.data(), h.data(), w.m, input.data(),
                                     scratch.data());
                break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    set_counters(state, w, elapsed.count() / static_cast<double>(state.iterations()));
}

const char* table_name(Table table)
{
    switch (table) {
        case Table::tiwt:
            return "tiwt";
        case Table::tiwtsynthesis:
            return "tiwtsynthesis";
        case Table::wpd:
            return "wpd";
        case Table::wpsynthesis:
            return "wpsynthesis";
    }
    return "";
}

// Seconds per call of the PyWavelets counterpart, measured inside Python.
double peer_seconds(Table table, const Work& w)
{
    // The peer script sits beside this file.
    const std::string here = __FILE__;
    const std::string command = "/usr/bin/python3 " + here.substr(0, here.rfind('/')) +
                                "/pywt_tables.py " + std::string(table_name(table)) + " " +
                                std::to_string(w.n) + " " + std::to_string(w.m) + " " +
                                std::to_string(w.D);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    double seconds = -1.0;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1.0;
    if (pclose(pipe) != 0 || seconds <= 0.0) throw std::runtime_error("failed: " + command);
    return seconds;
}

void pywt(benchmark::State& state, Table table)
{
    const Work w = work_of(state, table);
    double seconds = 0.0;
    try {
        seconds = peer_seconds(table, w);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) state.SetIterationTime(seconds);
    set_counters(state, w, 1e9 * seconds);
}

// n = 2^10 .. 2^20 in steps of 4, m = 4, 8, 20; depths 4, 8 and full (D = J).
void sizes(benchmark::internal::Benchmark* b)
{
    for (int m : {4, 8, 20})
        for (int J = 10; J <= 20; J += 2)
            for (int D : {4, 8, J})
                if (D <= J) b->Args({J, m, D});
    b->ArgNames({"J", "m", "D"});
}

void register_all()
{
    for (Table table : {Table::tiwt, Table::tiwtsynthesis, Table::wpd, Table::wpsynthesis}) {
        const std::string name = table_name(table);
        benchmark::RegisterBenchmark(name.c_str(), ours, table)
            ->Apply(sizes)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("pywt_" + name).c_str(), pywt, table)
            ->Apply(sizes)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    register_all();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
