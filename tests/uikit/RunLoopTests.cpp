#include <UIKit/RunLoop.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto kWatchdog = 5s;

TEST(RunLoop, TasksFromManyThreadsAllRunOnTheLoopThreadInPerThreadOrder) {
    RunLoop& loop = RunLoop::main();
    constexpr int kThreads = 4, kTasks = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offLoop{0};
    int done = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i)
                loop.dispatch([&, t, i] {
                    if (!loop.isCurrent())
                        ++offLoop;
                    seen[t].push_back(i);
                    ++done;
                });
        });
    for (auto& th : threads)
        th.join();
    ASSERT_TRUE(loop.runUntil([&] { return done == kThreads * kTasks; }, kWatchdog));
    EXPECT_EQ(offLoop, 0);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kTasks));
        EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
    }
}

TEST(RunLoop, TimersFireInDeadlineOrderAndDroppedOnesNever) {
    RunLoop& loop = RunLoop::main();
    std::vector<int> order;
    auto late = loop.scheduleTimer(30ms, [&] { order.push_back(2); });
    auto early = loop.scheduleTimer(5ms, [&] { order.push_back(1); });
    auto dropped = loop.scheduleTimer(1ms, [&] { order.push_back(99); });
    dropped.reset();
    ASSERT_TRUE(loop.runUntil([&] { return order.size() == 2; }, kWatchdog));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(early->isValid()) << "a one-shot timer is spent once it fired";
}

TEST(RunLoop, ATimerMayDropItselfFromItsOwnCallback) {
    RunLoop& loop = RunLoop::main();
    std::unique_ptr<RunLoop::Timer> timer;
    int fired = 0;
    timer = loop.scheduleTimer(
        1ms,
        [&] {
            ++fired;
            timer.reset();
        },
        /*repeats=*/true);
    ASSERT_TRUE(loop.runUntil([&] { return !timer; }, kWatchdog));
    auto later = loop.scheduleTimer(20ms, [] {});
    loop.runUntil([&] { return !later->isValid(); }, kWatchdog);
    EXPECT_EQ(fired, 1);
}

TEST(RunLoop, RepeatingTimerKeepsFiringUntilInvalidated) {
    RunLoop& loop = RunLoop::main();
    int fired = 0;
    auto timer = loop.scheduleTimer(
        1ms, [&] { ++fired; }, true);
    ASSERT_TRUE(loop.runUntil([&] { return fired >= 3; }, kWatchdog));
    timer->invalidate();
    const int atStop = fired;
    auto settle = loop.scheduleTimer(10ms, [] {});
    loop.runUntil([&] { return !settle->isValid(); }, kWatchdog);
    EXPECT_EQ(fired, atStop);
}

TEST(RunLoop, RunUntilGivesUpAtItsTimeLimit) {
    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 20ms));
}

TEST(RunLoop, StopEndsRunFromAnotherThread) {
    RunLoop& loop = RunLoop::main();
    std::thread stopper([&] { loop.dispatch([&] { loop.stop(); }); });
    loop.run();
    stopper.join();
    SUCCEED();
}

TEST(RunLoopThread, ServesItsOwnLoopAndDrainsQueuedTasksBeforeJoining) {
    std::atomic<int> ran{0};
    std::atomic<bool> wrongThread{false};
    {
        RunLoopThread thread("test.loop");
        RunLoop& loop = thread.runLoop();
        EXPECT_FALSE(loop.isCurrent());
        for (int i = 0; i < 100; ++i)
            loop.dispatch([&] {
                if (!loop.isCurrent() || &RunLoop::current() != &loop)
                    wrongThread = true;
                ++ran;
            });
    }
    EXPECT_EQ(ran, 100);
    EXPECT_FALSE(wrongThread);
}

TEST(RunLoopThread, TimersOnTheThreadFireThere) {
    RunLoopThread thread("test.timer");
    RunLoop& loop = thread.runLoop();
    std::atomic<bool> fired{false};
    std::unique_ptr<RunLoop::Timer> timer;
    loop.dispatch([&] { timer = loop.scheduleTimer(2ms, [&] { fired = loop.isCurrent(); }); });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return fired.load(); }, kWatchdog));
    std::atomic<bool> cleared{false};
    loop.dispatch([&] {
        timer.reset();
        cleared = true;
    });
    RunLoop::main().runUntil([&] { return cleared.load(); }, kWatchdog);
}

} // namespace

namespace {

TEST(RunLoop, AnExceptionFromATaskOrTimerGoesToTheHandlerAndTheLoopGoesOn) {
    std::vector<std::string> caught;
    RunLoop::setUncaughtExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            caught.push_back(x.what());
        }
    });
    bool after = false;
    RunLoop& loop = RunLoop::main();
    loop.dispatch([] { throw std::runtime_error("from a task"); });
    loop.dispatch([&] { after = true; });
    auto timer = loop.scheduleTimer(1ms, [] { throw std::logic_error("from a timer"); });
    ASSERT_TRUE(loop.runUntil([&] { return after && caught.size() == 2; }, kWatchdog));
    EXPECT_EQ(caught, (std::vector<std::string>{"from a task", "from a timer"}));
    RunLoop::setUncaughtExceptionHandler(nullptr);
}

} // namespace
