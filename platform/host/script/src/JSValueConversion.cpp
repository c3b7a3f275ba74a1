/*
 * Converts between Foundation Values and JavaScript values recursively, with a depth counter that
 * starts at 0 in toJS and fromJS and grows by one for each array element or property level.
 * checkDepth runs at every level before any work is done, so a cyclic object stops with
 * ValueConversionError instead of recursing without end. Errors travel as C++ exceptions:
 * ValueConversionError for too much depth or too long an array, and JSThrownValue when a getter
 * throws.
 */
#include "JSValueConversion.h"

#include "JSStrings.h"

#include <string>

namespace {

// With maxValueDepth at 100, depth 100 is still accepted and only the next level throws; an array
// that contains itself fails after 101 descents.
void checkDepth(std::size_t depth) {
    if (depth > maxValueDepth)
        throw ValueConversionError("a value is nested more than " + std::to_string(maxValueDepth) +
                                   " levels deep (is it cyclic?)");
}

JSValueRef toJSAt(JSContextRef ctx, const Value& value, std::size_t depth) {
    checkDepth(depth);
    if (value.isBool())
        return JSValueMakeBoolean(ctx, value.boolValue());
    if (value.isNumber())
        return JSValueMakeNumber(ctx, value.numberValue());
    if (value.isString())
        return makeString(ctx, value.stringValue());
    if (value.isArray()) {
        // Built element by element: the array roots each element as soon as it is made.
        JSObjectRef array = JSObjectMakeArray(ctx, 0, nullptr, nullptr);
        const auto& items = value.arrayValue()->items();
        for (std::size_t i = 0; i < items.size(); ++i)
            JSObjectSetPropertyAtIndex(ctx, array, static_cast<unsigned>(i),
                                       toJSAt(ctx, items[i], depth + 1), nullptr);
        return array;
    }
    if (value.isDictionary()) {
        JSObjectRef object = JSObjectMake(ctx, nullptr, nullptr);
        for (const auto& [key, item] : value.dictionaryValue()->entries())
            setProperty(ctx, object, key, toJSAt(ctx, item, depth + 1));
        return object;
    }
    // Null and any Value kind not tested above both become JavaScript null.
    return JSValueMakeNull(ctx);
}

Value fromJSAt(JSContextRef ctx, JSValueRef value, std::size_t depth) {
    checkDepth(depth);
    switch (JSValueGetType(ctx, value)) {
    case kJSTypeBoolean:
        return JSValueToBoolean(ctx, value);
    case kJSTypeNumber:
        return JSValueToNumber(ctx, value, nullptr);
    case kJSTypeString:
        // A string always has a string form, so this only re-encodes the engine's UTF-16 as UTF-8.
        return stringForm(ctx, value);
    case kJSTypeObject:
        break;
    default: // undefined, null, symbol, bigint
        return nullptr;
    }
    JSObjectRef object = JSValueToObject(ctx, value, nullptr);
    // JSValueGetType reports functions as objects, so they are caught here before the array and
    // dictionary branches.
    if (JSObjectIsFunction(ctx, object))
        return nullptr;
    if (JSValueIsArray(ctx, object)) {
        const double length = JSValueToNumber(ctx, getProperty(ctx, object, "length"), nullptr);
        // The length is checked before reserve, so a script cannot request an oversized
        // allocation; 2^24 elements is the most accepted.
        if (length > static_cast<double>(maxArrayLength))
            throw ValueConversionError("an array of " + std::to_string(length) +
                                       " elements is too long to pass to native code");
        std::vector<Value> items;
        items.reserve(static_cast<std::size_t>(length));
        // Holes in a sparse array read as undefined and so become null.
        for (unsigned i = 0; i < static_cast<unsigned>(length); ++i) {
            JSValueRef exception = nullptr;
            JSValueRef item = JSObjectGetPropertyAtIndex(ctx, object, i, &exception);
            if (exception)
                throw JSThrownValue{exception};
            items.push_back(fromJSAt(ctx, item, depth + 1));
        }
        return NSArray::arrayWithItems(std::move(items));
    }
    NSDictionary::Entries entries;
    JSPropertyNameArrayRef names = JSObjectCopyPropertyNames(ctx, object);
    // The guard releases the name array on every exit, including the throws below.
    struct Release {
        JSPropertyNameArrayRef names;
        ~Release() { JSPropertyNameArrayRelease(names); }
    } release{names};
    const std::size_t count = JSPropertyNameArrayGetCount(names);
    for (std::size_t i = 0; i < count; ++i) {
        JSStringRef name = JSPropertyNameArrayGetNameAtIndex(names, i);
        // GetNameAtIndex does not hand over ownership, so the name is retained first to balance
        // the release JSString makes.
        std::string key = JSString::adopt(JSStringRetain(name)).utf8();
        JSValueRef exception = nullptr;
        JSValueRef item = JSObjectGetProperty(ctx, object, name, &exception);
        if (exception)
            throw JSThrownValue{exception};
        // If two names give the same UTF-8 key, the later one wins.
        entries.insert_or_assign(std::move(key), fromJSAt(ctx, item, depth + 1));
    }
    return NSDictionary::dictionaryWithEntries(std::move(entries));
}

} // namespace

JSValueRef toJS(JSContextRef ctx, const Value& value) {
    return toJSAt(ctx, value, 0);
}

Value fromJS(JSContextRef ctx, JSValueRef value) {
    return fromJSAt(ctx, value, 0);
}
