// Our host called from several threads at once: each plug-in's first call, which opens its
// module, may come from any of them. Every thread must get the answer a lone caller gets.

#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "host/inprocess_host.h"
#include "tests/support/plugin_list.h"

namespace {

// A call with no inputs: every plug-in answers it with its argument-count message.
std::string answer(const std::string& name)
{
    try {
        host::call_outputs(name, {}, 1);
        return "no error";
    } catch (const host::PluginError& e) {
        return e.what();
    }
}

TEST(HostThreads, FirstCallsFromEightThreads)
{
    const std::vector<testing_support::PluginEntry> plugins = testing_support::plugin_list();
    const int count = static_cast<int>(plugins.size());
    constexpr int kThreads = 8;
    std::vector<std::vector<std::string>> answers(kThreads, std::vector<std::string>(count));
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            // Each thread starts at another plug-in, so first calls meet one another.
            for (int i = 0; i < count; ++i) {
                const int k = (i + t * count / kThreads) % count;
                answers[t][k] = answer(plugins[k].name);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE(plugins[k].name);
        const std::string alone = answer(plugins[k].name);
        EXPECT_NE(alone, "no error");
        for (int t = 0; t < kThreads; ++t) EXPECT_EQ(answers[t][k], alone) << "thread " << t;
    }
}

}  // namespace
