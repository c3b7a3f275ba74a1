#pragma once
// The runtime's state, shared by the files that install its globals. JavaScript thread only,
// except SettleChannel, which other threads use to send promise answers back.
//
// Ownership: JSRuntime owns the Impl through the one shared_ptr; promise answers and timers hold
// weak_ptrs and lock them on arrival on the JavaScript thread. Every JavaScript value kept here
// is protected from the collector until it is dropped.

#include "JSFunctionClass.h"

#include <Host/JSRuntime.h>
#include <Host/Promise.h>

#include <JavaScriptCore/JavaScript.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <vector>

class JSRuntime::Impl final : public std::enable_shared_from_this<JSRuntime::Impl> {
public:
    Impl(RunLoop& loop, std::vector<JSRuntime::Module> modules);
    ~Impl();

    void install();
    void setModules(std::vector<JSRuntime::Module> modules);
    std::optional<std::string> evaluate(const ScriptSource& source);
    std::optional<std::string> runApplication(const std::string& moduleName,
                                              const Value& parameters);

private:
    // The way back to the JavaScript thread for promise answers; closed when the runtime goes.
    struct SettleChannel {
        std::mutex mutex;
        RunLoop* loop = nullptr;
    };
    struct PendingTimer {
        std::unique_ptr<RunLoop::Timer> timer;
        JSObjectRef callback;
        std::vector<JSValueRef> arguments;
    };
    struct PendingPromise {
        JSObjectRef resolve;
        JSObjectRef reject;
    };

    void requireJSThread(const char* what) const;

    // host
    JSObjectRef makeHostObject();
    JSValueRef registerRoot(std::span<const JSValueRef> arguments);
    JSValueRef loadModule(std::span<const JSValueRef> arguments);
    // console
    JSObjectRef makeConsoleObject();
    // setTimeout / clearTimeout
    JSValueRef setTimeout(std::span<const JSValueRef> arguments);
    JSValueRef clearTimeout(std::span<const JSValueRef> arguments);
    void fireTimer(std::uint64_t id);
    // host.modules
    JSObjectRef makeModulesObject();
    JSValueRef callNativeMethod(const std::shared_ptr<NativeModule>& module,
                                const std::string& method, std::span<const JSValueRef> arguments);
    Promise makeNativePromise(std::uint64_t id);
    void settlePromise(std::uint64_t id, const Promise::Outcome& outcome);

    // Evaluates `code` under `sourceURL`: either a byte offset of bad UTF-8 (nothing ran), or
    // the exception it threw (null when none).
    struct Evaluation {
        std::optional<std::size_t> badUtf8At;
        JSValueRef exception = nullptr;
    };
    Evaluation evaluateCode(const std::string& code, const std::string& sourceURL);
    JSValueRef argument(std::span<const JSValueRef> arguments, std::size_t i) const {
        return argumentAt(context_, arguments, i);
    }

    RunLoop& loop_;
    std::vector<JSRuntime::Module> modules_;
    JSFunctionClass functionClass_;
    JSGlobalContextRef context_ = nullptr;
    std::shared_ptr<SettleChannel> channel_;

    std::string scriptPath_;
    std::shared_ptr<const IndexedBundle> bundle_;
    std::set<std::uint32_t> loadedModules_;
    std::map<std::string, JSObjectRef, std::less<>> roots_;
    std::map<std::uint64_t, PendingTimer> timers_;
    std::uint64_t nextTimerId_ = 1;
    std::map<std::uint64_t, PendingPromise> promises_;
    std::uint64_t nextPromiseId_ = 1;
};
