// A script caught in an endless loop holds only its own JavaScript thread: the main thread keeps
// serving native calls, the launch-screen keeper's clock and the host's "failed to load" report.
//
// The spinning thread can never be joined, so the scenario runs in a child process (a death test
// that starts the test binary afresh) which ends through _exit, as the application itself does.

#include "HostTestSupport.h"

#include <LaunchScreen/LaunchScreenKeeper.h>

#include <unistd.h>

#include <cstdio>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStoryboard = R"(<?xml version="1.0" encoding="UTF-8"?>
<document type="storyboard" version="3.0" initialViewController="vc">
    <scenes>
        <scene sceneID="scene">
            <objects>
                <viewController id="vc" sceneMemberID="viewController">
                    <view key="view" id="view">
                        <rect key="frame" x="0.0" y="0.0" width="390" height="844"/>
                    </view>
                </viewController>
            </objects>
        </scene>
    </scenes>
</document>
)";

// Shows a keeper of its own over the root view, as the application's delegate does.
class KeeperAppDelegate : public RecordingAppDelegate {
public:
    std::shared_ptr<UIView> createRootViewWithBridge(
        const std::shared_ptr<HostBridge>& bridge, const std::shared_ptr<NSString>& moduleName,
        const std::shared_ptr<const NSDictionary>& initialProperties) override {
        auto view =
            RecordingAppDelegate::createRootViewWithBridge(bridge, moduleName, initialProperties);
        keeper->show("BootSplash", view);
        return view;
    }

    std::shared_ptr<LaunchScreenKeeper> keeper = std::make_shared<LaunchScreenKeeper>();
};

class SpinningScript : public HostFixture {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        HostFixture::SetUp();
    }

    // Ends the child: the spinning thread is left as it is. `failure` is empty on success.
    [[noreturn]] void finish(const std::string& failure) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        std::fprintf(stderr, "%s\n",
                     failure.empty() ? "scenario: the main thread served everything"
                                     : ("scenario failed: " + failure).c_str());
        std::fflush(stderr);
        ::_exit(failure.empty() ? 0 : 1);
    }

    bool reported(const std::string& text) const {
        for (const Value& value : probeReports().values)
            if (value.stringValue() == text)
                return true;
        return false;
    }

    // Launches a script that reports and then loops forever at its top level, so the host has
    // not finished loading it and the keeper still listens for the host's reports. Then, while
    // the script spins: the keeper's clock must run out, and a reload that cannot find its file
    // must be reported on the main thread, remove the launch screen and end the application.
    void spinThenFailToReload() {
        write("BootSplash.storyboard", kStoryboard);
        auto delegate = std::make_shared<KeeperAppDelegate>();
        delegate->location = NSURL::fileURLWithPath(
            write("main.jsbundle", "host.modules.Probe.report('spinning');\nfor (;;) {}\n")
                .string());
        delegate->setModuleName(NSString::stringWithString("quorvale"));
        const auto& keeper = delegate->keeper;

        if (!launch(delegate))
            finish("the launch failed");
        if (!keeper->isVisible() || !keeper->isListening())
            finish("the launch screen is not shown");
        // The report is sent just before the loop: from here on the script spins.
        if (!runUntil([&] { return reported("spinning"); }))
            finish("the script's native call was never served on the main thread");
        if (!runUntil([&] { return keeper->hasClockRunOut(); }))
            finish("the keeper's clock did not run out while the script spins");
        if (!keeper->isVisible() || delegate->bridgeSeen->state() != HostBridge::State::Loading)
            finish("the launch screen went away before the script loaded");

        const fs::path missing = folder_ / "missing.jsbundle";
        delegate->location = NSURL::fileURLWithPath(missing.string());
        delegate->bridgeSeen->reload();
        if (!runUntil([&] { return application_->isTerminating(); }))
            finish("the failure to reload was not served on the main thread");
        if (application_->terminationStatus() != 1)
            finish("the application ends with status " +
                   std::to_string(application_->terminationStatus()));
        if (keeper->isVisible())
            finish("the launch screen is still shown after the failure");
        if (notifications_ != std::vector<std::string>{HostJavaScriptDidFailToLoadNotification})
            finish("the host did not report one failure to load");
        const std::string& reason = delegate->bridgeSeen->failureReason();
        if (reason.find(missing.string() + ": no such file") == std::string::npos)
            finish("the failure does not name the missing file: " + reason);
        finish("");
    }
};

TEST_F(SpinningScript, TheKeepersClockAndAFailureReportAreServedWhileTheScriptSpins) {
    EXPECT_EXIT(spinThenFailToReload(), ::testing::ExitedWithCode(0),
                "scenario: the main thread served everything");
}

} // namespace
