// The DCT-IV, the Hartley transform and the DCT-II/III and DST-II/III built on it share the
// butterflies of their stages out over threads: every thread count must give the bytes of the
// serial run, the DCT-IV with its tables made per call or beforehand.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kernels/dct4.h"
#include "kernels/hartley.h"
#include "tests/support/testing.h"
#include "tests/support/thread_counts.h"
#include "trigonometric/fault_in.h"

namespace {

using testing_support::kUnwritten;

TEST(CosineType4Threads, BothRoutesGiveTheSerialBytes)
{
    // 2^16 stays serial; 2^19 runs four middle stages in one pass of tiles, 2^21 six in two.
    for (int n : {1 << 16, 1 << 19, 1 << 21}) {
        SCOPED_TRACE("n=" + std::to_string(n));
        const std::size_t N = n;
        const std::vector<double> x = testing_support::random_signal(n, 31);
        std::vector<double> tables(kernels::cosine_type4_table_size(n));
        kernels::cosine_type4_tables(n, tables.data());
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> y(N, kUnwritten), work(8 * N, kUnwritten);
            kernels::cosine_type4(x.data(), y.data(), work.data(), n);
            return y;
        });
        testing_support::expect_same_for_every_thread_count([&] {
            std::vector<double> y(N, kUnwritten), work(4 * N, kUnwritten);
            kernels::cosine_type4(x.data(), y.data(), work.data(), tables.data(), n);
            return y;
        });
    }
}

TEST(CosineSplitThreads, EveryTypeGivesTheSerialBytes)
{
    // 2^20: the first level's DCT-IV of 2^19 runs on the workers, the rest serially.
    const int n = 1 << 20;
    const std::size_t N = n;
    const std::vector<double> x = testing_support::random_signal(n, 41);
    std::vector<double> tables(kernels::cosine_split_table_size(n));
    kernels::cosine_split_tables(n, tables.data());
    for (bool inverse : {false, true})
        for (bool sine : {false, true}) {
            SCOPED_TRACE(std::string(inverse ? "type 3" : "type 2") + (sine ? " sine" : ""));
            testing_support::expect_same_for_every_thread_count([&] {
                std::vector<double> y(N, kUnwritten), work(3 * N, kUnwritten);
                (inverse ? kernels::cosine_type3 : kernels::cosine_type2)(
                    x.data(), y.data(), work.data(), tables.data(), n, sine);
                return y;
            });
        }
}

TEST(CosineType4Threads, WorkAreaFaultedInOnWorkers)
{
    // The plug-in's route past its kept tables: the work area is written NaN page by page on the
    // workers (here as soon as it spans several pieces), then the kernel runs on it.
    const int n = 1 << 19;
    const std::size_t N = n;
    const std::vector<double> x = testing_support::random_signal(n, 37);
    testing_support::expect_same_for_every_thread_count([&] {
        std::vector<double> y(N, kUnwritten), work(8 * N, 0.0);
        trigonometric::fault_in(work.data(), work.size());
        kernels::cosine_type4(x.data(), y.data(), work.data(), n);
        return y;
    });
}

}  // namespace

namespace {

using Kernel = void (*)(double*, double*, int, double*);

// The Hartley transform itself, in the signature of the others (it needs no work array).
void hartley_alone(double* x, double*, int m, double* q) { kernels::hartley(x, m, q); }

TEST(HartleyThreads, EveryTransformGivesTheSerialBytes)
{
    const std::pair<const char*, Kernel> kernels[] = {{"dct", kernels::dct},
                                                      {"idct", kernels::idct},
                                                      {"dst", kernels::dst},
                                                      {"idst", kernels::idst},
                                                      {"hartley", hartley_alone}};
    // 2^12 stays serial; 2^18 cuts its butterflies into short blocks; 2^19 has several rounds of
    // long butterflies. The second signal holds NaNs of both signs and infinities, whose
    // NaN outputs keep the sign bits of the serial operand order only if every part runs the
    // serial code, and every leaf of the split-radix stages its vector lane.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int m : {12, 18, 19}) {
        const int n = 1 << m;
        std::vector<double> special = testing_support::random_signal(n, 7);
        special[3] = nan;
        special[n / 2 + 1] = -nan;
        special[n - 2] = inf;
        special[n / 3] = -inf;
        for (const auto& [name, named_kernel] : kernels)
            for (const std::vector<double>& x : {testing_support::random_signal(n, 5), special}) {
                SCOPED_TRACE(std::string(name) + " m=" + std::to_string(m));
                const Kernel kernel = named_kernel;  // a lambda may not capture a binding (C++17)
                testing_support::expect_same_bytes_for_every_thread_count([&] {
                    std::vector<double> y = x, t(n, kUnwritten), q(2 * n, kUnwritten);
                    kernel(y.data(), t.data(), m, q.data());
                    return y;
                });
            }
    }
}

// The tables a long transform builds in parts on several workers are those built on one, byte
// for byte, the entries it leaves unwritten included.
TEST(HartleyThreads, TablesBuiltInPartsAreTheSerialOnes)
{
    for (int m : {18, 19}) {
        const int n = 1 << m;
        std::vector<double> serial(2 * n, kUnwritten), shared = serial;
        kernels::prepare_tables(serial.data(), m);
        const int saved = kernels::thread_count();
        kernels::set_thread_count(8);
        std::vector<double> x(n, 1.0), t(n);
        kernels::dct(x.data(), t.data(), m, shared.data());
        kernels::set_thread_count(saved);
        EXPECT_EQ(std::memcmp(shared.data(), serial.data(), serial.size() * sizeof(double)), 0)
            << "m=" << m;
    }
}

// Calls made at once from several threads of the caller: the first takes the pool, the others
// find it busy and run every part themselves, in order. Each must give the serial bytes.
TEST(HartleyThreads, CallsAtOnceFromSeveralThreads)
{
    const int m = 18, n = 1 << m;
    const std::vector<double> x = testing_support::random_signal(n, 11);
    const auto transform = [&] {
        std::vector<double> y = x, t(n, kUnwritten), q(2 * n, kUnwritten);
        kernels::idst(y.data(), t.data(), m, q.data());
        return y;
    };
    const int saved = kernels::thread_count();
    kernels::set_thread_count(1);
    const std::vector<double> serial = transform();
    kernels::set_thread_count(8);
    constexpr int kCallers = 4;
    std::vector<std::vector<double>> results(kCallers);
    {
        std::vector<std::jthread> callers;
        for (int c = 0; c < kCallers; ++c)
            callers.emplace_back([&, c] {
                for (int repeat = 0; repeat < 8; ++repeat) results[c] = transform();
            });
    }
    kernels::set_thread_count(saved);
    for (int c = 0; c < kCallers; ++c) EXPECT_EQ(results[c], serial) << "caller " << c;
}

}  // namespace
