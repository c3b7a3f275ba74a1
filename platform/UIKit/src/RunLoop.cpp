#include <UIKit/RunLoop.h>

#include <glib.h>
#include <unistd.h>

#include <string>

namespace {

thread_local RunLoop* currentLoop = nullptr;

struct HandlerSlot {
    std::mutex mutex;
    RunLoop::ExceptionHandler handler;
};

HandlerSlot& handlerSlot() {
    static HandlerSlot slot;
    return slot;
}

// Runs a task or timer callback; an exception it lets out goes to the process's handler, since
// unwinding through the C frames of the loop would end the process without a word.
void runGuarded(const RunLoop::Task& task) {
    try {
        task();
    } catch (...) {
        RunLoop::ExceptionHandler handler;
        {
            std::lock_guard lock(handlerSlot().mutex);
            handler = handlerSlot().handler;
        }
        if (!handler)
            throw;
        handler(std::current_exception());
    }
}

pid_t currentThread() {
    return gettid();
}

gint64 monotonicMicroseconds(RunLoop::Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

struct LoopSource {
    GSource base;
};

// A source that is ready exactly when its ready time says so; its callback does the work.
gboolean dispatchReady(GSource* source, GSourceFunc callback, gpointer data) {
    (void)source;
    return callback ? callback(data) : G_SOURCE_REMOVE;
}

GSourceFuncs readyTimeFuncs = {nullptr, nullptr, dispatchReady, nullptr, nullptr, nullptr};

} // namespace

RunLoop& RunLoop::main() {
    static RunLoop* loop = [] {
        auto* l = new RunLoop(g_main_context_ref(g_main_context_default()));
        l->owner_ = getpid();
        return l;
    }();
    return *loop;
}

RunLoop& RunLoop::current() {
    if (currentLoop)
        return *currentLoop;
    if (currentThread() == getpid())
        return currentLoop = &main(), *currentLoop;
    // A thread that was not started as a RunLoopThread gets a loop of its own, kept until the
    // thread ends.
    thread_local std::unique_ptr<RunLoop> own;
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    own.reset(new RunLoop(context));
    currentLoop = own.get();
    return *own;
}

RunLoop::RunLoop(GMainContext* context) : context_(context), owner_(currentThread()) {
    wakeSource_ = g_source_new(&readyTimeFuncs, sizeof(LoopSource));
    g_source_set_name(wakeSource_, "RunLoop queue");
    g_source_set_priority(wakeSource_, G_PRIORITY_DEFAULT);
    g_source_set_callback(wakeSource_, &RunLoop::serveQueue, this, nullptr);
    g_source_set_ready_time(wakeSource_, -1);
    g_source_attach(wakeSource_, context_);
}

RunLoop::~RunLoop() {
    g_source_destroy(wakeSource_);
    g_source_unref(wakeSource_);
    g_main_context_unref(context_);
}

bool RunLoop::isCurrent() const {
    return currentThread() == owner_;
}

void RunLoop::dispatch(Task task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    g_source_set_ready_time(wakeSource_, 0);
}

int RunLoop::serveQueue(void* self) {
    auto* loop = static_cast<RunLoop*>(self);
    g_source_set_ready_time(loop->wakeSource_, -1);
    std::vector<Task> tasks;
    {
        std::lock_guard lock(loop->mutex_);
        tasks.swap(loop->queue_);
    }
    for (Task& task : tasks)
        runGuarded(task);
    return G_SOURCE_CONTINUE;
}

void RunLoop::run() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = false;
    }
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopRequested_)
                break;
        }
        g_main_context_iteration(context_, TRUE);
    }
}

void RunLoop::stop() {
    {
        std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    g_main_context_wakeup(context_);
}

bool RunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // The condition may change on another thread without waking this loop, so a timer wakes it
    // now and then to look again; the deadline check ends the wait.
    auto poll = scheduleTimer(
        std::min<Clock::duration>(timeout, std::chrono::milliseconds(5)), [] {}, /*repeats=*/true);
    while (!done()) {
        if (Clock::now() >= deadline)
            return done();
        g_main_context_iteration(context_, TRUE);
    }
    return true;
}

std::unique_ptr<RunLoop::Timer> RunLoop::scheduleTimer(Clock::duration interval, Task task,
                                                       bool repeats) {
    return std::unique_ptr<Timer>(new Timer(*this, interval, repeats, std::move(task)));
}

RunLoop::Timer::Timer(RunLoop& loop, Clock::duration interval, bool repeats, Task task)
    : interval_(std::max(interval, Clock::duration::zero())), repeats_(repeats),
      task_(std::make_shared<Task>(std::move(task))) {
    source_ = g_source_new(&readyTimeFuncs, sizeof(LoopSource));
    g_source_set_name(source_, "RunLoop timer");
    g_source_set_callback(source_, &Timer::fire, this, nullptr);
    g_source_set_ready_time(source_, g_get_monotonic_time() + monotonicMicroseconds(interval_));
    g_source_attach(source_, loop.context_);
}

RunLoop::Timer::~Timer() {
    invalidate();
}

bool RunLoop::Timer::isValid() const {
    return source_ != nullptr;
}

void RunLoop::Timer::invalidate() {
    if (!source_)
        return;
    g_source_destroy(source_);
    g_source_unref(source_);
    source_ = nullptr;
}

int RunLoop::Timer::fire(void* self) {
    auto* timer = static_cast<Timer*>(self);
    GSource* source = timer->source_;
    // The task may destroy this timer; keep what is needed past that point.
    std::shared_ptr<Task> task = timer->task_;
    const bool repeats = timer->repeats_;
    const auto interval = timer->interval_;
    if (!repeats)
        g_source_set_ready_time(source, -1);
    else
        g_source_set_ready_time(source, g_get_monotonic_time() + monotonicMicroseconds(interval));
    g_source_ref(source);
    runGuarded(*task);
    const bool destroyed = g_source_is_destroyed(source);
    g_source_unref(source);
    if (!destroyed && !repeats)
        timer->invalidate();
    return G_SOURCE_CONTINUE;
}

RunLoopThread::RunLoopThread(const char* name) {
    // The loop is made here, so callers may dispatch to it at once; waiting for a new thread to
    // be scheduled costs the caller milliseconds on a busy machine.
    loop_.reset(new RunLoop(g_main_context_new()));
    loop_->owner_ = 0;
    // Made here, before the thread that would otherwise make it first (push_thread_default asks
    // for it): GLib guards that first making with atomics ThreadSanitizer cannot see.
    g_main_context_default();
    thread_ = std::thread([loop = loop_.get(), threadName = std::string(name)] {
        pthread_setname_np(pthread_self(), threadName.c_str());
        loop->owner_ = currentThread();
        g_main_context_push_thread_default(loop->context());
        currentLoop = loop;
        loop->run();
        currentLoop = nullptr;
        g_main_context_pop_thread_default(loop->context());
    });
}

RunLoopThread::~RunLoopThread() {
    RunLoop* loop = loop_.get();
    loop->dispatch([loop] { loop->stop(); });
    thread_.join();
    loop_.reset();
}

void RunLoop::setUncaughtExceptionHandler(ExceptionHandler handler) {
    std::lock_guard lock(handlerSlot().mutex);
    handlerSlot().handler = std::move(handler);
}
