/*
 * Script-facing module over the keeper. constantsToExport reports whether the key window is in
 * dark appearance, and isVisible resolves with the keeper's state. hide reads the fade option and
 * resolves its promise with true when the keeper answers.
 */
#include <LaunchScreen/LaunchScreenModule.h>

#include <UIKit/UIApplication.h>
#include <UIKit/UIWindow.h>

std::shared_ptr<const NSDictionary> LaunchScreenModule::constantsToExport() {
    auto application = UIApplication::sharedApplication();
    // No application, or no key window, reads as not dark.
    auto window = application ? application->keyWindow() : nullptr;
    const bool dark = window && window->userInterfaceStyle() == UIUserInterfaceStyle::Dark;
    return NSDictionary::dictionaryWithEntries({{"darkAppearance", dark}});
}

void LaunchScreenModule::invoke(const std::string& method, std::shared_ptr<const NSArray> arguments,
                                Promise promise) {
    if (method == "isVisible") {
        promise.resolve(keeper_->isVisible());
        return;
    }
    if (method != "hide") {
        promise.reject("E_UNKNOWN_METHOD", "LaunchScreen has no method \"" + method + "\"");
        return;
    }
    // hide({fade}): anything but an options object with fade === true hides without fading.
    bool fade = false;
    if (arguments && arguments->count() > 0)
        if (const auto& options = (*arguments)[0].dictionaryValue())
            if (const Value* value = options->objectForKey("fade"))
                fade = value->boolValue();
    // The promise is copied into the answer, which the keeper may call well after this returns,
    // once the launch screen is gone.
    keeper_->hide(fade, [promise](bool done) { promise.resolve(done); });
}
