#pragma once
// Makes the root view of a module: creates the bridge (which asks for the script's location
// through this factory) and then asks the application delegate for the view.
//
// Main thread only. The factory holds the application delegate weakly; once the delegate has
// gone it answers no location and makes no view.

#include <Host/HostBridgeDelegate.h>

#include <UIKit/UIView.h>

#include <Foundation/NSString.h>
#include <Foundation/Value.h>

#include <memory>

class HostAppDelegate;

class HostRootViewFactory final : public NSObject, public HostBridgeDelegate {
public:
    explicit HostRootViewFactory(std::weak_ptr<HostAppDelegate> delegate)
        : delegate_(std::move(delegate)) {}

    // The root view for `moduleName`. The view's initial properties are a copy of
    // `initialProperties` (none reads as empty) with "concurrentRoot" added, true only under the
    // newer architecture.
    std::shared_ptr<UIView>
    viewWithModuleName(const std::shared_ptr<NSString>& moduleName,
                       const std::shared_ptr<const NSDictionary>& initialProperties,
                       const std::shared_ptr<const NSDictionary>& launchOptions);

    // The bridge this factory made last; none before the first view.
    const std::shared_ptr<HostBridge>& bridge() const { return bridge_; }

    std::shared_ptr<NSURL> sourceURLForBridge(const std::shared_ptr<HostBridge>& bridge) override;

private:
    std::weak_ptr<HostAppDelegate> delegate_;
    std::shared_ptr<HostBridge> bridge_;
};
