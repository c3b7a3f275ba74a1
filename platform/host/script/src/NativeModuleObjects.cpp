// The script's host.modules: one object per native module, its constants as properties and one
// promise-returning function per method. A call converts its arguments on the JavaScript thread,
// runs on the module's queue, and its answer comes back through the settle channel.

#include "JSErrors.h"
#include "JSRuntimeImpl.h"
#include "JSStrings.h"
#include "JSValueConversion.h"

#include <glog/logging.h>

// Each module with a non-null pointer becomes a property named by moduleName() on the returned
// object, and setProperty overwrites, so a later module with the same name replaces an earlier
// one.
JSObjectRef JSRuntime::Impl::makeModulesObject() {
    JSObjectRef modules = JSObjectMake(context_, nullptr, nullptr);
    for (const JSRuntime::Module& entry : modules_) {
        if (!entry.module)
            continue;
        const std::string name = entry.module->moduleName();
        JSObjectRef object = JSObjectMake(context_, nullptr, nullptr);
        if (entry.constants) {
            for (const auto& [key, value] : entry.constants->entries()) {
                // Only ValueConversionError is caught, so one constant that cannot convert is
                // logged and left out while the rest of the module is still installed.
                try {
                    setProperty(context_, object, key, toJS(context_, value));
                } catch (const ValueConversionError& error) {
                    LOG(ERROR) << "native module " << name << ": constant " << key
                               << " is left out: " << error.what();
                }
            }
        }
        for (const std::string& method : entry.module->methodNames()) {
            setProperty(context_, object, method,
                        functionClass_.make(
                            context_, method,
                            [this, module = entry.module, method](JSContextRef, auto arguments) {
                                return callNativeMethod(module, method, arguments);
                            }));
        }
        setProperty(context_, modules, name, object);
    }
    return modules;
}

JSValueRef JSRuntime::Impl::callNativeMethod(const std::shared_ptr<NativeModule>& module,
                                             const std::string& method,
                                             std::span<const JSValueRef> arguments) {
    JSObjectRef resolve = nullptr;
    JSObjectRef reject = nullptr;
    JSValueRef exception = nullptr;
    // The promise is made first so that a failed argument conversion can be reported by rejecting
    // it, not by throwing synchronously into the script.
    JSObjectRef promise = JSObjectMakeDeferredPromise(context_, &resolve, &reject, &exception);
    if (!promise)
        throw JSThrownValue{exception};

    std::vector<Value> values;
    try {
        for (JSValueRef argument : arguments)
            values.push_back(fromJS(context_, argument));
    } catch (const JSThrownValue& thrown) {
        JSObjectCallAsFunction(context_, reject, nullptr, 1, &thrown.value, nullptr);
        return promise;
    } catch (const ValueConversionError& error) {
        JSValueRef reason = makeError(context_, JSErrorKind::typeError,
                                      module->moduleName() + "." + method + ": " + error.what());
        JSObjectCallAsFunction(context_, reject, nullptr, 1, &reason, nullptr);
        return promise;
    }

    // Resolve and reject are protected only once the call goes to the queue; the early-reject
    // paths keep neither, so neither needs protecting there.
    const std::uint64_t id = nextPromiseId_++;
    JSValueProtect(context_, resolve);
    JSValueProtect(context_, reject);
    promises_.emplace(id, PendingPromise{resolve, reject});
    // The converted arguments and the native Promise move into the queued task, so the method runs
    // on the module's own queue, away from the JavaScript thread.
    module->methodQueue().dispatch([module, method,
                                    arguments = NSArray::arrayWithItems(std::move(values)),
                                    answer = makeNativePromise(id)] {
        try {
            module->invoke(method, arguments, answer);
        } catch (const std::exception& error) {
            // A Promise delivers only its first outcome, so a method that resolved and then threw
            // keeps its resolved answer.
            answer.reject("E_EXCEPTION", error.what());
        } catch (...) {
            answer.reject("E_EXCEPTION", "the native method failed");
        }
    });
    return promise;
}

Promise JSRuntime::Impl::makeNativePromise(std::uint64_t id) {
    // Any thread: the answer travels to the JavaScript thread and is dropped when the runtime
    // has gone by then.
    return Promise([channel = channel_, runtime = weak_from_this(), id](Promise::Outcome outcome) {
        // The mutex stays held across the dispatch, so the loop pointer cannot be cleared between
        // the check and its use.
        std::lock_guard lock(channel->mutex);
        if (!channel->loop)
            return;
        channel->loop->dispatch([runtime, id, outcome = std::move(outcome)] {
            // The weak_ptr lets an answer that arrives after the runtime is gone be dropped
            // instead of reaching a destroyed Impl.
            if (const std::shared_ptr<Impl> impl = runtime.lock())
                impl->settlePromise(id, outcome);
        });
    });
}

void JSRuntime::Impl::settlePromise(std::uint64_t id, const Promise::Outcome& outcome) {
    const auto found = promises_.find(id);
    // An unknown id has already been settled, so a second answer for it is ignored.
    if (found == promises_.end())
        return;
    const PendingPromise pending = found->second;
    promises_.erase(found);

    JSObjectRef settle = pending.resolve;
    JSValueRef answer;
    if (const Value* value = std::get_if<Value>(&outcome)) {
        try {
            answer = toJS(context_, *value);
        } catch (const ValueConversionError& error) {
            // A value that cannot be converted turns the resolve into a rejection with a
            // TypeError.
            settle = pending.reject;
            answer = makeError(context_, JSErrorKind::typeError, error.what());
        }
    } else {
        const auto& rejection = std::get<Promise::Rejection>(outcome);
        JSObjectRef error = makeError(context_, JSErrorKind::error, rejection.message);
        // The rejection code goes on the Error's code property, for example "E_EXCEPTION" when the
        // native method threw.
        setProperty(context_, error, "code", makeString(context_, rejection.code));
        settle = pending.reject;
        answer = error;
    }
    JSObjectCallAsFunction(context_, settle, nullptr, 1, &answer, nullptr);
    // Both functions are unprotected only after the settle call, so they stay alive while it runs.
    JSValueUnprotect(context_, pending.resolve);
    JSValueUnprotect(context_, pending.reject);
}
