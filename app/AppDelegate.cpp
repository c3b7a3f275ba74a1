/*
 * Sets the module name and an empty property dictionary before handing launch to the base class,
 * resolves the script from the main bundle for the bridge, and lays the BootSplash storyboard over
 * the root view that the base class builds.
 */
#include "AppDelegate.h"

#include <Foundation/NSBundle.h>
#include <LaunchScreen/LaunchScreen.h>

bool AppDelegate::applicationDidFinishLaunchingWithOptions(
    std::shared_ptr<UIApplication> application, std::shared_ptr<const NSDictionary> launchOptions) {
    setModuleName(NSString::stringWithString("quorvale"));
    setInitialProperties(NSDictionary::dictionary());
    return HostAppDelegate::applicationDidFinishLaunchingWithOptions(application, launchOptions);
}

std::shared_ptr<NSURL> AppDelegate::sourceURLForBridge(const std::shared_ptr<HostBridge>&) {
    return bundleURL();
}

std::shared_ptr<NSURL> AppDelegate::bundleURL() {
    // Resolves main.jsbundle at the bundle root; the launch benchmark replaces exactly that file
    // in its copies of the application.
    return NSBundle::mainBundle()->URLForResource("main", "jsbundle");
}

std::shared_ptr<UIView> AppDelegate::createRootViewWithBridge(
    const std::shared_ptr<HostBridge>& bridge, const std::shared_ptr<NSString>& moduleName,
    const std::shared_ptr<const NSDictionary>& initialProperties) {
    std::shared_ptr<UIView> rootView =
        HostAppDelegate::createRootViewWithBridge(bridge, moduleName, initialProperties);
    LaunchScreen::initWithStoryboard("BootSplash", rootView);
    return rootView;
}
