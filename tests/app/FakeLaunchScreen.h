#pragma once
// Test double for the launch-screen keeper's entry: records its calls and may fail.

#include <LaunchScreen/LaunchScreen.h>

#include <functional>
#include <string>
#include <vector>

struct FakeLaunchScreenCall {
    std::string storyboardName;
    std::weak_ptr<UIView> rootView;
    bool hadRootView = false;
};

struct FakeLaunchScreen {
    std::vector<FakeLaunchScreenCall> calls;
    // Runs inside the entry; may throw.
    std::function<void()> onCall;
    // The order of calls across the doubles, for tests that care.
    std::vector<std::string>* log = nullptr;
};

FakeLaunchScreen& fakeLaunchScreen();
