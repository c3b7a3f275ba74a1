#pragma once
// Native functions for the script: a JavaScript function object that owns a std::function and
// calls it. A C++ exception never crosses the engine: JSThrownValue is thrown on to the script
// as it is, any other exception becomes an Error with its message.
//
// Threads: JavaScript thread only. One JSFunctionClass per runtime; it must outlive the
// context's last use (the function objects free their std::function when collected).

#include <JavaScriptCore/JavaScript.h>

#include <functional>
#include <span>
#include <string_view>

using NativeFunction =
    std::function<JSValueRef(JSContextRef ctx, std::span<const JSValueRef> arguments)>;

// Argument `i`, or undefined when the call had fewer.
JSValueRef argumentAt(JSContextRef ctx, std::span<const JSValueRef> arguments, std::size_t i);

class JSFunctionClass final {
public:
    JSFunctionClass();
    ~JSFunctionClass();
    JSFunctionClass(const JSFunctionClass&) = delete;
    JSFunctionClass& operator=(const JSFunctionClass&) = delete;

    // A function object named `name` (Function.prototype is its prototype, so bind and call work).
    JSObjectRef make(JSContextRef ctx, std::string_view name, NativeFunction function) const;

private:
    JSClassRef class_;
};
