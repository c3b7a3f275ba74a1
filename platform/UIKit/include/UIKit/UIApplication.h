#pragma once
// The application object: one per process, made by UIApplicationMain. Main thread only.
//
// It keeps the application delegate (strongly: the delegate lives as long as the process),
// the scene, and the key window. Components that must see the launch before the delegate does
// register a launch wrapper when the delegate is set (see addDelegateObserver); the launch message
// passes through the wrappers, outermost first, and then reaches the delegate.

#include <UIKit/UIApplicationDelegate.h>
#include <UIKit/UIResponder.h>
#include <UIKit/UIWindowScene.h>

#include <Foundation/Value.h>

#include <functional>
#include <memory>
#include <vector>

class UIWindow;

inline constexpr const char* UIApplicationWillTerminateNotification =
    "UIApplicationWillTerminateNotification";

class UIApplication : public UIResponder {
public:
    using LaunchOptions = std::shared_ptr<const NSDictionary>;
    using Launch = std::function<bool(const std::shared_ptr<UIApplication>&, const LaunchOptions&)>;
    // Runs around the delegate's launch: may do work first, then calls `next` with the same or
    // other arguments and answers what it returns.
    using LaunchWrapper = std::function<bool(const std::shared_ptr<UIApplication>&,
                                             const LaunchOptions&, const Launch& next)>;
    using DelegateObserver = std::function<void(UIApplication&)>;

    // The application object, or none before UIApplicationMain has made it.
    static std::shared_ptr<UIApplication> sharedApplication();
    // Makes `application` the shared application (UIApplicationMain does; tests may).
    static void setSharedApplication(std::shared_ptr<UIApplication> application);

    // Called every time a delegate is set, before setDelegate returns. Components use it to add
    // their launch wrapper. Thread-safe; typically called while the process loads.
    static void addDelegateObserver(DelegateObserver observer);

    std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate);
    void addLaunchWrapper(LaunchWrapper wrapper);

    // Sends the launch message through the wrappers to the delegate; answers its result.
    bool deliverLaunch(const LaunchOptions& launchOptions);

    std::shared_ptr<UIWindowScene> windowScene() const { return scene_; }
    std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<UIWindow>& window) { keyWindow_ = window; }

    // Ends the application with `status`: the main run loop stops, observers of
    // UIApplicationWillTerminateNotification are told, and the process exits.
    void terminateWithStatus(int status);
    // The status given to terminateWithStatus, if it was called.
    bool isTerminating() const { return terminating_; }
    int terminationStatus() const { return terminationStatus_; }

private:
    std::shared_ptr<UIApplicationDelegate> delegate_;
    std::vector<LaunchWrapper> launchWrappers_;
    std::shared_ptr<UIWindowScene> scene_ = std::make_shared<UIWindowScene>();
    std::weak_ptr<UIWindow> keyWindow_;
    bool terminating_ = false;
    int terminationStatus_ = 0;
};
