#include "KeeperFixture.h"

#include <UIKit/UILabel.h>

namespace {

using Keeper = KeeperFixture;

TEST_F(Keeper, LaysTheLaunchScreenOverTheRootViewAndItCoversItOnceSized) {
    auto content = root_->subviews().front();
    keeper_->show("BootSplash", root_);
    auto launch = keeper_->launchView();
    ASSERT_TRUE(launch);
    EXPECT_EQ(root_->subviews().back(), launch) << "topmost";
    EXPECT_EQ(root_->subviews().front(), content) << "the content stays beneath";
    EXPECT_EQ(launch->frame(), CGRectZero) << "the root view has no size yet";
    EXPECT_EQ(launch->autoresizingMask(), 18u);
    EXPECT_FALSE(launch->isHidden());
    EXPECT_TRUE(keeper_->isVisible());
    EXPECT_TRUE(keeper_->isListening());

    root_->setFrame(CGRectMake(0, 0, 390, 844));
    EXPECT_EQ(launch->frame(), CGRectMake(0, 0, 390, 844));
    EXPECT_EQ(launch->center(), (CGPoint{195, 422}));
    root_->setFrame(CGRectMake(0, 0, 1024, 1366));
    EXPECT_EQ(launch->frame(), root_->bounds());
}

TEST_F(Keeper, TheShippedStoryboardKeepsItsTitleCentredOnAnyScreen) {
    keeper_->show("BootSplash", root_);
    for (CGSize size : {CGSize{390, 844}, CGSize{320, 568}, CGSize{1024, 1366}}) {
        root_->setFrame(CGRect{{0, 0}, size});
        std::shared_ptr<UILabel> title;
        for (const auto& sub : keeper_->launchView()->subviews())
            if (auto label = std::dynamic_pointer_cast<UILabel>(sub);
                label && label->text() == "Quorvale")
                title = label;
        ASSERT_TRUE(title);
        EXPECT_NEAR(title->center().x, size.width / 2, 0.5) << size.width;
        EXPECT_NEAR(title->center().y, size.height / 2 - 10, size.height * 0.05) << size.height;
    }
}

TEST_F(Keeper, AnEarlyRequestIsAnsweredOnlyAfterTheClockHasRunOut) {
    const auto shownAt = std::chrono::steady_clock::now();
    keeper_->show("BootSplash", root_);
    bool clockWhenAnswered = false;
    std::optional<bool> answer;
    std::chrono::steady_clock::duration waited{};
    keeper_->hide(false, [&](bool done) {
        clockWhenAnswered = keeper_->hasClockRunOut();
        waited = std::chrono::steady_clock::now() - shownAt;
        answer = done;
    });
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(keeper_->isVisible());
    ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(clockWhenAnswered);
    EXPECT_GE(waited, LaunchScreenKeeper::kMinimumDuration) << "the clock is 0.35 s at least";
    EXPECT_FALSE(keeper_->isVisible());
    EXPECT_EQ(root_->subviews().size(), 1u) << "only the content is left";
}

TEST_F(Keeper, ARequestAfterTheClockRemovesTheLaunchScreenAtOnce) {
    keeper_->show("BootSplash", root_);
    ASSERT_TRUE(runUntil([&] { return keeper_->hasClockRunOut(); }));
    bool answered = false;
    keeper_->hide(false, [&](bool done) { answered = done; });
    EXPECT_TRUE(answered) << "no fade, no wait";
    EXPECT_FALSE(keeper_->isVisible());
}

TEST_F(Keeper, TheLatestRequestDecidesWhetherToFade) {
    struct Case {
        std::vector<bool> fades;
        bool expectFade;
    };
    for (const Case& c : {Case{{true}, true}, Case{{false}, false}, Case{{true, false}, false},
                          Case{{false, true}, true}}) {
        auto keeper = std::make_shared<LaunchScreenKeeper>();
        auto root = std::make_shared<UIView>(CGRectMake(0, 0, 390, 844));
        keeper->show("BootSplash", root);
        int answers = 0;
        for (bool fade : c.fades)
            keeper->hide(fade, [&](bool) { ++answers; });
        bool sawTransition = false;
        ASSERT_TRUE(runUntil([&] {
            sawTransition = sawTransition || root->isTransitioning();
            return answers == static_cast<int>(c.fades.size());
        }));
        EXPECT_EQ(sawTransition, c.expectFade);
        EXPECT_FALSE(root->isTransitioning());
        EXPECT_TRUE(root->subviews().empty());
    }
}

TEST_F(Keeper, AFadeAnswersOnlyWhenTheViewIsGone) {
    keeper_->show("BootSplash", root_);
    ASSERT_TRUE(runUntil([&] { return keeper_->hasClockRunOut(); }));
    bool answered = false;
    const auto fadeStart = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration faded{};
    keeper_->hide(true, [&](bool) {
        faded = std::chrono::steady_clock::now() - fadeStart;
        answered = true;
    });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(root_->isTransitioning());
    EXPECT_TRUE(keeper_->isVisible()) << "still on screen while it dissolves";
    bool lateAnswered = false;
    keeper_->hide(false, [&](bool) { lateAnswered = true; });
    ASSERT_TRUE(runUntil([&] { return answered; }));
    EXPECT_TRUE(lateAnswered) << "a request made during the fade is answered with it";
    EXPECT_GE(faded, LaunchScreenKeeper::kFadeDuration) << "the cross-dissolve lasts 0.25 s";
    EXPECT_FALSE(keeper_->isVisible());
}

TEST_F(Keeper, WaitingRequestsAreAllAnsweredTrueTogether) {
    keeper_->show("BootSplash", root_);
    constexpr int kRequests = 50;
    std::vector<bool> answers;
    for (int i = 0; i < kRequests; ++i)
        keeper_->hide(i % 2 == 0, [&](bool done) { answers.push_back(done); });
    ASSERT_TRUE(runUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers.size(), static_cast<size_t>(kRequests)) << "all in the same turn";
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), kRequests);
}

TEST_F(Keeper, FailureToLoadRemovesItWithoutWaitingForTheClock) {
    keeper_->show("BootSplash", root_);
    bool answered = false;
    keeper_->hide(false, [&](bool) { answered = true; });
    post(HostJavaScriptDidFailToLoadNotification);
    EXPECT_FALSE(keeper_->hasClockRunOut());
    EXPECT_FALSE(keeper_->isVisible());
    EXPECT_TRUE(answered);
    EXPECT_FALSE(keeper_->isListening());
}

TEST_F(Keeper, FailureToLoadFadesOnlyWhenTheLatestRequestAskedTo) {
    keeper_->show("BootSplash", root_);
    post(HostJavaScriptDidFailToLoadNotification);
    EXPECT_FALSE(root_->isTransitioning());
    EXPECT_FALSE(keeper_->isVisible());

    auto keeper = std::make_shared<LaunchScreenKeeper>();
    auto root = std::make_shared<UIView>(CGRectZero);
    keeper->show("BootSplash", root);
    bool answered = false;
    keeper->hide(true, [&](bool) { answered = true; });
    post(HostJavaScriptDidFailToLoadNotification);
    EXPECT_TRUE(root->isTransitioning());
    ASSERT_TRUE(runUntil([&] { return answered; }));
    EXPECT_FALSE(keeper->hasClockRunOut()) << "the fade did not wait for the clock";
}

TEST_F(Keeper, OnceLoadedALaterFailureReportIsIgnored) {
    keeper_->show("BootSplash", root_);
    post(HostJavaScriptDidLoadNotification);
    EXPECT_FALSE(keeper_->isListening());
    post(HostJavaScriptDidFailToLoadNotification);
    EXPECT_TRUE(keeper_->isVisible());
    EXPECT_EQ(NSNotificationCenter::defaultCenter()->observerCount(
                  HostJavaScriptDidFailToLoadNotification),
              0u);
}

TEST_F(Keeper, TracksOneLaunchScreenForItsWholeLife) {
    keeper_->show("BootSplash", root_);
    auto first = keeper_->launchView();
    auto other = std::make_shared<UIView>(CGRectZero);
    keeper_->show("BootSplash", other);
    EXPECT_EQ(keeper_->launchView(), first);
    EXPECT_TRUE(other->subviews().empty());
    EXPECT_EQ(NSNotificationCenter::defaultCenter()->observerCount(
                  HostJavaScriptDidFailToLoadNotification),
              1u);
}

TEST_F(Keeper, WithoutARootViewOnlyTheClockStarts) {
    keeper_->show("BootSplash", nullptr);
    EXPECT_FALSE(keeper_->isVisible());
    EXPECT_FALSE(keeper_->isListening());
    bool answered = false;
    keeper_->hide(true, [&](bool done) { answered = done; });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(runUntil([&] { return keeper_->hasClockRunOut(); }));
}

TEST_F(Keeper, InsideAnApplicationExtensionItShowsNothing) {
    useBundle("Widget.appex");
    keeper_->show("BootSplash", root_);
    EXPECT_EQ(root_->subviews().size(), 1u);
    EXPECT_FALSE(keeper_->isListening());
    bool answered = false;
    keeper_->hide(false, [&](bool done) { answered = done; });
    EXPECT_TRUE(answered);
}

TEST_F(Keeper, StoryboardProblemsPassThroughAndLayNothing) {
    struct Case {
        const char* name;
        const char* contents; // none: no file
        const char* reason;
    };
    const Case cases[] = {
        {"Missing", nullptr, "no such file"},
        {"Malformed", "<document initialViewController='a'><scenes>", "malformed XML"},
        {"NoInitial", "<document><scenes/></document>", "initialViewController"},
    };
    for (const auto& c : cases) {
        if (c.contents)
            std::ofstream(bundle_ / (std::string(c.name) + ".storyboard")) << c.contents;
        auto root = std::make_shared<UIView>(CGRectZero);
        try {
            std::make_shared<LaunchScreenKeeper>()->show(c.name, root);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const NSException& e) {
            EXPECT_NE(e.reason().find(c.name), std::string::npos) << e.reason();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
        EXPECT_TRUE(root->subviews().empty());
    }
}

} // namespace
