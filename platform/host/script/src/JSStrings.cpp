/*
 * Wraps the engine's reference-counted JSStringRef in an owning JSString and builds text and
 * property helpers on it. UTF-8 input is decoded leniently to UTF-16 before the engine sees it,
 * and output is re-encoded from the engine's UTF-16 characters, so only fromPlainAscii hands the
 * engine 8-bit text. The property helpers turn an exception the engine reports into a thrown
 * JSThrownValue, so callers unwind with C++ exceptions.
 */
#include "JSStrings.h"

#include "Utf8.h"

// JSChar and char16_t are both unsigned 16-bit UTF-16 code units; the engine itself treats
// them as the same type.
static_assert(sizeof(JSChar) == sizeof(char16_t));

JSString::JSString(std::string_view utf8)
    : JSString(std::u16string_view(decodeUtf8Lenient(utf8))) {}

JSString::JSString(std::u16string_view utf16)
    : string_(JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(utf16.data()),
                                           utf16.size())) {}

JSString JSString::fromPlainAscii(const std::string& ascii) {
    // The engine's only 8-bit way in: it reads up to the NUL that ends c_str().
    return JSString(JSStringCreateWithUTF8CString(ascii.c_str()));
}

JSString::~JSString() {
    if (string_)
        JSStringRelease(string_);
}

std::string JSString::utf8() const {
    // A moved-from JSString holds null, so it reads as empty text instead of passing null to the
    // engine.
    if (!string_)
        return {};
    const JSChar* characters = JSStringGetCharactersPtr(string_);
    return encodeUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(characters),
                                          JSStringGetLength(string_)));
}

JSValueRef makeString(JSContextRef ctx, std::string_view utf8) {
    return JSValueMakeString(ctx, JSString(utf8).get());
}

std::string stringForm(JSContextRef ctx, JSValueRef value) {
    JSValueRef exception = nullptr;
    JSStringRef string = JSValueToStringCopy(ctx, value, &exception);
    // JSValueToStringCopy returns null when the conversion throws, and the exception is not passed
    // on, so a symbol gives the placeholder.
    if (!string)
        return "[value without a string form]";
    // adopt takes over the Copy result, so it is released when the temporary goes.
    return JSString::adopt(string).utf8();
}

JSValueRef getProperty(JSContextRef ctx, JSObjectRef object, std::string_view name) {
    JSValueRef exception = nullptr;
    JSValueRef value = JSObjectGetProperty(ctx, object, JSString(name).get(), &exception);
    if (exception)
        throw JSThrownValue{exception};
    return value;
}

void setProperty(JSContextRef ctx, JSObjectRef object, std::string_view name, JSValueRef value) {
    JSValueRef exception = nullptr;
    JSObjectSetProperty(ctx, object, JSString(name).get(), value, kJSPropertyAttributeNone,
                        &exception);
    if (exception)
        throw JSThrownValue{exception};
}

JSObjectRef globalObjectNamed(JSContextRef ctx, std::string_view name) {
    JSValueRef value = getProperty(ctx, JSContextGetGlobalObject(ctx), name);
    // A missing global reads as undefined, which is not an object, so it gives null here; a
    // throwing getter on the global still raises JSThrownValue from getProperty.
    if (!JSValueIsObject(ctx, value))
        return nullptr;
    return JSValueToObject(ctx, value, nullptr);
}
