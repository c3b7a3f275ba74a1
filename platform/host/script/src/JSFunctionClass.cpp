/*
 * Defines one JavaScriptCore class whose objects carry a heap-allocated NativeFunction as private
 * data. Calling such an object runs the function through callNative, and collecting it deletes the
 * function in finalizeNative. make() allocates the function, links the object to
 * Function.prototype and sets its name.
 */
#include "JSFunctionClass.h"

#include "JSErrors.h"
#include "JSStrings.h"

#include <exception>

namespace {

JSValueRef callNative(JSContextRef ctx, JSObjectRef function, JSObjectRef, std::size_t count,
                      const JSValueRef arguments[], JSValueRef* exception) {
    auto* native = static_cast<NativeFunction*>(JSObjectGetPrivate(function));
    // An object without private data does nothing and returns undefined.
    if (!native)
        return JSValueMakeUndefined(ctx);
    try {
        JSValueRef result = (*native)(ctx, std::span<const JSValueRef>(arguments, count));
        // A native function that returns nullptr gives the script undefined.
        return result ? result : JSValueMakeUndefined(ctx);
    } catch (const JSThrownValue& thrown) {
        *exception = thrown.value;
    } catch (const std::exception& error) {
        *exception = makeError(ctx, JSErrorKind::error, error.what());
    } catch (...) {
        *exception = makeError(ctx, JSErrorKind::error, "a native function failed");
    }
    return JSValueMakeUndefined(ctx);
}

void finalizeNative(JSObjectRef function) {
    delete static_cast<NativeFunction*>(JSObjectGetPrivate(function));
}

} // namespace

JSValueRef argumentAt(JSContextRef ctx, std::span<const JSValueRef> arguments, std::size_t i) {
    return i < arguments.size() ? arguments[i] : JSValueMakeUndefined(ctx);
}

JSFunctionClass::JSFunctionClass() {
    JSClassDefinition definition = kJSClassDefinitionEmpty;
    definition.className = "HostFunction";
    definition.callAsFunction = callNative;
    definition.finalize = finalizeNative;
    class_ = JSClassCreate(&definition);
}

JSFunctionClass::~JSFunctionClass() {
    JSClassRelease(class_);
}

JSObjectRef JSFunctionClass::make(JSContextRef ctx, std::string_view name,
                                  NativeFunction function) const {
    // The new NativeFunction is owned by the object from here on; finalizeNative frees it when the
    // object is collected.
    JSObjectRef object = JSObjectMake(ctx, class_, new NativeFunction(std::move(function)));
    if (JSObjectRef constructor = globalObjectNamed(ctx, "Function"))
        JSObjectSetPrototype(ctx, object, getProperty(ctx, constructor, "prototype"));
    JSValueRef exception = nullptr;
    JSObjectSetProperty(ctx, object, JSString("name").get(), makeString(ctx, name),
                        kJSPropertyAttributeReadOnly | kJSPropertyAttributeDontEnum, &exception);
    return object;
}
