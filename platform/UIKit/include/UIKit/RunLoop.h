#pragma once
// A thread's run loop: a queue of tasks and a set of timers, served one at a time on the thread
// that owns the loop.
//
// Contract:
// - Each thread has at most one RunLoop; RunLoop::main() is the process's main thread's loop,
//   RunLoop::current() the calling thread's (made on first use).
// - dispatch() may be called from any thread; tasks run on the loop's thread in the order they
//   were dispatched. Many dispatches between two turns of the loop cost one wake-up.
// - Timers are made, fired and destroyed on the loop's thread. Dropping a Timer cancels it; a
//   timer may be dropped from inside its own callback.
// - run() serves the loop until stop(); runUntil() serves it until a condition holds or a time
//   limit passes (tests use it as their watchdog).

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;

class RunLoop final {
public:
    using Task = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    static RunLoop& main();
    static RunLoop& current();

    // Called, on the loop's thread, with an exception that a task or timer of any loop let out.
    // Without a handler such an exception ends the process (std::terminate). Thread-safe.
    using ExceptionHandler = std::function<void(std::exception_ptr)>;
    static void setUncaughtExceptionHandler(ExceptionHandler handler);

    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Queues `task` to run on this loop's thread. Thread-safe.
    void dispatch(Task task);
    // True on the thread that owns this loop.
    bool isCurrent() const;

    // Serves the loop until stop() is called (from any thread) while it runs; a stop() that
    // comes before run() starts is forgotten.
    void run();
    void stop();
    // Serves the loop until `done` answers true or `timeout` has passed; answers `done()`.
    // `done` is asked after every task and at least every few milliseconds, so it may watch
    // state that another thread changes.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    class Timer final {
    public:
        ~Timer();
        Timer(const Timer&) = delete;
        Timer& operator=(const Timer&) = delete;
        bool isValid() const;
        void invalidate();

    private:
        friend class RunLoop;
        Timer(RunLoop& loop, Clock::duration interval, bool repeats, Task task);
        static int fire(void* self);
        GSource* source_ = nullptr;
        Clock::duration interval_;
        bool repeats_;
        std::shared_ptr<Task> task_;
    };
    // A timer that runs `task` after `interval`, once or every `interval`.
    [[nodiscard]] std::unique_ptr<Timer> scheduleTimer(Clock::duration interval, Task task,
                                                       bool repeats = false);

    GMainContext* context() const { return context_; }

private:
    friend class RunLoopThread;
    explicit RunLoop(GMainContext* context);
    static int serveQueue(void* self);

    GMainContext* context_;
    GSource* wakeSource_;
    // The owning thread's id; 0 while a RunLoopThread's thread has not yet claimed its loop.
    std::atomic<pid_t> owner_;
    std::mutex mutex_;
    std::vector<Task> queue_;
    bool stopRequested_ = false;
};

// A thread of its own that serves a RunLoop until the object is destroyed. The loop's
// GMainContext is the thread's default context, so libraries that schedule work on "the
// current thread's main context" land on this loop. The constructor does not wait for the
// thread to start: tasks dispatched before then run once it does.
class RunLoopThread final {
public:
    explicit RunLoopThread(const char* name);
    // Stops the loop after the tasks already queued and joins the thread.
    ~RunLoopThread();
    RunLoopThread(const RunLoopThread&) = delete;
    RunLoopThread& operator=(const RunLoopThread&) = delete;

    RunLoop& runLoop() { return *loop_; }

private:
    std::unique_ptr<RunLoop> loop_;
    std::thread thread_;
};
