#include <UIKit/UIKit.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingDelegate : public UIResponder, public UIApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(
        std::shared_ptr<UIApplication> application,
        std::shared_ptr<const NSDictionary> launchOptions) override {
        log->push_back("delegate");
        seenApplication = application;
        seenOptions = launchOptions;
        return result;
    }
    std::vector<std::string>* log = nullptr;
    std::shared_ptr<UIApplication> seenApplication;
    std::shared_ptr<const NSDictionary> seenOptions;
    bool result = true;
};

TEST(UIApplication, LaunchPassesThroughWrappersOutermostFirstToTheDelegate) {
    std::vector<std::string> log;
    auto app = std::make_shared<UIApplication>();
    auto delegate = std::make_shared<RecordingDelegate>();
    delegate->log = &log;
    delegate->result = false;
    app->setDelegate(delegate);
    for (std::string name : {"inner", "outer"})
        app->addLaunchWrapper([&log, name](const auto& a, const auto& o, const auto& next) {
            log.push_back(name);
            return next(a, o);
        });
    auto options = NSDictionary::dictionaryWithEntries({{"url", "quorvale://x"}});
    EXPECT_FALSE(app->deliverLaunch(options)) << "the delegate's answer comes back unchanged";
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "delegate"}));
    EXPECT_EQ(delegate->seenApplication, app);
    EXPECT_EQ(delegate->seenOptions, options);
    delegate->seenApplication.reset(); // the application owns the delegate: no cycle left behind
}

TEST(UIApplication, TerminationStopsTheMainLoopAndKeepsTheFirstStatus) {
    auto app = std::make_shared<UIApplication>();
    RunLoop::main().dispatch([app] {
        app->terminateWithStatus(1);
        app->terminateWithStatus(0);
    });
    RunLoop::main().run();
    EXPECT_TRUE(app->isTerminating());
    EXPECT_EQ(app->terminationStatus(), 1);
}

TEST(UIScreen, MainScreenHasThePhoneSizeByDefault) {
    auto screen = UIScreen::mainScreen();
    if (std::getenv("QUORVALE_SCREEN_SIZE"))
        GTEST_SKIP() << "screen size set from the environment";
    EXPECT_EQ(screen->bounds(), CGRectMake(0, 0, 390, 844));
}

} // namespace
