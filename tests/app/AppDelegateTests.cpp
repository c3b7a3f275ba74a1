#include "../../app/AppDelegate.h"
#include "FakeHostAppDelegate.h"

#include <Foundation/Foundation.h>
#include <UIKit/UIApplication.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

class AppDelegateLaunch : public ::testing::Test {
protected:
    void SetUp() override { fakeHostBase() = {}; }
    void TearDown() override { fakeHostBase() = {}; }

    std::shared_ptr<AppDelegate> delegate_ = std::make_shared<AppDelegate>();
    std::shared_ptr<UIApplication> application_ = std::make_shared<UIApplication>();
};

TEST_F(AppDelegateLaunch, ConfiguresTheBaseBeforeItsLaunchReadsAnything) {
    std::string nameSeen;
    std::shared_ptr<const NSDictionary> propertiesSeen;
    fakeHostBase().launch = [&](HostAppDelegate& base, auto&, auto&) {
        nameSeen = base.moduleName() ? base.moduleName()->UTF8String() : "<none>";
        propertiesSeen = base.initialProperties();
        return true;
    };
    EXPECT_TRUE(delegate_->applicationDidFinishLaunchingWithOptions(application_, nullptr));
    EXPECT_EQ(nameSeen, "quorvale");
    ASSERT_NE(propertiesSeen, nullptr) << "empty properties, not none";
    EXPECT_EQ(propertiesSeen->count(), 0u);
    EXPECT_EQ(delegate_->initialProperties(), propertiesSeen) << "kept, not copied";
}

TEST_F(AppDelegateLaunch, HandsTheBaseTheVeryArgumentsAndReturnsItsAnswer) {
    struct Case {
        bool withOptions;
        bool baseAnswer;
    };
    for (const Case c :
         {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        auto options = c.withOptions
                           ? NSDictionary::dictionaryWithEntries({{"url", "quorvale://open"}})
                           : nullptr;
        std::shared_ptr<UIApplication> appSeen;
        std::shared_ptr<const NSDictionary> optionsSeen = NSDictionary::dictionary();
        fakeHostBase().launch = [&](HostAppDelegate&, auto& app, auto& opts) {
            appSeen = app;
            optionsSeen = opts;
            return c.baseAnswer;
        };
        EXPECT_EQ(delegate_->applicationDidFinishLaunchingWithOptions(application_, options),
                  c.baseAnswer);
        EXPECT_EQ(appSeen, application_);
        EXPECT_EQ(optionsSeen, options) << "absent options stay absent";
    }
}

TEST_F(AppDelegateLaunch, AFailureInTheBasePassesThroughAndNothingIsHeldAfterwards) {
    struct BaseFailure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    auto options = NSDictionary::dictionaryWithEntries({{"k", 1}});
    fakeHostBase().launch = [](HostAppDelegate&, auto&, auto&) -> bool {
        throw BaseFailure("from the base");
    };
    EXPECT_THROW(delegate_->applicationDidFinishLaunchingWithOptions(application_, options),
                 BaseFailure);
    EXPECT_EQ(application_.use_count(), 1);
    EXPECT_EQ(options.use_count(), 1);
}

TEST_F(AppDelegateLaunch, HoldsNoReferenceAfterASuccessfulLaunch) {
    auto options = NSDictionary::dictionary();
    delegate_->applicationDidFinishLaunchingWithOptions(application_, options);
    EXPECT_EQ(application_.use_count(), 1);
    EXPECT_EQ(options.use_count(), 1);
}

class AppDelegateLocation : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("Quorvale-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".app");
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        NSBundle::setMainBundle(NSBundle::bundleWithPath(folder_.string()));
    }
    void TearDown() override {
        NSBundle::setMainBundle(nullptr);
        fs::remove_all(folder_);
    }
    void writeBundle() { std::ofstream(folder_ / "main.jsbundle") << "host;"; }

    fs::path folder_;
};

TEST_F(AppDelegateLocation, BothHooksAnswerTheMainBundlesScriptLookingItUpEachTime) {
    writeBundle();
    auto delegate = std::make_shared<AppDelegate>();
    auto first = delegate->bundleURL();
    auto second = delegate->bundleURL();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "looked up twice, not cached";
    EXPECT_TRUE(first->isEqual(*second));
    EXPECT_EQ(first->path(), (folder_ / "main.jsbundle").string());
    auto viaSource = delegate->sourceURLForBridge(nullptr);
    ASSERT_TRUE(viaSource);
    EXPECT_TRUE(viaSource->isEqual(*first));
}

TEST_F(AppDelegateLocation, WithoutTheScriptBothHooksAnswerNoneAndRaiseNothing) {
    for (const char* other : {"main.js", "Main.jsbundle", "index.jsbundle"})
        std::ofstream(folder_ / other) << "x";
    auto delegate = std::make_shared<AppDelegate>();
    EXPECT_EQ(delegate->bundleURL(), nullptr);
    EXPECT_EQ(delegate->sourceURLForBridge(nullptr), nullptr);
}

TEST_F(AppDelegateLocation, TheSourceHookHearsASubclasssBundleHook) {
    writeBundle();
    struct Elsewhere : AppDelegate {
        std::shared_ptr<NSURL> bundleURL() override {
            ++asked;
            return answer;
        }
        std::shared_ptr<NSURL> answer;
        int asked = 0;
    };
    auto delegate = std::make_shared<Elsewhere>();
    delegate->answer = NSURL::fileURLWithPath("/elsewhere/app.jsbundle");
    EXPECT_EQ(delegate->sourceURLForBridge(nullptr), delegate->answer);
    delegate->answer = nullptr;
    EXPECT_EQ(delegate->sourceURLForBridge(nullptr), nullptr);
    EXPECT_EQ(delegate->asked, 2) << "asked once per call";
}

} // namespace
