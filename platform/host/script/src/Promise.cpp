/*
 * Gives a native method an answer that is delivered at most once: the shared State sends its first
 * outcome to the settle callback, and an atomic exchange means that of concurrent resolve and
 * reject calls only one gets through. When the last copy is dropped without an answer, the State's
 * destructor rejects with E_UNSETTLED.
 */
#include <Host/Promise.h>

#include <atomic>

struct Promise::State {
    explicit State(Settle s) : settle(std::move(s)) {}
    ~State() {
        if (!settled.exchange(true))
            settle(
                Rejection{"E_UNSETTLED", "the native method ended without settling its promise"});
    }
    void deliver(Outcome outcome) {
        if (!settled.exchange(true))
            settle(std::move(outcome));
    }

    std::atomic<bool> settled{false};
    Settle settle;
};

Promise::Promise(Settle settle) : state_(std::make_shared<State>(std::move(settle))) {}

void Promise::resolve(Value value) const {
    state_->deliver(std::move(value));
}

void Promise::reject(std::string code, std::string message) const {
    state_->deliver(Rejection{std::move(code), std::move(message)});
}

bool Promise::isSettled() const {
    return state_->settled.load();
}
