// The script's setTimeout and clearTimeout, served by the JavaScript thread's RunLoop. Each
// pending timer owns its RunLoop::Timer and keeps its callback and arguments protected until it
// fires or is cleared.

#include "JSErrors.h"
#include "JSRuntimeImpl.h"
#include "JSStrings.h"

#include <glog/logging.h>

#include <chrono>
#include <cmath>

namespace {

// Delays as the script gives them: missing, negative or not a number means now; longer than
// 2^31 - 1 ms is capped there.
std::chrono::microseconds delayFrom(JSContextRef ctx, JSValueRef value) {
    double milliseconds = JSValueIsUndefined(ctx, value) ? 0 : JSValueToNumber(ctx, value, nullptr);
    if (!(milliseconds > 0))
        milliseconds = 0;
    milliseconds = std::min(milliseconds, 2147483647.0);
    return std::chrono::microseconds(static_cast<std::int64_t>(milliseconds * 1000));
}

} // namespace

JSValueRef JSRuntime::Impl::setTimeout(std::span<const JSValueRef> arguments) {
    JSValueRef callbackValue = argument(arguments, 0);
    JSObjectRef callback = JSValueIsObject(context_, callbackValue)
                               ? JSValueToObject(context_, callbackValue, nullptr)
                               : nullptr;
    if (!callback || !JSObjectIsFunction(context_, callback))
        throw JSThrownValue{makeError(context_, JSErrorKind::typeError,
                                      "setTimeout: the first argument must be a function")};
    const std::chrono::microseconds delay = delayFrom(context_, argument(arguments, 1));

    const std::uint64_t id = nextTimerId_++;
    PendingTimer pending;
    pending.callback = callback;
    JSValueProtect(context_, callback);
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        JSValueProtect(context_, arguments[i]);
        pending.arguments.push_back(arguments[i]);
    }
    // The timer lives in timers_, which the Impl owns, so `this` outlives it.
    pending.timer = loop_.scheduleTimer(delay, [this, id] { fireTimer(id); });
    timers_.emplace(id, std::move(pending));
    return JSValueMakeNumber(context_, static_cast<double>(id));
}

JSValueRef JSRuntime::Impl::clearTimeout(std::span<const JSValueRef> arguments) {
    JSValueRef idValue = argument(arguments, 0);
    if (!JSValueIsNumber(context_, idValue))
        return nullptr;
    const double number = JSValueToNumber(context_, idValue, nullptr);
    if (!(number >= 1) || number >= static_cast<double>(nextTimerId_) ||
        std::trunc(number) != number)
        return nullptr;
    const auto found = timers_.find(static_cast<std::uint64_t>(number));
    if (found == timers_.end())
        return nullptr;
    PendingTimer pending = std::move(found->second);
    timers_.erase(found);
    JSValueUnprotect(context_, pending.callback);
    for (JSValueRef value : pending.arguments)
        JSValueUnprotect(context_, value);
    return nullptr;
}

void JSRuntime::Impl::fireTimer(std::uint64_t id) {
    const auto found = timers_.find(id);
    if (found == timers_.end())
        return;
    // Out of the table first: the callback may clear or set timers. The RunLoop::Timer is
    // dropped inside its own callback, which the loop allows.
    PendingTimer pending = std::move(found->second);
    timers_.erase(found);
    JSValueRef exception = nullptr;
    JSObjectCallAsFunction(context_, pending.callback, nullptr, pending.arguments.size(),
                           pending.arguments.data(), &exception);
    if (exception)
        LOG(ERROR) << describeException(context_, exception, scriptPath_);
    JSValueUnprotect(context_, pending.callback);
    for (JSValueRef value : pending.arguments)
        JSValueUnprotect(context_, value);
}
