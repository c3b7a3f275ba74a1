#pragma once
// The name of a class as a string object that the caller owns.

#include <Foundation/Class.h>
#include <Foundation/NSString.h>

std::shared_ptr<NSString> NSStringFromClass(const Class& cls);
