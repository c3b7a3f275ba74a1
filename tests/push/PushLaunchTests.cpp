#include <Push/PushNotificationClient.h>

#include <UIKit/UIKit.h>

#include <gtest/gtest.h>

namespace {

class Delegate : public UIResponder, public UIApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(
        std::shared_ptr<UIApplication>,
        std::shared_ptr<const NSDictionary> launchOptions) override {
        ++launches;
        clientStartedFirst = PushNotificationClient::shared().hasStarted();
        optionsSeen = launchOptions;
        return false;
    }
    int launches = 0;
    bool clientStartedFirst = false;
    std::shared_ptr<const NSDictionary> optionsSeen;
};

TEST(PushLaunch, TheClientStartsOnceWithTheLaunchOptionsBeforeTheDelegateLaunches) {
    auto application = std::make_shared<UIApplication>();
    auto delegate = std::make_shared<Delegate>();
    application->setDelegate(delegate); // the module wraps the launch here
    auto options = NSDictionary::dictionaryWithEntries({{"remoteNotification", "hello"}});

    EXPECT_FALSE(application->deliverLaunch(options)) << "the delegate's answer passes through";
    EXPECT_EQ(delegate->launches, 1);
    EXPECT_TRUE(delegate->clientStartedFirst);
    EXPECT_EQ(delegate->optionsSeen, options);
    EXPECT_EQ(PushNotificationClient::shared().launchOptions(), options);

    application->deliverLaunch(nullptr);
    EXPECT_EQ(PushNotificationClient::shared().launchOptions(), options) << "started once";
}

} // namespace
