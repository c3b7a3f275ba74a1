// Installs, while the process loads, the push-notification module's wrapper around the
// application delegate's launch: the client starts with the launch options before the delegate
// sees them.

#include <Push/PushNotificationClient.h>

#include <UIKit/UIApplication.h>

namespace {

bool launchThroughPush(const std::shared_ptr<UIApplication>& application,
                       const UIApplication::LaunchOptions& launchOptions,
                       const UIApplication::Launch& next) {
    PushNotificationClient::shared().startWithLaunchOptions(launchOptions);
    return next(application, launchOptions);
}

const bool installed = [] {
    UIApplication::addDelegateObserver(
        [](UIApplication& application) { application.addLaunchWrapper(launchThroughPush); });
    return true;
}();

} // namespace
