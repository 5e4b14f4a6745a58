// The worker pool runs each worker of a call exactly once, whatever the worker counts of the calls
// before it, and a call made while another thread's call holds the pool still runs every worker.
// Subtrees shared over any worker count merge every output once, each block after its children;
// tiles of the top levels give the rows of a level-by-level run.
// A child made by fork has a pool of its own. MULTISCALE_THREADS is read strictly and bounded by
// the cores.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kernels/parallel.h"
#include "kernels/work_ranges.h"

namespace {

// Runs a call of `workers` workers and expects every index below `workers` to have run once and
// no other.
void expect_each_worker_once(int workers)
{
    std::vector<std::atomic<int>> runs(workers);
    std::atomic<int> strays{0};
    kernels::run_workers(workers, [&](int w) {
        if (w >= 0 && w < workers)
            runs[w].fetch_add(1);
        else
            strays.fetch_add(1);
    });
    ASSERT_EQ(strays.load(), 0) << workers << " workers";
    for (int w = 0; w < workers; ++w) ASSERT_EQ(runs[w].load(), 1) << workers << " workers, " << w;
}

// Calls of few workers after calls of many leave most pool threads out, some of them still
// looking at an earlier call; with and without pauses, so that they are caught both spinning
// and asleep.
TEST(WorkerPool, EachWorkerRunsOnceAcrossChangingCounts)
{
    for (int round = 0; round < 200; ++round) {
        for (int workers : {9, 2, 5, 1, 9, 3}) expect_each_worker_once(workers);
        if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Trees of 2^level subtrees, one to four levels deep, blocks of 64 to 8192 outputs, on 1 to 9
// workers: powers of two share the subtrees whole, other counts leave some over for the levels
// in ranges when their work affords several workers (and take them whole when it does not).
TEST(MergeSubtrees, EveryOutputOnceAndEachBlockAfterItsChildren)
{
    for (int level = 0; level <= 4; ++level)
        for (int depth = 0; depth <= 3; ++depth)
            for (int workers = 1; workers <= 9; ++workers)
                for (double work_per_output : {0.0, 1e6}) {
                    SCOPED_TRACE("level " + std::to_string(level) + ", depth " +
                                 std::to_string(depth) + ", " + std::to_string(workers) +
                                 " workers, " + std::to_string(work_per_output) + " per output");
                    const int deepest = level + depth;
                    const auto outputs = [&](int t) { return 8192 >> (t - level + depth); };
                    // written[t][i][k]: how often output k of block i of level t was made.
                    std::vector<std::vector<std::vector<std::atomic<int>>>> written(deepest + 1);
                    for (int t = level; t <= deepest; ++t) {
                        written[t] = std::vector<std::vector<std::atomic<int>>>(1 << t);
                        for (auto& block : written[t])
                            block = std::vector<std::atomic<int>>(outputs(t));
                    }
                    const auto complete = [&](int t, int i) {
                        for (const std::atomic<int>& k : written[t][i])
                            if (k.load() != 1) return false;
                        return true;
                    };
                    std::atomic<int> early{0}, outside{0};
                    kernels::merge_subtrees(
                        level, deepest, workers, work_per_output,
                        [&](int t, int i, int first, int last) {
                            if (t < level || t > deepest || i < 0 || i >= (1 << t) || first < 0 ||
                                last > outputs(t)) {
                                outside.fetch_add(1);
                                return;
                            }
                            if (t < deepest &&
                                !(complete(t + 1, 2 * i) && complete(t + 1, 2 * i + 1)))
                                early.fetch_add(1);
                            for (int k = first; k < last; ++k) written[t][i][k].fetch_add(1);
                        },
                        outputs);
                    ASSERT_EQ(outside.load(), 0);
                    EXPECT_EQ(early.load(), 0);
                    for (int t = level; t <= deepest; ++t)
                        for (int i = 0; i < (1 << t); ++i)
                            ASSERT_TRUE(complete(t, i)) << t << ", " << i;
                }
}

// A synthesis tree whose level l has 2^l blocks of n >> l rows: row 2 i + e of block j of level l
// is own[l][j][2 i + e] plus weighted rows i - reach .. i + reach of its two children (block j's
// children swapped for odd j, as in a packet table), wrapping within each child. merge_tiles must
// give level 0 exactly as the level-by-level sums give it, for any split into tiles, halos that
// wrap round a short block more than once, and windows in the caller's scratch or its own.
TEST(WorkerPool, MergeTilesGiveTheLevelByLevelRows)
{
    struct Case {
        int n, L, reach, workers;
        std::size_t room;
    };
    for (const Case& c : {Case{1 << 12, 3, 1, 2, 1 << 13}, Case{1 << 12, 4, 3, 5, 0},
                          Case{1 << 10, 5, 9, 7, 1 << 14}, Case{1 << 14, 2, 0, 3, 1 << 15},
                          Case{1 << 13, 1, 2, 1, 1 << 14}}) {
        SCOPED_TRACE("n " + std::to_string(c.n) + ", L " + std::to_string(c.L) + ", reach " +
                     std::to_string(c.reach) + ", " + std::to_string(c.workers) + " workers");
        const int n = c.n, L = c.L, reach = c.reach;
        const auto value = [](int a, int b) {
            return static_cast<double>((a * 37 + b * 11) % 97) / 8;
        };
        const auto children = [](int j) { return std::pair{2 * j + j % 2, 2 * j + 1 - j % 2}; };
        // own[l]: level l's own entries, block j at rows j (n >> l) ..
        std::vector<std::vector<double>> own(L), level(L + 1, std::vector<double>(n));
        for (int l = 0; l < L; ++l) {
            own[l].resize(n);
            for (int r = 0; r < n; ++r) own[l][r] = value(l, r);
        }
        for (int r = 0; r < n; ++r) level[L][r] = value(L + 5, r);
        // Row pair i of block j of level l from lo and hi, rows i + k of each for k = -reach ..
        // reach at(i + k), and the block's own rows.
        const auto merge_pair = [&](int l, int j, int i, const auto& lo, const auto& hi,
                                    const double* o, double* rows) {
            for (int e = 0; e < 2; ++e) {
                double s = o[2 * i + e];
                for (int k = -reach; k <= reach; ++k)
                    s += (k + e + 3) * lo(i + k) - (2 * k - e + 1) * hi(i + k) / 4;
                rows[2 * i + e] = s + l + j;
            }
        };
        for (int l = L - 1; l >= 0; --l) {
            const int b = n >> l, half = b / 2;
            for (int j = 0; j < (1 << l); ++j) {
                const auto [a, d] = children(j);
                const double* below = level[l + 1].data();
                const auto at = [&](int child) {
                    return [=](int r) { return below[child * half + ((r % half) + half) % half]; };
                };
                for (int i = 0; i < half; ++i)
                    merge_pair(l, j, i, at(a), at(d), own[l].data() + j * b,
                               level[l].data() + j * b);
            }
        }
        std::vector<double> out(n, std::numeric_limits<double>::quiet_NaN()), scratch(c.room + 1);
        kernels::merge_tiles(
            n, L, reach, c.workers, level[L].data(), out.data(), scratch.data(), c.room, children,
            [&](int, int l, int j, const double* lo, const double* hi, int start, int count,
                int first, int last, double* rows, double* side) {
                const int b = n >> l;
                const double* o =
                    kernels::wrapped_window(own[l].data() + j * b, b, 2 * (start + first),
                                            2 * (last - first), side + 2 * first) -
                    2 * first;
                for (int i = first; i < last; ++i) {
                    ASSERT_GE(i - reach, 0);
                    ASSERT_LT(i + reach, count);
                    merge_pair(
                        l, j, i, [&](int r) { return lo[r]; }, [&](int r) { return hi[r]; }, o,
                        rows);
                }
            });
        EXPECT_EQ(out, level[0]);
    }
}

TEST(WorkerPool, CallsFromSeveralThreadsRunEveryWorker)
{
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([c] {
            for (int round = 0; round < 100; ++round) expect_each_worker_once(2 + (c + round) % 7);
        });
    for (std::thread& t : callers) t.join();
}

// Whether a call of four workers runs each once, worker 1 on a pool thread rather than the
// caller's, as it does whenever no other call holds the pool.
bool pool_serves_a_call()
{
    constexpr int kWorkers = 4;
    std::vector<std::atomic<int>> runs(kWorkers);
    std::thread::id ran_worker_1;
    kernels::run_workers(kWorkers, [&](int w) {
        runs[w].fetch_add(1);
        if (w == 1) ran_worker_1 = std::this_thread::get_id();
    });
    for (const std::atomic<int>& r : runs)
        if (r.load() != 1) return false;
    return ran_worker_1 != std::this_thread::get_id();
}

// Forks a child that makes a threaded call (and, `generations` > 1, forks a child of its own that
// does the same), bounded by an alarm; what the child's exit tells, empty when all went well.
std::string forked_child_fault(int generations)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        alarm(10);
        if (!pool_serves_a_call()) std::_Exit(1);
        std::exit(generations > 1 && !forked_child_fault(generations - 1).empty() ? 2 : 0);
    }
    if (child < 0) return "fork failed";
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "waitpid failed";
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "the child's call hung";
    if (WIFSIGNALED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
        case 0:
            return "";
        case 1:
            return "the child's call did not run on its pool";
        case 2:
            return "the grandchild failed";
        default:
            return "the child exited with " + std::to_string(WEXITSTATUS(status));
    }
}

// ThreadSanitizer does not follow a child that starts threads after a fork of a process with
// threads: it stops the child, or, told not to, mistakes the child's threads for its parent's.
#if defined(__SANITIZE_THREAD__)
#define SKIP_UNDER_THREAD_SANITIZER() GTEST_SKIP() << "ThreadSanitizer does not follow such forks"
#else
#define SKIP_UNDER_THREAD_SANITIZER() static_cast<void>(0)
#endif

TEST(Fork, ChildAfterAThreadedCallHasAPoolOfItsOwn)
{
    SKIP_UNDER_THREAD_SANITIZER();
    ASSERT_TRUE(pool_serves_a_call());
    EXPECT_EQ(forked_child_fault(1), "");
    EXPECT_EQ(forked_child_fault(2), "") << "a child of a child";
    EXPECT_TRUE(pool_serves_a_call()) << "the parent after the forks";
}

// Another thread of the parent holds the pool in the middle of a call (its worker 0 waits) while
// the parent forks: the child has none of that call, and its own call still gets pool threads.
TEST(Fork, ChildOfAParentMidCallHasAPoolOfItsOwn)
{
    SKIP_UNDER_THREAD_SANITIZER();
    ASSERT_TRUE(pool_serves_a_call());
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    std::thread busy([&] {
        kernels::run_workers(3, [&](int w) {
            if (w != 0) return;
            inside.store(true);
            while (!release.load()) std::this_thread::yield();
        });
    });
    while (!inside.load()) std::this_thread::yield();
    EXPECT_EQ(forked_child_fault(1), "");
    release.store(true);
    busy.join();
    EXPECT_TRUE(pool_serves_a_call()) << "the parent after the fork";
}

// Why MULTISCALE_THREADS is not used as given.
enum class Refused { no, malformed, above_the_cores, above_the_limit };

struct SettingCase {
    const char* threads;        // MULTISCALE_THREADS, null when unset
    const char* oversubscribe;  // MULTISCALE_THREADS_OVERSUBSCRIBE, null when unset
    int cores;
    int count;
    Refused refused;
    bool override_refused;  // MULTISCALE_THREADS_OVERSUBSCRIBE is neither 0 nor 1
};

// The warning a case must give, word for word.
std::string warning_of(const SettingCase& c)
{
    std::string text;
    if (c.override_refused)
        text += std::string("multiscale: MULTISCALE_THREADS_OVERSUBSCRIBE=\"") + c.oversubscribe +
                "\" is neither 0 nor 1; using 0\n";
    const std::string named =
        std::string("multiscale: MULTISCALE_THREADS=\"") + (c.threads ? c.threads : "") + "\"";
    const std::string used =
        "; using " + std::to_string(c.count) + (c.count == 1 ? " thread\n" : " threads\n");
    switch (c.refused) {
        case Refused::no:
            break;
        case Refused::malformed:
            text += named + " is not a positive integer" + used;
            break;
        case Refused::above_the_cores:
            text += named + " is more than the " + std::to_string(c.cores) +
                    (c.cores == 1 ? " core" : " cores") +
                    " this process may use (MULTISCALE_THREADS_OVERSUBSCRIBE=1 allows more)" + used;
            break;
        case Refused::above_the_limit:
            text += named + " is more than 1024" + used;
            break;
    }
    return text;
}

// Malformed values name themselves and what is used instead; counts above the cores need the
// override; nothing passes kMaxThreads.
const SettingCase kSettings[] = {
    {nullptr, nullptr, 3, 3, Refused::no, false},
    {"3", nullptr, 3, 3, Refused::no, false},
    {"2", nullptr, 3, 2, Refused::no, false},
    {"1", nullptr, 3, 1, Refused::no, false},
    {"03", nullptr, 3, 3, Refused::no, false},
    {"", nullptr, 3, 3, Refused::malformed, false},
    {"0", nullptr, 3, 3, Refused::malformed, false},
    {"-1", nullptr, 3, 3, Refused::malformed, false},
    {"abc", nullptr, 3, 3, Refused::malformed, false},
    {"2x", nullptr, 3, 3, Refused::malformed, false},
    {" 3", nullptr, 3, 3, Refused::malformed, false},
    {"+3", nullptr, 3, 3, Refused::malformed, false},
    {"1000", nullptr, 3, 3, Refused::above_the_cores, false},
    {"4", nullptr, 1, 1, Refused::above_the_cores, false},
    {"1000", "0", 3, 3, Refused::above_the_cores, false},
    {"1000", "", 3, 3, Refused::above_the_cores, false},
    {"1000", "1", 3, 1000, Refused::no, false},
    {"3", "1", 3, 3, Refused::no, false},
    {"1024", "1", 3, 1024, Refused::no, false},
    {"1025", "1", 3, 1024, Refused::above_the_limit, false},
    {"99999999999999999999", "1", 3, 1024, Refused::above_the_limit, false},
    {"abc", "1", 3, 3, Refused::malformed, false},
    {nullptr, "1", 3, 3, Refused::no, false},
    {"2", "yes", 3, 2, Refused::no, true},
    {"8", "yes", 3, 3, Refused::above_the_cores, true},
};

TEST(ThreadSetting, ReadsTheEnvironmentStrictly)
{
    // One row word for word, so that the wording itself is pinned.
    EXPECT_EQ(warning_of({"1000", nullptr, 3, 3, Refused::above_the_cores, false}),
              "multiscale: MULTISCALE_THREADS=\"1000\" is more than the 3 cores this process may "
              "use (MULTISCALE_THREADS_OVERSUBSCRIBE=1 allows more); using 3 threads\n");
    for (const SettingCase& c : kSettings) {
        SCOPED_TRACE(
            std::string("MULTISCALE_THREADS=") + (c.threads ? c.threads : "(unset)") +
            " MULTISCALE_THREADS_OVERSUBSCRIBE=" + (c.oversubscribe ? c.oversubscribe : "(unset)") +
            " on " + std::to_string(c.cores) + " cores");
        const kernels::ThreadSetting s =
            kernels::thread_setting(c.threads, c.oversubscribe, c.cores);
        EXPECT_EQ(s.count, c.count);
        EXPECT_EQ(s.warning, warning_of(c));
    }
}

// A process reading a malformed MULTISCALE_THREADS warns on stderr once, however often it asks.
// The death test's child runs this test alone in a fresh process, which reads the variable anew.
TEST(ThreadSetting, WarnsOnceOnStderr)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* before = std::getenv("MULTISCALE_THREADS");
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    setenv("MULTISCALE_THREADS", "abc", 1);
    EXPECT_EXIT(
        {
            for (int k = 0; k < 3; ++k) kernels::thread_count();
            kernels::set_thread_count(2);
            kernels::thread_count();
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "^multiscale: MULTISCALE_THREADS=\"abc\" is not a positive integer; using [0-9]+ "
        "threads?\n$");
    if (saved)
        setenv("MULTISCALE_THREADS", saved->c_str(), 1);
    else
        unsetenv("MULTISCALE_THREADS");
}

// The setter is not bounded by the cores: the thread-count tests compare 8 workers with 1 on
// machines of fewer cores.
TEST(ThreadSetting, SetterIsNotBoundedByTheCores)
{
    const int saved = kernels::thread_count();
    kernels::set_thread_count(kernels::kMaxThreads);
    EXPECT_EQ(kernels::thread_count(), kernels::kMaxThreads);
    kernels::set_thread_count(0);
    EXPECT_EQ(kernels::thread_count(), 1);
    kernels::set_thread_count(saved);
}

}  // namespace
