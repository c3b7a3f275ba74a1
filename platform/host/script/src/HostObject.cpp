// The script's `host` object: registerRoot and loadModule (host.modules is made in
// NativeModuleObjects.cpp).

#include "JSErrors.h"
#include "JSRuntimeImpl.h"
#include "JSStrings.h"

#include <Host/ScriptLoadError.h>

#include <cmath>
#include <limits>

JSObjectRef JSRuntime::Impl::makeHostObject() {
    JSObjectRef host = JSObjectMake(context_, nullptr, nullptr);
    // Both lambdas capture this and pass the raw arguments on to the members below.
    setProperty(context_, host, "registerRoot",
                functionClass_.make(context_, "registerRoot", [this](JSContextRef, auto arguments) {
                    return registerRoot(arguments);
                }));
    setProperty(context_, host, "loadModule",
                functionClass_.make(context_, "loadModule", [this](JSContextRef, auto arguments) {
                    return loadModule(arguments);
                }));
    return host;
}

// Stores the start function under its name for runApplication, replacing any function already
// stored under that name, and returns undefined.
JSValueRef JSRuntime::Impl::registerRoot(std::span<const JSValueRef> arguments) {
    JSValueRef name = argument(arguments, 0);
    JSValueRef start = argument(arguments, 1);
    if (!JSValueIsString(context_, name))
        throw JSThrownValue{makeError(context_, JSErrorKind::typeError,
                                      "host.registerRoot: the module name must be a string, got " +
                                          stringForm(context_, name))};
    // Values that are not objects become null here, so numbers, strings and undefined reach the
    // same TypeError as an object that cannot be called.
    JSObjectRef function =
        JSValueIsObject(context_, start) ? JSValueToObject(context_, start, nullptr) : nullptr;
    if (!function || !JSObjectIsFunction(context_, function))
        throw JSThrownValue{makeError(context_, JSErrorKind::typeError,
                                      "host.registerRoot: the start of \"" +
                                          stringForm(context_, name) + "\" must be a function")};
    // The function is protected before it is stored, so the collector keeps it alive while only
    // roots_ refers to it. When the name is taken, the old function loses its protection and is
    // replaced, so each stored function holds one protection even if the same function is
    // registered twice.
    JSValueProtect(context_, function);
    auto [entry, inserted] = roots_.try_emplace(stringForm(context_, name), function);
    if (!inserted) {
        JSValueUnprotect(context_, entry->second);
        entry->second = function;
    }
    return nullptr;
}

// Runs a bundle module's code at most once per evaluate(); a later call for an already loaded id
// returns undefined at once without reading the file.
JSValueRef JSRuntime::Impl::loadModule(std::span<const JSValueRef> arguments) {
    JSValueRef idValue = argument(arguments, 0);
    const double number =
        JSValueIsNumber(context_, idValue) ? JSValueToNumber(context_, idValue, nullptr) : -1;
    // Values that are not numbers arrive as -1 and NaN fails both comparisons, so all of them are
    // rejected; 2.5 fails the trunc test, and 4294967296 is past the 32-bit range.
    if (!(number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) ||
        std::trunc(number) != number)
        throw JSThrownValue{
            makeError(context_, JSErrorKind::typeError,
                      "host.loadModule: the module id must be a non-negative integer, got " +
                          stringForm(context_, idValue))};
    const auto id = static_cast<std::uint32_t>(number);
    if (!bundle_)
        throw JSThrownValue{makeError(context_, JSErrorKind::error,
                                      "host.loadModule(" + std::to_string(id) +
                                          "): " + scriptPath_ +
                                          " is a plain script, not an indexed bundle")};
    if (loadedModules_.contains(id))
        return nullptr;

    std::string code;
    try {
        code = bundle_->readModule(id);
    } catch (const ScriptLoadError& error) {
        // A bad id, an empty entry or a read error reaches the script as a plain Error carrying
        // the ScriptLoadError text, which names the file and the module.
        throw JSThrownValue{makeError(context_, JSErrorKind::error, error.what())};
    }
    // Marked before it runs, so a module that loads itself does not run twice; a module that
    // throws stays loaded too.
    loadedModules_.insert(id);
    // For id 3 of app.bundle the engine sees "app.bundle (module 3)", which then appears in that
    // module's errors.
    const std::string sourceURL = scriptPath_ + " (module " + std::to_string(id) + ")";
    const Evaluation evaluation = evaluateCode(code, sourceURL);
    if (evaluation.badUtf8At)
        throw JSThrownValue{makeError(context_, JSErrorKind::error,
                                      sourceURL + ": invalid UTF-8 at byte " +
                                          std::to_string(*evaluation.badUtf8At) +
                                          " of the module")};
    if (evaluation.exception)
        throw JSThrownValue{evaluation.exception};
    return nullptr;
}
