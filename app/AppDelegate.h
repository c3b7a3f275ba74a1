#pragma once
// The application's delegate: names the JavaScript module, gives it its initial properties,
// tells the host where the script lies and puts the launch screen over the root view.

#include <Host/HostAppDelegate.h>

class AppDelegate : public HostAppDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(
        std::shared_ptr<UIApplication> application,
        std::shared_ptr<const NSDictionary> launchOptions) override;

    std::shared_ptr<NSURL> sourceURLForBridge(const std::shared_ptr<HostBridge>& bridge) override;
    std::shared_ptr<NSURL> bundleURL() override;

    std::shared_ptr<UIView>
    createRootViewWithBridge(const std::shared_ptr<HostBridge>& bridge,
                             const std::shared_ptr<NSString>& moduleName,
                             const std::shared_ptr<const NSDictionary>& initialProperties) override;
};
