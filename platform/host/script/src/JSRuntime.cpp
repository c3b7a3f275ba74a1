/*
 * Forwards each public JSRuntime call to a shared Impl, which owns the engine's global context and
 * the native state tied to it: registered roots, pending timers, pending promises and a settle
 * channel holding a pointer to the run loop. The constructor creates the context and installs the
 * globals. setModules may then replace host.modules, evaluate() runs the startup code and records
 * the bundle, and runApplication() calls a root the script registered. Creation and each later use
 * check that they run on the loop's thread.
 */
#include <Host/JSRuntime.h>

#include "JSErrors.h"
#include "JSRuntimeImpl.h"
#include "JSStrings.h"
#include "JSValueConversion.h"
#include "Utf8.h"

#include <Foundation/NSException.h>

#include <glib.h>
#include <glog/logging.h>

JSRuntime::JSRuntime(RunLoop& loop, std::vector<Module> modules)
    : impl_(std::make_shared<Impl>(loop, std::move(modules))) {
    impl_->install();
}

JSRuntime::JSRuntime(RunLoop& loop) : JSRuntime(loop, {}) {}

JSRuntime::~JSRuntime() = default;

void JSRuntime::setModules(std::vector<Module> modules) {
    impl_->setModules(std::move(modules));
}

std::optional<std::string> JSRuntime::evaluate(const ScriptSource& source) {
    return impl_->evaluate(source);
}

std::optional<std::string> JSRuntime::runApplication(const std::string& moduleName,
                                                     const Value& parameters) {
    return impl_->runApplication(moduleName, parameters);
}

JSRuntime::Impl::Impl(RunLoop& loop, std::vector<JSRuntime::Module> modules)
    : loop_(loop), modules_(std::move(modules)), channel_(std::make_shared<SettleChannel>()) {
    requireJSThread("created");
    // The engine schedules its deferred work on the creating thread's default main context.
    if (g_main_context_get_thread_default() != loop.context())
        throw NSException(NSInternalInconsistencyException,
                          "JSRuntime: the run loop's GMainContext is not the thread default");
    // The context is created only after both thread checks pass, so a failed check leaves nothing
    // to release.
    context_ = JSGlobalContextCreate(nullptr);
    channel_->loop = &loop_;
}

JSRuntime::Impl::~Impl() {
    if (!loop_.isCurrent())
        LOG(ERROR) << "JSRuntime destroyed off its JavaScript thread";
    {
        // The loop pointer is cleared under the channel's mutex before anything else is torn down,
        // so whatever reads the channel under that lock afterwards finds no loop.
        std::lock_guard lock(channel_->mutex);
        channel_->loop = nullptr;
    }
    // Every protected callback, argument, promise function and root is unprotected here, while the
    // context is still alive; the context itself is released last.
    for (auto& [id, timer] : timers_) {
        timer.timer.reset();
        JSValueUnprotect(context_, timer.callback);
        for (JSValueRef value : timer.arguments)
            JSValueUnprotect(context_, value);
    }
    timers_.clear();
    for (auto& [id, promise] : promises_) {
        JSValueUnprotect(context_, promise.resolve);
        JSValueUnprotect(context_, promise.reject);
    }
    promises_.clear();
    for (auto& [name, start] : roots_)
        JSValueUnprotect(context_, start);
    roots_.clear();
    JSGlobalContextRelease(context_);
}

void JSRuntime::Impl::requireJSThread(const char* what) const {
    if (!loop_.isCurrent())
        throw NSException(NSInternalInconsistencyException,
                          std::string("JSRuntime ") + what + " off its JavaScript thread");
}

void JSRuntime::Impl::install() {
    JSObjectRef global = JSContextGetGlobalObject(context_);
    JSObjectRef host = makeHostObject();
    // host.modules is attached before host becomes a global, so the script never sees a host
    // without modules.
    setProperty(context_, host, "modules", makeModulesObject());
    setProperty(context_, global, "host", host);
    setProperty(context_, global, "console", makeConsoleObject());
    setProperty(context_, global, "setTimeout",
                functionClass_.make(context_, "setTimeout", [this](JSContextRef, auto arguments) {
                    return setTimeout(arguments);
                }));
    setProperty(context_, global, "clearTimeout",
                functionClass_.make(context_, "clearTimeout", [this](JSContextRef, auto arguments) {
                    return clearTimeout(arguments);
                }));
}

void JSRuntime::Impl::setModules(std::vector<JSRuntime::Module> modules) {
    requireJSThread("used");
    modules_ = std::move(modules);
    // When no global host is found, only modules_ changes.
    if (JSObjectRef host = globalObjectNamed(context_, "host"))
        setProperty(context_, host, "modules", makeModulesObject());
}

JSRuntime::Impl::Evaluation JSRuntime::Impl::evaluateCode(const std::string& code,
                                                          const std::string& sourceURL) {
    // Plain ASCII, the usual bundle, goes in as 8-bit text, which the engine parses faster than
    // UTF-16; anything else is checked and converted here.
    std::optional<JSString> script;
    if (isPlainAscii(code)) {
        script.emplace(JSString::fromPlainAscii(code));
    } else {
        std::u16string utf16;
        // Invalid UTF-8 stops here before any evaluation and reports the byte offset within code.
        if (const std::optional<std::size_t> badAt = decodeUtf8Strict(code, utf16))
            return Evaluation{badAt, nullptr};
        script.emplace(utf16);
    }
    JSString url(sourceURL);
    Evaluation evaluation;
    // Line numbers start at 1, and a thrown exception lands in evaluation.exception; the script's
    // completion value is discarded.
    JSEvaluateScript(context_, script->get(), nullptr, url.get(), 1, &evaluation.exception);
    return evaluation;
}

std::optional<std::string> JSRuntime::Impl::evaluate(const ScriptSource& source) {
    requireJSThread("used");
    scriptPath_ = source.path;
    bundle_ = source.modules;
    // Clearing the loaded ids lets each newly evaluated script load its modules again.
    loadedModules_.clear();
    const Evaluation evaluation = evaluateCode(source.startupCode, source.path);
    if (evaluation.badUtf8At) {
        // Offsets are reported from the file's start: with N = 2 the startup code begins at byte
        // 28, so a bad byte at 5 is reported as byte 33, while a plain script reports 5.
        const std::uint64_t fileOffset =
            *evaluation.badUtf8At + (bundle_ ? bundle_->layout().header.startupOffset() : 0);
        return source.path + ": invalid UTF-8 at byte " + std::to_string(fileOffset) +
               " of the file";
    }
    if (evaluation.exception)
        return describeException(context_, evaluation.exception, source.path);
    return std::nullopt;
}

std::optional<std::string> JSRuntime::Impl::runApplication(const std::string& moduleName,
                                                           const Value& parameters) {
    requireJSThread("used");
    // Before any evaluate() there is no path, so errors name "(no script evaluated)" instead.
    const std::string file = scriptPath_.empty() ? "(no script evaluated)" : scriptPath_;
    const auto root = roots_.find(moduleName);
    if (root == roots_.end())
        return file + ": no root registered under \"" + moduleName + "\"";
    JSValueRef argument;
    try {
        // toJS may throw for a value it cannot convert; that becomes the returned error instead of
        // escaping.
        argument = toJS(context_, parameters);
    } catch (const std::exception& error) {
        return file + ": the parameters for \"" + moduleName +
               "\" cannot be passed: " + error.what();
    }
    JSValueRef exception = nullptr;
    // The start function is called with no this and one argument, and its return value is ignored.
    JSObjectCallAsFunction(context_, root->second, nullptr, 1, &argument, &exception);
    if (exception)
        return describeException(context_, exception, file);
    return std::nullopt;
}
