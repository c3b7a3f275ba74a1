#pragma once
// The host's application-delegate base: an application's delegate derives from it, sets the
// module name and the initial properties, and lets the base launch.
//
// Main thread only. The base keeps the module name and initial properties it is given (the very
// objects, not copies) and reads each once, during its launch. Its launch prepares the host once
// per process, makes the root-view factory (which holds this delegate weakly), has it make the
// root view (the bridge asks for the script's location on the way, then the root-view hook is
// called), lets customizeRootView see the view, and then shows it in a key, visible window the
// size of the main screen. It always answers true; failures to load the script are handled
// after the launch message has been answered.
//
// Subclasses answer the location hooks: the base has no location of its own, and its versions
// raise an NSException.

#include <Host/HostBridgeDelegate.h>

#include <UIKit/UIApplicationDelegate.h>
#include <UIKit/UIResponder.h>
#include <UIKit/UISceneDelegate.h>
#include <UIKit/UIView.h>
#include <UIKit/UIWindow.h>

#include <Foundation/NSString.h>
#include <Foundation/NSURL.h>
#include <Foundation/Value.h>

#include <memory>

class HostRootViewFactory;

class HostAppDelegate : public UIResponder, public UIApplicationDelegate, public UISceneDelegate {
public:
    HostAppDelegate();
    ~HostAppDelegate() override;

    const std::shared_ptr<NSString>& moduleName() const { return moduleName_; }
    void setModuleName(std::shared_ptr<NSString> name) { moduleName_ = std::move(name); }
    const std::shared_ptr<const NSDictionary>& initialProperties() const {
        return initialProperties_;
    }
    void setInitialProperties(std::shared_ptr<const NSDictionary> properties) {
        initialProperties_ = std::move(properties);
    }

    // The window the launch made; none before.
    const std::shared_ptr<UIWindow>& window() const { return window_; }
    const std::shared_ptr<HostRootViewFactory>& rootViewFactory() const { return rootViewFactory_; }

    bool applicationDidFinishLaunchingWithOptions(
        std::shared_ptr<UIApplication> application,
        std::shared_ptr<const NSDictionary> launchOptions) override;

    // The script's location for `bridge`. The base has none and raises an NSException.
    virtual std::shared_ptr<NSURL> sourceURLForBridge(const std::shared_ptr<HostBridge>& bridge);
    // The script's location in the application's bundle. The base has none and raises an
    // NSException.
    virtual std::shared_ptr<NSURL> bundleURL();

    // Makes the root view for `moduleName`: the host's root view, which runs that module on
    // `bridge` with `initialProperties`, on the system background colour.
    virtual std::shared_ptr<UIView>
    createRootViewWithBridge(const std::shared_ptr<HostBridge>& bridge,
                             const std::shared_ptr<NSString>& moduleName,
                             const std::shared_ptr<const NSDictionary>& initialProperties);
    // Sees the root view once it is made, before it goes into the window. Does nothing here.
    virtual void customizeRootView(const std::shared_ptr<UIView>& rootView);

    // The host's newer architecture; off unless a subclass turns it on. This headless host has
    // only the classic one, and ignores the switch beyond what it tells the root component.
    virtual bool newArchitectureEnabled() const { return false; }

private:
    std::shared_ptr<NSString> moduleName_;
    std::shared_ptr<const NSDictionary> initialProperties_;
    std::shared_ptr<HostRootViewFactory> rootViewFactory_;
    std::shared_ptr<UIWindow> window_;
};
