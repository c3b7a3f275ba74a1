#pragma once
// JavaScript errors made and read by native code. JavaScript thread only.

#include <JavaScriptCore/JavaScript.h>

#include <string>
#include <string_view>

enum class JSErrorKind { error, typeError, rangeError };

// A new Error (or TypeError, RangeError) with `message`.
JSObjectRef makeError(JSContextRef ctx, JSErrorKind kind, std::string_view message);

// One line for an uncaught exception: "<file>:<line>: <Name>: <message>". The file is the
// error's sourceURL, or `fallbackFile` when it has none; a thrown value that is not an error
// reads "<file>: Uncaught <String(value)>". Never throws.
std::string describeException(JSContextRef ctx, JSValueRef exception,
                              const std::string& fallbackFile);
