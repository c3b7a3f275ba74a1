/*
 * Builds JavaScript error objects of a chosen kind and turns a thrown value into one log line.
 * makeError prefers the script's own global constructor, so the error gets that class's prototype,
 * and falls back to the engine's plain Error. describeException reads properties through
 * stringProperty, which turns failures into empty text, so a broken error object still yields a
 * line.
 */
#include "JSErrors.h"

#include "JSStrings.h"

#include <cmath>

namespace {

const char* constructorName(JSErrorKind kind) {
    switch (kind) {
    case JSErrorKind::typeError:
        return "TypeError";
    case JSErrorKind::rangeError:
        return "RangeError";
    case JSErrorKind::error:
        break;
    }
    return "Error";
}

// A property as text, or empty when it is missing, not a string or throws.
std::string stringProperty(JSContextRef ctx, JSObjectRef object, std::string_view name) {
    try {
        JSValueRef value = getProperty(ctx, object, name);
        return JSValueIsString(ctx, value) ? stringForm(ctx, value) : std::string();
    } catch (const JSThrownValue&) {
        return {};
    }
}

} // namespace

JSObjectRef makeError(JSContextRef ctx, JSErrorKind kind, std::string_view message) {
    JSValueRef argument = makeString(ctx, message);
    JSValueRef exception = nullptr;
    // A TypeError or RangeError comes from the global constructor; if that is missing or throws,
    // the result is a plain Error with the same message.
    if (kind != JSErrorKind::error) {
        JSObjectRef constructor = globalObjectNamed(ctx, constructorName(kind));
        if (constructor) {
            JSObjectRef error =
                JSObjectCallAsConstructor(ctx, constructor, 1, &argument, &exception);
            if (error && !exception)
                return error;
        }
    }
    return JSObjectMakeError(ctx, 1, &argument, nullptr);
}

std::string describeException(JSContextRef ctx, JSValueRef exception,
                              const std::string& fallbackFile) {
    if (!JSValueIsObject(ctx, exception))
        return fallbackFile + ": Uncaught " + stringForm(ctx, exception);
    JSObjectRef error = JSValueToObject(ctx, exception, nullptr);
    const std::string name = stringProperty(ctx, error, "name");
    const std::string message = stringProperty(ctx, error, "message");
    // An object with neither a name nor a message, such as a thrown {}, is described like a value
    // that is not an error.
    if (name.empty() && message.empty())
        return fallbackFile + ": Uncaught " + stringForm(ctx, exception);

    std::string file = stringProperty(ctx, error, "sourceURL");
    if (file.empty())
        file = fallbackFile;
    std::string where = file;
    try {
        JSValueRef line = getProperty(ctx, error, "line");
        if (JSValueIsNumber(ctx, line)) {
            const double number = JSValueToNumber(ctx, line, nullptr);
            if (std::isfinite(number) && number >= 0) {
                // Two appends: GCC 12 at -O3 misreads `":" + std::to_string(...)` as overlapping.
                where += ':';
                where += std::to_string(static_cast<long long>(number));
            }
        }
    } catch (const JSThrownValue&) {
    }
    return where + ": " + (name.empty() ? "Error" : name) + ": " + message;
}
