#include "HostTestSupport.h"

#include <Host/HostRootView.h>
#include <Host/HostRootViewFactory.h>

namespace {

using HostLaunch = HostFixture;

TEST_F(HostLaunch, AsksForTheLocationBeforeTheRootViewAndShowsItInAKeyWindow) {
    auto delegate = std::make_shared<RecordingAppDelegate>();
    delegate->location = NSURL::fileURLWithPath(write("main.jsbundle", "1;").string());
    auto properties = NSDictionary::dictionaryWithEntries({{"greeting", "hi"}});
    delegate->setModuleName(NSString::stringWithString("quorvale"));
    delegate->setInitialProperties(properties);

    EXPECT_TRUE(launch(delegate));

    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"sourceURLForBridge", "createRootViewWithBridge",
                                        "customizeRootView"}));
    EXPECT_FALSE(delegate->askedOffMainThread);
    ASSERT_TRUE(delegate->propertiesSeen);
    EXPECT_NE(delegate->propertiesSeen, properties) << "the host hands on a copy";
    EXPECT_EQ(Value(delegate->propertiesSeen).description(),
              R"({"concurrentRoot":false,"greeting":"hi"})");
    EXPECT_EQ(properties->count(), 1u) << "the delegate's own dictionary is left alone";
    EXPECT_EQ(delegate->rootFrameAtCreation, CGRectZero);

    auto window = delegate->window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(window->bounds(), UIScreen::mainScreen()->bounds());
    EXPECT_EQ(window->windowScene()->delegate(), delegate);
    auto root = std::dynamic_pointer_cast<HostRootView>(window->rootViewController()->view());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->frame(), window->bounds());
    EXPECT_EQ(root->backgroundColor(), UIColor::systemBackgroundColor());
    EXPECT_EQ(root->subviews().front(), root->contentView());
    EXPECT_EQ(root->bridge(), delegate->bridgeSeen);
}

TEST_F(HostLaunch, RunsThePlainScriptAndStartsTheRootComponentWithItsProperties) {
    auto delegate = std::make_shared<RecordingAppDelegate>();
    delegate->location = NSURL::fileURLWithPath(write("main.jsbundle", R"JS(
        host.modules.Probe.report("script ran, probe kind " + host.modules.Probe.kind);
        host.registerRoot("quorvale", function (params) { host.modules.Probe.report(params); });
        host.registerRoot("other", function () { host.modules.Probe.report("wrong root"); });
    )JS")
                                                    .string());
    delegate->setModuleName(NSString::stringWithString("quorvale"));
    delegate->setInitialProperties(NSDictionary::dictionary());
    ASSERT_TRUE(launch(delegate));

    ASSERT_TRUE(runUntil([] { return probeReports().values.size() >= 2; }));
    const auto& reports = probeReports().values;
    EXPECT_EQ(reports[0].stringValue(), "script ran, probe kind probe");
    auto root =
        std::dynamic_pointer_cast<HostRootView>(delegate->window()->rootViewController()->view());
    Value expected = NSDictionary::dictionaryWithEntries(
        {{"rootTag", root->rootTag()},
         {"initialProps", NSDictionary::dictionaryWithEntries({{"concurrentRoot", false}})}});
    EXPECT_EQ(reports[1], expected) << reports[1].description();
    EXPECT_EQ(delegate->bridgeSeen->state(), HostBridge::State::Loaded);
    EXPECT_EQ(notifications_, std::vector<std::string>{HostJavaScriptDidLoadNotification});
    EXPECT_FALSE(application_->isTerminating());
}

TEST_F(HostLaunch, RunsAnIndexedBundleLoadingModulesOnDemand) {
    auto le32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    const std::string startup = R"JS(
        host.registerRoot("quorvale", function () { host.loadModule(1); host.loadModule(1); });
    )JS";
    const std::string module0 = "host.modules.Probe.report('module 0 must not run');";
    const std::string module1 = "host.modules.Probe.report('module 1');";
    std::string file = le32(0xFB0BD1E5) + le32(2) + le32(startup.size()) + le32(0) +
                       le32(module0.size()) + le32(module0.size()) + le32(module1.size()) +
                       startup + module0 + module1;
    auto delegate = std::make_shared<RecordingAppDelegate>();
    delegate->location = NSURL::fileURLWithPath(write("main.jsbundle", file).string());
    delegate->setModuleName(NSString::stringWithString("quorvale"));
    ASSERT_TRUE(launch(delegate));
    ASSERT_TRUE(runUntil([] { return !probeReports().values.empty(); }));
    auto settle = RunLoop::main().scheduleTimer(std::chrono::milliseconds(50), [] {});
    runUntil([&] { return !settle->isValid(); });
    ASSERT_EQ(probeReports().values.size(), 1u) << "module 1 ran once, module 0 never";
    EXPECT_EQ(probeReports().values[0].stringValue(), "module 1");
}

TEST_F(HostLaunch, AReloadAsksAgainAndKeepsThePreviousLocationWhenTheAnswerIsNone) {
    auto delegate = std::make_shared<RecordingAppDelegate>();
    delegate->location = NSURL::fileURLWithPath(write("main.jsbundle", R"JS(
        host.registerRoot("quorvale", function () { host.modules.Probe.report("started"); });
    )JS")
                                                    .string());
    delegate->setModuleName(NSString::stringWithString("quorvale"));
    ASSERT_TRUE(launch(delegate));
    ASSERT_TRUE(runUntil([] { return probeReports().values.size() == 1; }));
    auto bridge = delegate->bridgeSeen;
    auto first = bridge->bundleURL();

    delegate->location = nullptr;
    bridge->reload();
    ASSERT_TRUE(runUntil([] { return probeReports().values.size() == 2; }));
    EXPECT_EQ(bridge->bundleURL(), first);
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "sourceURLForBridge"),
              2);
    EXPECT_EQ(
        std::count(delegate->events.begin(), delegate->events.end(), "createRootViewWithBridge"), 1)
        << "a reload does not make a new root view";
    auto root =
        std::dynamic_pointer_cast<HostRootView>(delegate->window()->rootViewController()->view());
    EXPECT_EQ(root->subviews().front(), root->contentView()) << "new content goes in at the bottom";
}

TEST_F(HostLaunch, TheLaunchOptionsReachTheBridgeUnchanged) {
    for (bool withOptions : {true, false}) {
        auto options = withOptions
                           ? NSDictionary::dictionaryWithEntries({{"url", "quorvale://open/1"}})
                           : nullptr;
        auto delegate = std::make_shared<RecordingAppDelegate>();
        delegate->location = NSURL::fileURLWithPath(write("main.jsbundle", "1;").string());
        launchReturned_ = false;
        ASSERT_TRUE(launch(delegate, options));
        ASSERT_TRUE(delegate->bridgeSeen);
        EXPECT_EQ(delegate->bridgeSeen->launchOptions(), options) << "the very object, or none";
    }
}

TEST_F(HostLaunch, TheScriptCanAskForTheURLTheApplicationWasOpenedWith) {
    auto delegate = std::make_shared<RecordingAppDelegate>();
    delegate->location = NSURL::fileURLWithPath(write("main.jsbundle", R"JS(
        host.registerRoot("quorvale", function () {
            host.modules.AppLaunch.getInitialURL().then(function (url) {
                host.modules.Probe.report(url);
            });
        });
    )JS")
                                                    .string());
    delegate->setModuleName(NSString::stringWithString("quorvale"));
    ASSERT_TRUE(
        launch(delegate, NSDictionary::dictionaryWithEntries({{"url", "quorvale://card/7"}})));
    ASSERT_TRUE(runUntil([] { return !probeReports().values.empty(); }));
    EXPECT_EQ(probeReports().values[0], Value("quorvale://card/7"));
}

TEST_F(HostLaunch, TheBasesOwnLocationHooksRaise) {
    auto base = std::make_shared<HostAppDelegate>();
    EXPECT_THROW(base->bundleURL(), NSException);
    EXPECT_THROW(base->sourceURLForBridge(nullptr), NSException);
    base->setModuleName(NSString::stringWithString("quorvale"));
    application_->setDelegate(base);
    EXPECT_THROW(application_->deliverLaunch(nullptr), NSException)
        << "the first set-up of the bridge needs a location";
}

TEST_F(HostLaunch, TheFactoryHoldsTheDelegateWeakly) {
    auto delegate = std::make_shared<RecordingAppDelegate>();
    delegate->location = NSURL::fileURLWithPath(write("main.jsbundle", "1;").string());
    ASSERT_TRUE(launch(delegate));
    std::weak_ptr<RecordingAppDelegate> weak = delegate;
    auto factory = delegate->rootViewFactory();
    application_->setDelegate(nullptr);
    delegate.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(factory->sourceURLForBridge(nullptr), nullptr);
}

} // namespace
