#pragma once
// Strings and properties across the engine's C API: an owning JSStringRef, text in and out as
// UTF-8, and property access that reports a thrown JavaScript value as JSThrownValue.
// JavaScript thread only.

#include <JavaScriptCore/JavaScript.h>

#include <string>
#include <string_view>

// A JavaScript exception travelling through native code, back to the engine or to a caller.
struct JSThrownValue {
    JSValueRef value;
};

class JSString final {
public:
    // Lenient: bad UTF-8 becomes U+FFFD; NUL bytes are kept.
    explicit JSString(std::string_view utf8);
    explicit JSString(std::u16string_view utf16);
    // From text that isPlainAscii(): the engine keeps it as an 8-bit string.
    static JSString fromPlainAscii(const std::string& ascii);
    // Takes over a string the engine made (a "Copy" or "Create" result).
    static JSString adopt(JSStringRef string) { return JSString(string); }
    ~JSString();
    JSString(JSString&& other) noexcept : string_(other.string_) { other.string_ = nullptr; }
    JSString(const JSString&) = delete;
    JSString& operator=(const JSString&) = delete;
    JSString& operator=(JSString&&) = delete;

    JSStringRef get() const { return string_; }
    std::string utf8() const;

private:
    explicit JSString(JSStringRef string) : string_(string) {}
    JSStringRef string_;
};

JSValueRef makeString(JSContextRef ctx, std::string_view utf8);

// The JavaScript String(value) form; a value that cannot be turned into text (a symbol, a
// throwing toString) gives a placeholder instead of an exception.
std::string stringForm(JSContextRef ctx, JSValueRef value);

// Raise JSThrownValue when the engine throws (a getter or setter in script).
JSValueRef getProperty(JSContextRef ctx, JSObjectRef object, std::string_view name);
void setProperty(JSContextRef ctx, JSObjectRef object, std::string_view name, JSValueRef value);
// The global object's `name` as an object, or null when it is not one.
JSObjectRef globalObjectNamed(JSContextRef ctx, std::string_view name);
