#pragma once
// The JavaScript engine as the host uses it: one global context with the host's globals
// (host.registerRoot, host.modules, host.loadModule, console, setTimeout, clearTimeout).
//
// Threads: made, used and destroyed on the JavaScript thread only, whose RunLoop is passed in and
// whose GMainContext must be that thread's default (RunLoopThread sees to it): the engine runs
// its deferred work there. Native methods run on their module's queue and settle back here.
// Destroying the runtime drops pending timers and promises; answers arriving later are ignored.
//
// Errors come back as one line: "<file>:<line>: <ErrorName>: <message>".

#include <Host/NativeModule.h>
#include <Host/ScriptSource.h>

#include <Foundation/Value.h>
#include <UIKit/RunLoop.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class JSRuntime final {
public:
    // A module and the constants the host read from it on the main thread.
    struct Module {
        std::shared_ptr<NativeModule> module;
        std::shared_ptr<const NSDictionary> constants;
    };

    // Raises NSException when not called on `loop`'s thread.
    JSRuntime(RunLoop& loop, std::vector<Module> modules);
    // The same with no modules yet, so the engine can start before their constants are known;
    // setModules() adds them.
    explicit JSRuntime(RunLoop& loop);
    ~JSRuntime();
    JSRuntime(const JSRuntime&) = delete;
    JSRuntime& operator=(const JSRuntime&) = delete;

    // Replaces host.modules with `modules`. Meant for before evaluate().
    void setModules(std::vector<Module> modules);

    // Runs the script's startup code and keeps its bundle for host.loadModule. Answers the error,
    // or none on success.
    [[nodiscard]] std::optional<std::string> evaluate(const ScriptSource& source);

    // Calls the start function registered under `moduleName` with `parameters` (the host passes
    // {rootTag, initialProps}). Answers the error, or none on success.
    [[nodiscard]] std::optional<std::string> runApplication(const std::string& moduleName,
                                                            const Value& parameters);

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};
