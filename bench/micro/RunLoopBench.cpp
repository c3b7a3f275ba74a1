// The run loop across threads: a task dispatched to another thread's loop and an answer
// dispatched back, and a burst of tasks from one thread to another.

#include <UIKit/RunLoop.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>

namespace {

using namespace std::chrono_literals;

void BM_DispatchRoundTrip(benchmark::State& state) {
    RunLoopThread worker("bench.worker");
    RunLoop& here = RunLoop::current();
    for (auto _ : state) {
        bool answered = false;
        worker.runLoop().dispatch(
            [&here, &answered] { here.dispatch([&answered] { answered = true; }); });
        if (!here.runUntil([&] { return answered; }, 10s))
            state.SkipWithError("no answer within 10 s");
    }
}
BENCHMARK(BM_DispatchRoundTrip);

void BM_DispatchBurst(benchmark::State& state) {
    RunLoopThread worker("bench.worker");
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::atomic<int> done{0};
        for (int i = 0; i < count; ++i)
            worker.runLoop().dispatch([&done] { done.fetch_add(1, std::memory_order_release); });
        while (done.load(std::memory_order_acquire) < count) {
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DispatchBurst)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
