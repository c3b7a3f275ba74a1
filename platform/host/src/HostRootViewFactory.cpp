/*
 * Builds the root view for the application delegate. It creates a bridge with itself as the
 * bridge's delegate, adds the delegate's concurrentRoot flag to the initial properties, and has
 * the delegate create the view. Script-location requests from the bridge are passed on to the
 * application delegate.
 */
#include <Host/HostAppDelegate.h>
#include <Host/HostBridge.h>
#include <Host/HostRootViewFactory.h>

#include <Foundation/Milestones.h>

std::shared_ptr<UIView> HostRootViewFactory::viewWithModuleName(
    const std::shared_ptr<NSString>& moduleName,
    const std::shared_ptr<const NSDictionary>& initialProperties,
    const std::shared_ptr<const NSDictionary>& launchOptions) {
    auto delegate = delegate_.lock();
    if (!delegate)
        return nullptr;
    const auto source = initialProperties ? initialProperties : NSDictionary::dictionary();
    auto properties =
        source->dictionaryBySettingObject("concurrentRoot", delegate->newArchitectureEnabled());
    bridge_ = HostBridge::create(std::static_pointer_cast<HostRootViewFactory>(retain(this)),
                                 launchOptions);
    auto view = delegate->createRootViewWithBridge(bridge_, moduleName, properties);
    Milestones::mark("root view created");
    return view;
}

std::shared_ptr<NSURL>
HostRootViewFactory::sourceURLForBridge(const std::shared_ptr<HostBridge>& bridge) {
    auto delegate = delegate_.lock();
    // With the application delegate gone, the bridge gets a null location and reports that none
    // was given.
    return delegate ? delegate->sourceURLForBridge(bridge) : nullptr;
}
