/*
 * Application delegate that, at launch, has a HostRootViewFactory build the root view and its
 * bridge for the configured module name and initial properties. It then lets customizeRootView
 * adjust that view and installs it, under a plain view controller, in a new screen-sized key
 * window. The two script-location methods raise NSInternalInconsistencyException, so a working
 * application supplies its own location. createRootViewWithBridge and customizeRootView are the
 * other points a subclass can change.
 */
#include <Host/HostAppDelegate.h>
#include <Host/HostBridge.h>
#include <Host/HostRootView.h>
#include <Host/HostRootViewFactory.h>

#include <Host/HostLog.h>

#include <UIKit/UIApplication.h>
#include <UIKit/UIScreen.h>
#include <UIKit/UIViewController.h>

#include <Foundation/NSException.h>

HostAppDelegate::HostAppDelegate() = default;
HostAppDelegate::~HostAppDelegate() = default;

bool HostAppDelegate::applicationDidFinishLaunchingWithOptions(
    std::shared_ptr<UIApplication> application, std::shared_ptr<const NSDictionary> launchOptions) {
    (void)application;
    HostLogInit();
    // The factory reaches the delegate through a weak reference it locks, so it needs an owning
    // shared_ptr to this object, which retain provides.
    auto self = std::dynamic_pointer_cast<HostAppDelegate>(retain(static_cast<UIResponder*>(this)));
    rootViewFactory_ = std::make_shared<HostRootViewFactory>(self);

    const std::shared_ptr<NSString> name = moduleName_;
    const std::shared_ptr<const NSDictionary> properties = initialProperties_;
    std::shared_ptr<UIView> rootView =
        rootViewFactory_->viewWithModuleName(name, properties, launchOptions);
    customizeRootView(rootView);

    window_ = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    auto controller = std::make_shared<UIViewController>();
    controller->setView(rootView);
    window_->setRootViewController(controller);
    // The same object also acts as the window scene's delegate.
    window_->windowScene()->setDelegate(std::static_pointer_cast<UISceneDelegate>(self));
    window_->makeKeyAndVisible();
    return true;
}

std::shared_ptr<NSURL> HostAppDelegate::sourceURLForBridge(const std::shared_ptr<HostBridge>&) {
    throw NSException(NSInternalInconsistencyException,
                      "sourceURLForBridge: the application delegate must give the script's "
                      "location; the host has none of its own");
}

std::shared_ptr<NSURL> HostAppDelegate::bundleURL() {
    throw NSException(NSInternalInconsistencyException,
                      "bundleURL: the application delegate must give the script's location; the "
                      "host has none of its own");
}

std::shared_ptr<UIView> HostAppDelegate::createRootViewWithBridge(
    const std::shared_ptr<HostBridge>& bridge, const std::shared_ptr<NSString>& moduleName,
    const std::shared_ptr<const NSDictionary>& initialProperties) {
    auto view = HostRootView::create(bridge, moduleName, initialProperties);
    view->setBackgroundColor(UIColor::systemBackgroundColor());
    return view;
}

void HostAppDelegate::customizeRootView(const std::shared_ptr<UIView>&) {}
