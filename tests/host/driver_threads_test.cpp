// Every plug-in, and so every driver beneath it, called from several threads at once, each thread
// on data of its own: each output must equal, bit for bit, what the same call gave when it ran
// alone. Built with ThreadSanitizer, this also shows that no driver shares state between calls.

#include <gtest/gtest.h>

#include <barrier>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/fixtures.h"
#include "tests/support/plugin_list.h"
#include "tests/support/testing.h"

namespace {

using host::Array;
using testing_support::random_image;
using testing_support::random_signal;

Array filter(const char* name) { return Array::row(testing_support::orthonormal_filter(name)); }

using Inputs = std::vector<Array>;

// One valid call of a plug-in: a random rows x cols signal, then the other arguments. With `from`
// set, the signal first goes through that plug-in with the same other arguments, so that a
// reconstruction gets a decomposition's output. The sizes make every driver run several levels,
// stages or blocks.
struct Call {
    int rows;
    int cols;
    // In call order after the signal; `inputs_of` appends them unchanged, so an empty list means
    // that the signal is the only argument.
    Inputs rest;
    const char* from = nullptr;
    bool magnitudes = false;  // the signal's absolute values, for arguments that must be >= 0
};

// Keyed by plug-in name. The test looks up here each name that the build lists, so a newly listed
// plug-in needs an entry of its own.
const std::map<std::string, Call>& calls()
{
    // Built once, at the first call, and never deleted, so the arrays in it need no destruction at
    // exit. The test makes that first call before it starts its threads.
    static const auto* table = [] {
        const Array L1 = Array::scalar(1), L2 = Array::scalar(2), L3 = Array::scalar(3);
        // Fixed seeds give the same taps at each use. Nothing here checks that a reconstruction
        // restores its signal, only that two runs of one call agree, so the taps need not form a
        // matching pair.
        const Array h9 = Array::row(random_signal(9, 1)),
                    f7 = Array::row(random_signal(7, 2));  // any taps will do
        // Members left out keep their defaults, which is why `universal_threshold` spells out a
        // nullptr to reach `magnitudes`. Reconstructions without `from` get random values in the
        // shape of a decomposition: depth 5 in `packet_decompose` goes with the 6 columns given to
        // `packet_reconstruct`. The triadic sizes are powers of three, 729 = 3^6 and 243 = 3^5. A
        // name entered twice would silently keep its first entry.
        return new std::map<std::string, Call>{
            {"ortho_decompose", {512, 2, {L2, filter("daub8")}}},
            {"ortho_reconstruct", {512, 2, {L2, filter("daub8")}}},
            {"planar_decompose", {64, 64, {L1, filter("daub6")}}},
            {"planar_reconstruct", {64, 64, {L1, filter("daub6")}}},
            {"decimate_coarse", {1, 1024, {filter("daub10")}}},
            {"decimate_detail", {1024, 1, {filter("daub10")}}},
            {"interpolate_coarse", {1, 512, {filter("daub10")}}},
            {"interpolate_detail", {512, 1, {filter("daub10")}}},
            {"symmetric_decompose", {512, 2, {L3, h9, f7}}},
            {"symmetric_reconstruct", {512, 2, {L3, h9, f7}}},
            {"planar_symmetric_decompose", {64, 64, {L1, h9, f7}}},
            {"planar_symmetric_reconstruct", {64, 64, {L1, h9, f7}}},
            {"stationary_decompose", {512, 1, {Array::scalar(4), filter("daub4")}}},
            {"stationary_reconstruct", {512, 6, {filter("daub4")}}},
            {"planar_stationary_decompose", {128, 128, {Array::scalar(4), filter("daub4")}}},
            {"planar_stationary_reconstruct", {128, 128 * 10, {filter("daub4")}}},
            {"packet_decompose", {1, 512, {Array::scalar(5), filter("daub8")}}},
            {"packet_reconstruct", {512, 6, {filter("daub8")}}},
            {"planar_packet_decompose", {64, 64, {L3, filter("daub8")}}},
            {"planar_packet_reconstruct", {64, 256, {filter("daub8")}}},
            {"cospacket_decompose", {512, 1, {Array::scalar(4), Array::scalar(0)}}},
            {"cospacket_reconstruct", {512, 5, {}}},
            {"cosine_type4", {1024, 1, {}}},
            {"cosine_type2", {1, 1024, {}}},
            {"cosine_type3", {1, 1024, {}}},
            {"sine_type2", {1024, 1, {}}},
            {"sine_type3", {1024, 1, {}}},
            {"pyramid_decompose", {1, 729, {L2, L2}}},
            {"pyramid_reconstruct", {1, 729, {L2, L2}, "pyramid_decompose"}},
            {"nonlinear_triadic_predict", {1, 243, {L2}}},
            {"average_pyramid_decompose", {1, 729, {L2, L2}}},
            {"average_pyramid_reconstruct", {1, 729, {L2, L2}, "average_pyramid_decompose"}},
            {"linear_triadic_predict", {1, 243, {L2}}},
            {"best_basis", {512, 6, {Array::text("entropy")}}},
            {"hard_threshold", {64, 8, {Array::scalar(0.5)}}},
            {"soft_threshold", {1, 512, {Array::scalar(0.5)}}},
            {"garrote_threshold", {512, 1, {Array::scalar(0.5)}}},
            {"noise_sigma", {512, 3, {}}},
            {"universal_threshold", {3, 4, {Array::scalar(512)}, nullptr, true}},
            {"sure_threshold", {1, 512, {Array::scalar(0.7), Array::text("hybrid")}}},
            {"ortho_denoise", {1, 512, {L2, filter("daub8"), Array::text("sure")}}},
            {"stationary_denoise",
             {512, 1, {L3, filter("daub4"), Array::text("universal"), Array::text("soft")}}},
            {"extend_signal", {1000, 3, {Array::text("antireflect")}}},
            {"extend_image", {286, 489, {Array::text("symmetric"), L3}}},
            {"crop_signal", {512, 2, {Array::scalar(300)}}},
            {"crop_image", {64, 128, {Array::row({50, 99})}}},
            {"bayes_threshold", {1, 512, {Array::scalar(0.7)}}},
            {"planar_denoise", {64, 128, {L2, filter("daub4")}}},
            {"planar_stationary_denoise",
             {128,
              128,
              {L3, filter("daub4"), Array::text("sure"), Array::zeros(0, 0),
               Array::text("level")}}},
            {"denoise", {128, 128, {}}},
        };
    }();
    return *table;
}

// Returns the output's values without its shape, so the comparisons built on it cover values only.
std::vector<double> run(const std::string& name, const Inputs& inputs)
{
    // These pointers refer to the arrays in `inputs`, which must stay alive and unchanged until
    // the call returns.
    const std::vector<const mxArray*> pointers(inputs.begin(), inputs.end());
    return host::call(name, pointers).values();
}

Inputs inputs_of(const Call& call, std::uint64_t seed)
{
    Inputs inputs{random_image(call.rows, call.cols, seed)};
    // Done in place before any `from` call, so that such a call would also receive the absolute
    // values.
    if (call.magnitudes)
        for (std::size_t i = 0; i < inputs[0].rows() * inputs[0].cols(); ++i)
            inputs[0].data()[i] = std::abs(inputs[0].data()[i]);
    // The other arguments must be in place before the `from` step, which passes the whole list on.
    inputs.insert(inputs.end(), call.rest.begin(), call.rest.end());
    if (call.from != nullptr) {
        const std::vector<const mxArray*> pointers(inputs.begin(), inputs.end());
        // The output replaces only the signal. For `pyramid_reconstruct`, a random 1 x 729 row and
        // the two scalars 2 go through `pyramid_decompose`; its result then stands first, before
        // the same two scalars.
        inputs[0] = host::call(call.from, pointers);
    }
    return inputs;
}

TEST(DriverThreads, EveryPluginFromFourThreadsMatchesItsLoneRun)
{
    std::vector<std::string> names;
    for (const testing_support::PluginEntry& p : testing_support::plugin_list()) {
        // A missing entry fails the test but does not stop it: the name is left out, as `at` would
        // throw for it below, and the other plug-ins still run.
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
            // The seed differs for each thread and plug-in as long as there are at most 100 names:
            // thread 0 uses 1, 2, 3 and so on, thread 1 starts at 101. With different data in each
            // thread, a value that strayed from one call into another would show as a difference.
            inputs[t].push_back(inputs_of(calls().at(names[k]), 100 * t + k + 1));
            // Runs on the main thread before any other is started, on the very arrays that the
            // thread will pass again later.
            alone[t].push_back(run(names[k], inputs[t][k]));
        }
    }

    // Sized in full beforehand, so that each thread assigns only to its own elements and no shared
    // vector grows; this needs no lock.
    std::vector<std::vector<std::vector<double>>> together(kThreads,
                                                           std::vector<std::vector<double>>(count));
    // One list per thread, reported by the main thread after the joins.
    std::vector<std::vector<std::string>> errors(kThreads);
    // Holds the threads until all have arrived, so that the first does not get far ahead while the
    // others are being created. The count must equal the number of threads started, or they would
    // wait forever.
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            // Both rounds write to the same elements, so a later result replaces the earlier one,
            // while errors add up.
            for (int round = 0; round < kRounds; ++round) {
                // With 50 names the four threads start at 0, 12, 25 and 37, and thread 3 wraps to
                // 0 at i = 13. Each thread still visits every name once a round. With no names the
                // body is not entered, so there is no remainder by zero.
                for (int i = 0; i < count; ++i) {
                    // Each thread starts at another plug-in, so different drivers overlap.
                    const int k = (i + t * count / kThreads) % count;
                    try {
                        together[t][k] = run(names[k], inputs[t][k]);
                    } catch (const std::exception& e) {
                        // An exception that left the thread's function would end the whole process
                        // through std::terminate; recorded here, it names the plug-in and lets the
                        // thread go on.
                        errors[t].push_back(names[k] + ": " + e.what());
                    }
                }
            }
        });
    }
    // The results and errors may be read only after the joins, which order the threads' writes
    // before the reads below.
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
