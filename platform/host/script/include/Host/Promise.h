#pragma once
// The answer to one JavaScript call of a native method: settle it once with a value or a
// rejection, from any thread.
//
// Contract: copies share one promise. The first resolve() or reject() wins; later ones are
// ignored. If the last copy goes away unsettled, the promise is rejected with code "E_UNSETTLED",
// so the script is never left waiting. Settling is safe after the runtime that made the promise
// has gone: the answer is then dropped.

#include <Foundation/Value.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>

class Promise {
public:
    struct Rejection {
        std::string code;
        std::string message;
    };
    using Outcome = std::variant<Value, Rejection>;
    // Receives the outcome once, on the settling thread.
    using Settle = std::function<void(Outcome)>;

    explicit Promise(Settle settle);

    void resolve(Value value) const;
    void reject(std::string code, std::string message) const;
    bool isSettled() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};
