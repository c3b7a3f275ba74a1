// AppDelegate launched in process with the real host and keeper, from a bundle folder holding the
// shipped resources.

#include "AppDelegate.h"

#include <Host/HostBridge.h>
#include <Host/HostRootView.h>
#include <LaunchScreen/LaunchScreenKeeper.h>

#include <Foundation/Foundation.h>
#include <UIKit/UIKit.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(Shell, LaunchShowsTheLaunchScreenOverTheRootViewUntilTheShippedScriptHidesIt) {
    // The keeper tracks one launch screen per process, so this is the only launch here.
    fs::path bundle = fs::temp_directory_path() / ("shell-" + std::to_string(::getpid()) + ".app");
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    for (const char* resource : {"main.jsbundle", "BootSplash.storyboard"})
        fs::copy_file(fs::path(APP_RESOURCES) / resource, bundle / resource);
    NSBundle::setMainBundle(NSBundle::bundleWithPath(bundle.string()));

    auto application = std::make_shared<UIApplication>();
    UIApplication::setSharedApplication(application);
    auto delegate = std::make_shared<AppDelegate>();
    application->setDelegate(delegate);
    bool launched = false;
    RunLoop::main().dispatch([&] { launched = application->deliverLaunch(nullptr); });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return launched; }, std::chrono::seconds(10)));

    auto window = delegate->window();
    ASSERT_TRUE(window && window->isKeyWindow());
    auto root = std::dynamic_pointer_cast<HostRootView>(window->rootViewController()->view());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->moduleName()->UTF8String(), "quorvale");
    auto keeper = LaunchScreenKeeper::shared();
    auto launch = keeper->launchView();
    ASSERT_TRUE(launch);
    EXPECT_EQ(root->subviews().back(), launch) << "the launch screen is on top";
    EXPECT_EQ(root->subviews().front(), root->contentView()) << "the content beneath it";
    EXPECT_EQ(launch->frame(), UIScreen::mainScreen()->bounds()) << "it covers the screen";
    EXPECT_EQ(launch->autoresizingMask(), 18u);

    // The shipped script hides it with a fade once its root component has started.
    ASSERT_TRUE(
        RunLoop::main().runUntil([&] { return !keeper->isVisible(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(keeper->hasClockRunOut());
    EXPECT_EQ(root->subviews().size(), 1u);
    EXPECT_FALSE(application->isTerminating());

    // The keeper keeps the root view, and so the bridge, for the rest of the process: stop the
    // bridge's engine now, as the process would on its way out.
    root->bridge()->invalidate();
    application->setDelegate(nullptr);
    UIApplication::setSharedApplication(nullptr);
    NSBundle::setMainBundle(nullptr);
    fs::remove_all(bundle);
}

} // namespace
