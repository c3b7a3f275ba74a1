#pragma once
// A main bundle folder holding the shipped launch storyboard, a root view with content at its
// bottom the way the host makes it, and a keeper of the test's own.

#include <LaunchScreen/LaunchScreenKeeper.h>

#include <Host/HostBridge.h>

#include <Foundation/Foundation.h>
#include <UIKit/UIKit.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

class KeeperFixture : public ::testing::Test {
protected:
    void SetUp() override { useBundle("Quorvale.app"); }
    void TearDown() override {
        keeper_.reset();
        NSBundle::setMainBundle(nullptr);
        std::filesystem::remove_all(folder_);
    }

    void useBundle(const std::string& name) {
        if (!folder_.empty())
            std::filesystem::remove_all(folder_);
        folder_ = std::filesystem::temp_directory_path() /
                  ("keeper-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        bundle_ = folder_ / name;
        std::filesystem::create_directories(bundle_);
        std::filesystem::copy_file(BOOT_SPLASH_STORYBOARD, bundle_ / "BootSplash.storyboard");
        NSBundle::setMainBundle(NSBundle::bundleWithPath(bundle_.string()));
    }

    // Serves the main run loop until `done`, with a watchdog far beyond any of the keeper's times.
    static bool runUntil(const std::function<bool()>& done) {
        return RunLoop::main().runUntil(done, std::chrono::seconds(10));
    }
    static void post(const char* name) {
        NSNotificationCenter::defaultCenter()->postNotificationName(name);
    }

    std::filesystem::path folder_;
    std::filesystem::path bundle_;
    std::shared_ptr<LaunchScreenKeeper> keeper_ = std::make_shared<LaunchScreenKeeper>();
    std::shared_ptr<UIView> root_ = [] {
        auto root = std::make_shared<UIView>(CGRectZero);
        auto content = std::make_shared<UIView>(CGRectZero);
        content->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                     UIViewAutoresizingFlexibleHeight);
        root->insertSubviewAtIndex(content, 0);
        return root;
    }();
};
