#pragma once
// The base of objects that take part in the application's event handling: the application,
// views and view controllers, and the application's delegate.

#include <Foundation/NSObject.h>

class UIResponder : public NSObject {};
