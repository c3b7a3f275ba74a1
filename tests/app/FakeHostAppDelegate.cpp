#include "FakeHostAppDelegate.h"

#include <Foundation/NSException.h>

FakeHostBase& fakeHostBase() {
    static FakeHostBase base;
    return base;
}

HostAppDelegate::HostAppDelegate() = default;
HostAppDelegate::~HostAppDelegate() = default;

bool HostAppDelegate::applicationDidFinishLaunchingWithOptions(
    std::shared_ptr<UIApplication> application, std::shared_ptr<const NSDictionary> launchOptions) {
    auto& fake = fakeHostBase();
    return fake.launch ? fake.launch(*this, application, launchOptions) : true;
}

std::shared_ptr<NSURL> HostAppDelegate::sourceURLForBridge(const std::shared_ptr<HostBridge>&) {
    throw NSException(NSInternalInconsistencyException, "base has no location");
}

std::shared_ptr<NSURL> HostAppDelegate::bundleURL() {
    throw NSException(NSInternalInconsistencyException, "base has no location");
}

std::shared_ptr<UIView> HostAppDelegate::createRootViewWithBridge(
    const std::shared_ptr<HostBridge>& bridge, const std::shared_ptr<NSString>& moduleName,
    const std::shared_ptr<const NSDictionary>& initialProperties) {
    auto& fake = fakeHostBase();
    return fake.createRootView ? fake.createRootView(bridge, moduleName, initialProperties)
                               : std::make_shared<UIView>();
}

void HostAppDelegate::customizeRootView(const std::shared_ptr<UIView>&) {}
