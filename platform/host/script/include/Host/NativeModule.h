#pragma once
// A native module as the script sees it: host.modules.<moduleName>, one promise-returning method
// per name in methodNames(), and its constants as properties.
//
// Contract: shared-owned. The host reads moduleName(), methodNames() and constantsToExport() on
// the main thread before the script runs. invoke() is called on methodQueue()'s thread (the main
// loop for modules that touch UIKit), one call per JavaScript call; it must settle `promise`
// exactly once, from any thread. An exception thrown by invoke() rejects the promise.

#include <Host/Promise.h>

#include <Foundation/Value.h>
#include <UIKit/RunLoop.h>

#include <memory>
#include <string>
#include <vector>

class NativeModule {
public:
    virtual ~NativeModule() = default;
    virtual std::string moduleName() const = 0;
    virtual RunLoop& methodQueue() = 0;
    virtual std::vector<std::string> methodNames() const = 0;
    virtual std::shared_ptr<const NSDictionary> constantsToExport() = 0;
    virtual void invoke(const std::string& method, std::shared_ptr<const NSArray> arguments,
                        Promise promise) = 0;
};
