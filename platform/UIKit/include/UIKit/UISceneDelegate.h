#pragma once
// What the platform tells a scene's delegate. Nothing of it is used by this application yet;
// the interface exists so that an application delegate can serve as a scene's delegate.

#include <Foundation/NSObject.h>

class UISceneDelegate {
public:
    virtual ~UISceneDelegate() = default;
};
