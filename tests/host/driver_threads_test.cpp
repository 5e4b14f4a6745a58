// Every plug-in, and so every driver beneath it, called from several threads at once, each thread
// on data of its own: each output must equal, bit for bit, what the same call gave when it ran
// alone. Built with ThreadSanitizer, this also shows that no driver shares state between calls.

#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/plugin_list.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::random_signal;

Array random_matrix(int rows, int cols, std::uint64_t seed)
{
    return Array::matrix(rows, cols, random_signal(rows * cols, seed));
}

Array filter(const char* name) { return Array::row(testing_support::orthonormal_filter(name)); }

using Inputs = std::vector<Array>;

// One valid call per plug-in, its data drawn from the seed; large enough that every driver runs
// several levels, stages or blocks. Reconstructions take the output of their decomposition.
const std::map<std::string, std::function<Inputs(std::uint64_t)>>& calls()
{
    static const auto* table = new std::map<std::string, std::function<Inputs(std::uint64_t)>>{
        {"ortho_decompose", [](std::uint64_t s) { return Inputs{random_matrix(512, 2, s), Array::scalar(2), filter("daub8")}; }},
        {"ortho_reconstruct", [](std::uint64_t s) { return Inputs{random_matrix(512, 2, s), Array::scalar(2), filter("daub8")}; }},
        {"planar_decompose", [](std::uint64_t s) { return Inputs{random_matrix(64, 64, s), Array::scalar(1), filter("daub6")}; }},
        {"planar_reconstruct", [](std::uint64_t s) { return Inputs{random_matrix(64, 64, s), Array::scalar(1), filter("daub6")}; }},
        {"decimate_coarse", [](std::uint64_t s) { return Inputs{random_matrix(1, 1024, s), filter("daub10")}; }},
        {"decimate_detail", [](std::uint64_t s) { return Inputs{random_matrix(1024, 1, s), filter("daub10")}; }},
        {"interpolate_coarse", [](std::uint64_t s) { return Inputs{random_matrix(1, 512, s), filter("daub10")}; }},
        {"interpolate_detail", [](std::uint64_t s) { return Inputs{random_matrix(512, 1, s), filter("daub10")}; }},
        {"symmetric_decompose", [](std::uint64_t s) {
             return Inputs{random_matrix(512, 2, s), Array::scalar(3), random_matrix(1, 9, s + 1), random_matrix(1, 7, s + 2)}; }},
        {"symmetric_reconstruct", [](std::uint64_t s) {
             return Inputs{random_matrix(512, 2, s), Array::scalar(3), random_matrix(1, 9, s + 1), random_matrix(1, 7, s + 2)}; }},
        {"stationary_decompose", [](std::uint64_t s) { return Inputs{random_matrix(512, 1, s), Array::scalar(4), filter("daub4")}; }},
        {"stationary_reconstruct", [](std::uint64_t s) { return Inputs{random_matrix(512, 6, s), filter("daub4")}; }},
        {"packet_decompose", [](std::uint64_t s) { return Inputs{random_matrix(1, 512, s), Array::scalar(5), filter("daub8")}; }},
        {"packet_reconstruct", [](std::uint64_t s) { return Inputs{random_matrix(512, 6, s), filter("daub8")}; }},
        {"cospacket_decompose", [](std::uint64_t s) { return Inputs{random_matrix(512, 1, s), Array::scalar(4), Array::scalar(0)}; }},
        {"cospacket_reconstruct", [](std::uint64_t s) { return Inputs{random_matrix(512, 5, s)}; }},
        {"cosine_type4", [](std::uint64_t s) { return Inputs{random_matrix(1024, 1, s)}; }},
        {"cosine_type2", [](std::uint64_t s) { return Inputs{random_matrix(1, 1024, s)}; }},
        {"cosine_type3", [](std::uint64_t s) { return Inputs{random_matrix(1, 1024, s)}; }},
        {"sine_type2", [](std::uint64_t s) { return Inputs{random_matrix(1024, 1, s)}; }},
        {"sine_type3", [](std::uint64_t s) { return Inputs{random_matrix(1024, 1, s)}; }},
        {"pyramid_decompose", [](std::uint64_t s) { return Inputs{random_matrix(1, 729, s), Array::scalar(2), Array::scalar(2)}; }},
        {"pyramid_reconstruct", [](std::uint64_t s) {
             return Inputs{host::call("pyramid_decompose", {random_matrix(1, 729, s), Array::scalar(2), Array::scalar(2)}),
                           Array::scalar(2), Array::scalar(2)}; }},
        {"nonlinear_triadic_predict", [](std::uint64_t s) { return Inputs{random_matrix(1, 243, s), Array::scalar(2)}; }},
        {"average_pyramid_decompose", [](std::uint64_t s) { return Inputs{random_matrix(1, 729, s), Array::scalar(2), Array::scalar(2)}; }},
        {"average_pyramid_reconstruct", [](std::uint64_t s) {
             return Inputs{host::call("average_pyramid_decompose", {random_matrix(1, 729, s), Array::scalar(2), Array::scalar(2)}),
                           Array::scalar(2), Array::scalar(2)}; }},
        {"best_basis", [](std::uint64_t s) { return Inputs{random_matrix(512, 6, s), Array::text("entropy")}; }},
        {"linear_triadic_predict", [](std::uint64_t s) { return Inputs{random_matrix(1, 243, s), Array::scalar(2)}; }},
    };
    return *table;
}

std::vector<double> run(const std::string& name, const Inputs& inputs)
{
    const std::vector<const mxArray*> pointers(inputs.begin(), inputs.end());
    return host::call(name, pointers).values();
}

TEST(DriverThreads, EveryPluginFromFourThreadsMatchesItsLoneRun)
{
    std::vector<std::string> names;
    for (const testing_support::PluginEntry& p : testing_support::plugin_list()) {
        EXPECT_TRUE(calls().count(p.name)) << p.name << " has no call in this test's table";
        if (calls().count(p.name)) names.push_back(p.name);
    }
    const int count = static_cast<int>(names.size());
    constexpr int kThreads = 4;
    constexpr int kRounds = 2;

    // Each thread's own inputs, and what each call gives when it runs alone.
    std::vector<std::vector<Inputs>> inputs(kThreads);
    std::vector<std::vector<std::vector<double>>> alone(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < count; ++k) {
            inputs[t].push_back(calls().at(names[k])(100 * t + k + 1));
            alone[t].push_back(run(names[k], inputs[t][k]));
        }
    }

    std::vector<std::vector<std::vector<double>>> together(
        kThreads, std::vector<std::vector<double>>(count));
    std::vector<std::vector<std::string>> errors(kThreads);
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                for (int i = 0; i < count; ++i) {
                    // Each thread starts at another plug-in, so different drivers overlap.
                    const int k = (i + t * count / kThreads) % count;
                    try {
                        together[t][k] = run(names[k], inputs[t][k]);
                    } catch (const std::exception& e) {
                        errors[t].push_back(names[k] + ": " + e.what());
                    }
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) {
        for (const std::string& e : errors[t]) ADD_FAILURE() << "thread " << t << ": " << e;
        for (int k = 0; k < count; ++k) {
            SCOPED_TRACE(names[k] + " on thread " + std::to_string(t));
            EXPECT_TRUE(testing_support::BitIdentical(together[t][k], alone[t][k]));
        }
    }
}

}  // namespace
