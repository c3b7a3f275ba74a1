#pragma once
// Test doubles for the host's delegate base: the application's own code is linked against these
// instead of the host, so tests see exactly what it hands the base and what it does with the
// answers.

#include <Host/HostAppDelegate.h>

#include <functional>
#include <memory>

struct FakeHostBase {
    // What the base's launch does; by default it answers true.
    std::function<bool(HostAppDelegate&, std::shared_ptr<UIApplication>&,
                       std::shared_ptr<const NSDictionary>&)>
        launch;
    // What the base's root-view creation does; by default it makes a plain view.
    std::function<std::shared_ptr<UIView>(const std::shared_ptr<HostBridge>&,
                                          const std::shared_ptr<NSString>&,
                                          const std::shared_ptr<const NSDictionary>&)>
        createRootView;
};

// The doubles' behaviour for the running test; reset by each fixture.
FakeHostBase& fakeHostBase();
