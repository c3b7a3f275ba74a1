#pragma once
// What the application tells its delegate. The launch message is sent once, on the main
// thread, when launching has finished.

#include <Foundation/Value.h>

#include <memory>

class UIApplication;

class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    // `launchOptions` tells why the application was launched; none for an ordinary launch.
    virtual bool
    applicationDidFinishLaunchingWithOptions(std::shared_ptr<UIApplication> application,
                                             std::shared_ptr<const NSDictionary> launchOptions) {
        (void)application;
        (void)launchOptions;
        return true;
    }
};
