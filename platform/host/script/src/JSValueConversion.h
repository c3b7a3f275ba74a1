#pragma once
// Foundation Values to JavaScript and back. JavaScript thread only.
//
// To JavaScript: null, booleans, numbers, strings, arrays and plain objects. From JavaScript:
// undefined and null become null, functions and symbols become null, arrays become NSArrays and
// other objects NSDictionaries of their enumerable string keys. Nesting deeper than
// maxValueDepth (a cycle, say) raises ValueConversionError; a throwing getter raises
// JSThrownValue.

#include <Foundation/Value.h>

#include <JavaScriptCore/JavaScript.h>

#include <cstddef>
#include <stdexcept>

inline constexpr std::size_t maxValueDepth = 100;
inline constexpr std::size_t maxArrayLength = 1u << 24;

class ValueConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

JSValueRef toJS(JSContextRef ctx, const Value& value);
Value fromJS(JSContextRef ctx, JSValueRef value);
