#include <UIKit/UIKit.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct AutoresizeCase {
    const char* name;
    unsigned mask;
    CGRect frame;
    CGSize from;
    CGSize to;
    CGRect expected;
};

void PrintTo(const AutoresizeCase& c, std::ostream* os) {
    *os << c.name;
}

class Autoresizing : public ::testing::TestWithParam<AutoresizeCase> {};

TEST_P(Autoresizing, ResizesSubviewsWhenTheSuperviewsBoundsChange) {
    const auto& c = GetParam();
    auto parent = std::make_shared<UIView>(CGRect{{0, 0}, c.from});
    auto child = std::make_shared<UIView>(c.frame);
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    parent->setFrame(CGRect{{0, 0}, c.to});
    EXPECT_EQ(child->frame(), c.expected);
}

constexpr unsigned L = UIViewAutoresizingFlexibleLeftMargin, W = UIViewAutoresizingFlexibleWidth,
                   R = UIViewAutoresizingFlexibleRightMargin,
                   T = UIViewAutoresizingFlexibleTopMargin, H = UIViewAutoresizingFlexibleHeight,
                   B = UIViewAutoresizingFlexibleBottomMargin;

INSTANTIATE_TEST_SUITE_P(Masks, Autoresizing,
                         ::testing::Values(AutoresizeCase{"launchScreenFromZeroToScreen",
                                                          W | H,
                                                          CGRectZero,
                                                          {0, 0},
                                                          {390, 844},
                                                          CGRectMake(0, 0, 390, 844)},
                                           AutoresizeCase{"widthAndHeightFollowGrowth",
                                                          W | H,
                                                          CGRectMake(0, 0, 100, 200),
                                                          {100, 200},
                                                          {390, 844},
                                                          CGRectMake(0, 0, 390, 844)},
                                           AutoresizeCase{"noMaskKeepsFrame",
                                                          0,
                                                          CGRectMake(10, 10, 50, 50),
                                                          {100, 100},
                                                          {300, 300},
                                                          CGRectMake(10, 10, 50, 50)},
                                           AutoresizeCase{"leftMarginOnlyPinsRight",
                                                          L,
                                                          CGRectMake(10, 0, 50, 50),
                                                          {100, 100},
                                                          {200, 100},
                                                          CGRectMake(110, 0, 50, 50)},
                                           AutoresizeCase{"bothMarginsKeepCentred",
                                                          L | R,
                                                          CGRectMake(25, 25, 50, 50),
                                                          {100, 100},
                                                          {200, 200},
                                                          CGRectMake(75, 25, 50, 50)},
                                           AutoresizeCase{"allThreeShareInProportion",
                                                          L | W | R,
                                                          CGRectMake(25, 0, 50, 10),
                                                          {100, 10},
                                                          {200, 10},
                                                          CGRectMake(50, 0, 100, 10)},
                                           AutoresizeCase{"topAndHeight",
                                                          T | H,
                                                          CGRectMake(0, 20, 10, 60),
                                                          {10, 100},
                                                          {10, 180},
                                                          CGRectMake(0, 40, 10, 120)},
                                           AutoresizeCase{"bottomMarginShrinks",
                                                          B,
                                                          CGRectMake(0, 10, 10, 10),
                                                          {10, 100},
                                                          {10, 50},
                                                          CGRectMake(0, 10, 10, 10)},
                                           AutoresizeCase{"zeroPartsShareEvenly",
                                                          L | W,
                                                          CGRectMake(0, 0, 0, 0),
                                                          {0, 0},
                                                          {100, 0},
                                                          CGRectMake(50, 0, 50, 0)}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(UIView, SubviewsKeepDrawingOrderAndMoveBetweenSuperviews) {
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>();
    auto top = std::make_shared<UIView>(), bottom = std::make_shared<UIView>();
    a->addSubview(top);
    a->insertSubviewAtIndex(bottom, 0);
    ASSERT_EQ(a->subviews().size(), 2u);
    EXPECT_EQ(a->subviews().front(), bottom);
    EXPECT_EQ(a->subviews().back(), top);
    b->addSubview(top);
    EXPECT_EQ(a->subviews().size(), 1u);
    EXPECT_EQ(top->superview(), b);
    top->removeFromSuperview();
    EXPECT_TRUE(b->subviews().empty());
    EXPECT_EQ(top->superview(), nullptr);
}

TEST(UIView, FrameBoundsAndCentreAgree) {
    UIView v(CGRectMake(10, 20, 100, 50));
    EXPECT_EQ(v.bounds(), CGRectMake(0, 0, 100, 50));
    EXPECT_EQ(v.center(), (CGPoint{60, 45}));
    v.setCenter({0, 0});
    EXPECT_EQ(v.frame(), CGRectMake(-50, -25, 100, 50));
}

TEST(UIWindow, RootViewControllersViewFillsTheWindowAndFollowsIt) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 390, 844));
    auto controller = std::make_shared<UIViewController>();
    auto root = std::make_shared<UIView>(CGRectZero);
    auto overlay = std::make_shared<UIView>(root->bounds());
    overlay->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                 UIViewAutoresizingFlexibleHeight);
    root->addSubview(overlay);
    controller->setView(root);
    window->setRootViewController(controller);
    EXPECT_EQ(root->frame(), window->bounds());
    EXPECT_EQ(overlay->frame(), window->bounds());
    EXPECT_EQ(root->window(), window);
    EXPECT_TRUE(window->isHidden());
}

TEST(UIView, CrossDissolveCompletesOnTheMainLoopAfterItsDuration) {
    auto view = std::make_shared<UIView>();
    bool applied = false;
    std::optional<bool> finished;
    UIView::transitionWithView(
        view, 20ms, UIViewAnimationOptionTransitionCrossDissolve, [&] { applied = true; },
        [&](bool f) { finished = f; });
    EXPECT_TRUE(applied) << "the new state shows at once";
    EXPECT_TRUE(view->isTransitioning());
    EXPECT_FALSE(finished.has_value());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return finished.has_value(); }, 5s));
    EXPECT_TRUE(*finished);
    EXPECT_FALSE(view->isTransitioning());
}

TEST(UIView, ALaterTransitionCutsTheEarlierOneShort) {
    auto view = std::make_shared<UIView>();
    std::vector<std::pair<int, bool>> completions;
    UIView::transitionWithView(view, 1s, 0, nullptr, [&](bool f) {
        completions.push_back({1, f});
    });
    UIView::transitionWithView(view, 5ms, 0, nullptr, [&](bool f) {
        completions.push_back({2, f});
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return completions.size() == 2; }, 5s));
    EXPECT_EQ(completions, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
}

} // namespace
