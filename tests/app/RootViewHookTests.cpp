#include "../../app/AppDelegate.h"
#include "FakeHostAppDelegate.h"
#include "FakeLaunchScreen.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class RootViewHook : public ::testing::Test {
protected:
    void SetUp() override {
        fakeHostBase() = {};
        fakeLaunchScreen() = {};
        fakeLaunchScreen().log = &log_;
        fakeHostBase().createRootView = [this](const auto& bridge, const auto& name,
                                               const auto& props) {
            log_.push_back("base");
            bridgeSeen_ = bridge;
            nameSeen_ = name;
            propsSeen_ = props;
            return baseView_;
        };
    }
    void TearDown() override {
        fakeHostBase() = {};
        fakeLaunchScreen() = {};
    }

    std::shared_ptr<AppDelegate> delegate_ = std::make_shared<AppDelegate>();
    // The hook never looks inside the bridge: a distinct handle that owns a placeholder will do.
    std::shared_ptr<int> placeholder_ = std::make_shared<int>(0);
    std::shared_ptr<HostBridge> bridge_{placeholder_,
                                        reinterpret_cast<HostBridge*>(placeholder_.get())};
    std::shared_ptr<NSString> name_ = NSString::stringWithString("quorvale");
    std::shared_ptr<const NSDictionary> props_ =
        NSDictionary::dictionaryWithEntries({{"concurrentRoot", false}});
    std::shared_ptr<UIView> baseView_ = std::make_shared<UIView>();
    std::vector<std::string> log_;
    std::shared_ptr<HostBridge> bridgeSeen_;
    std::shared_ptr<NSString> nameSeen_;
    std::shared_ptr<const NSDictionary> propsSeen_;
};

TEST_F(RootViewHook, LetsTheBaseMakeTheViewThenLaysTheLaunchScreenOverThatViewAndReturnsIt) {
    const long bridgeReferences = bridge_.use_count();
    auto view = delegate_->createRootViewWithBridge(bridge_, name_, props_);
    EXPECT_EQ(view, baseView_);
    EXPECT_EQ(log_, (std::vector<std::string>{"base", "keeper"}));
    EXPECT_EQ(bridgeSeen_, bridge_);
    EXPECT_EQ(nameSeen_, name_);
    EXPECT_EQ(propsSeen_, props_) << "the very dictionary, untouched";
    EXPECT_EQ(props_->count(), 1u);
    ASSERT_EQ(fakeLaunchScreen().calls.size(), 1u);
    EXPECT_EQ(fakeLaunchScreen().calls[0].storyboardName, "BootSplash");
    EXPECT_EQ(fakeLaunchScreen().calls[0].rootView.lock(), baseView_);
    view.reset();
    bridgeSeen_.reset();
    nameSeen_.reset();
    propsSeen_.reset();
    EXPECT_EQ(baseView_.use_count(), 1) << "the hook keeps nothing";
    EXPECT_EQ(bridge_.use_count(), bridgeReferences);
    EXPECT_EQ(name_.use_count(), 1);
    EXPECT_EQ(props_.use_count(), 1);
}

TEST_F(RootViewHook, WithNoViewFromTheBaseTheKeeperIsStillCalledAndNoneIsReturned) {
    baseView_ = nullptr;
    EXPECT_EQ(delegate_->createRootViewWithBridge(bridge_, name_, props_), nullptr);
    ASSERT_EQ(fakeLaunchScreen().calls.size(), 1u);
    EXPECT_FALSE(fakeLaunchScreen().calls[0].hadRootView);
}

TEST_F(RootViewHook, AFailureInTheKeeperPassesThroughAndTheHookLetsGoOfTheView) {
    struct KeeperFailure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    fakeLaunchScreen().onCall = [] { throw KeeperFailure("storyboard"); };
    EXPECT_THROW(delegate_->createRootViewWithBridge(bridge_, name_, props_), KeeperFailure);
    fakeHostBase() = {};
    EXPECT_EQ(baseView_.use_count(), 1);
}

} // namespace
