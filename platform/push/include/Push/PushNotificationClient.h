#pragma once
// The notification service's client, as far as this headless platform has one: it is started
// once per process with the application's launch options, and remembers that it was.
//
// The push-notification module starts it from a wrapper around the application delegate's
// launch, which it installs whenever the application's delegate is set. Main thread only.

#include <Foundation/Value.h>

#include <memory>

class PushNotificationClient final {
public:
    static PushNotificationClient& shared();

    // Starts the client; a second call does nothing.
    void startWithLaunchOptions(std::shared_ptr<const NSDictionary> launchOptions);
    bool hasStarted() const { return started_; }
    const std::shared_ptr<const NSDictionary>& launchOptions() const { return launchOptions_; }

private:
    bool started_ = false;
    std::shared_ptr<const NSDictionary> launchOptions_;
};
