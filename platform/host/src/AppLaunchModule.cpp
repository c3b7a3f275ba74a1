/*
 * Native module with one method, getInitialURL. It resolves with the launch options' URL entry
 * when that entry is a string and with an empty Value otherwise, and it rejects every other method
 * name.
 */
#include <Host/AppLaunchModule.h>

void AppLaunchModule::invoke(const std::string& method, std::shared_ptr<const NSArray>,
                             Promise promise) {
    if (method != "getInitialURL") {
        promise.reject("E_UNKNOWN_METHOD", "AppLaunch has no method \"" + method + "\"");
        return;
    }
    const Value* url = launchOptions_ ? launchOptions_->objectForKey(kURLKey) : nullptr;
    promise.resolve(url && url->isString() ? *url : Value());
}
