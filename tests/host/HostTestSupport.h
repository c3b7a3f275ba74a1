#pragma once
// A temporary application bundle, a delegate that records what the host asks of it, and a
// native module through which test scripts report back.

#include <Host/HostAppDelegate.h>
#include <Host/HostBridge.h>
#include <Host/NativeModule.h>

#include <Foundation/Foundation.h>
#include <UIKit/UIKit.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Scripts call host.modules.Probe.report(value); the values land here, on the main thread.
struct ProbeReports {
    std::vector<Value> values;
};
ProbeReports& probeReports();
// Makes sure the Probe module is registered with the host (once per process).
void registerProbeModule();

class RecordingAppDelegate : public HostAppDelegate {
public:
    std::shared_ptr<NSURL> sourceURLForBridge(const std::shared_ptr<HostBridge>& bridge) override;
    std::shared_ptr<UIView>
    createRootViewWithBridge(const std::shared_ptr<HostBridge>& bridge,
                             const std::shared_ptr<NSString>& moduleName,
                             const std::shared_ptr<const NSDictionary>& initialProperties) override;

    void customizeRootView(const std::shared_ptr<UIView>& rootView) override;

    std::vector<std::string> events;
    std::shared_ptr<NSURL> location;
    std::shared_ptr<HostBridge> bridgeSeen;
    std::shared_ptr<const NSDictionary> propertiesSeen;
    CGRect rootFrameAtCreation = CGRectMake(-1, -1, -1, -1);
    bool askedOffMainThread = false;
};

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path write(const std::string& name, const std::string& bytes);
    // Launches `delegate` the way the application loop does; answers the launch's result.
    bool launch(const std::shared_ptr<HostAppDelegate>& delegate,
                std::shared_ptr<const NSDictionary> options = nullptr);
    // Serves the main loop until `done` or a generous limit; answers `done()`.
    bool runUntil(const std::function<bool()>& done);

    std::filesystem::path folder_;
    std::shared_ptr<UIApplication> application_;
    std::vector<std::string> notifications_;
    std::vector<std::shared_ptr<NSObject>> observers_;
    bool launchReturned_ = false;
    bool failureSeenDuringLaunch_ = false;
};
