/*
 * Answers a class's name as a new string object.
 */
#include <Foundation/NSStringFromClass.h>

std::shared_ptr<NSString> NSStringFromClass(const Class& cls) {
    return NSString::stringWithString(cls.name());
}
