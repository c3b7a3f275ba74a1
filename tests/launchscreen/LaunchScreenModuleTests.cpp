#include "KeeperFixture.h"

#include <LaunchScreen/LaunchScreenModule.h>

namespace {

using Module = KeeperFixture;

std::shared_ptr<const NSArray> options(std::optional<bool> fade) {
    if (!fade)
        return NSArray::arrayWithItems({});
    return NSArray::arrayWithItems({NSDictionary::dictionaryWithEntries({{"fade", *fade}})});
}

TEST_F(Module, HideAndIsVisibleResolveThroughTheKeeper) {
    LaunchScreenModule module(keeper_);
    EXPECT_EQ(module.moduleName(), "LaunchScreen");
    EXPECT_TRUE(&module.methodQueue() == &RunLoop::main());
    keeper_->show("BootSplash", root_);

    std::vector<Value> results;
    auto record = [&](Promise::Outcome outcome) {
        ASSERT_TRUE(std::holds_alternative<Value>(outcome)) << "never an error";
        results.push_back(std::get<Value>(outcome));
    };
    module.invoke("isVisible", nullptr, Promise(record));
    module.invoke("hide", options(true), Promise(record));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], Value(true));
    ASSERT_TRUE(runUntil([&] { return results.size() == 2; }));
    EXPECT_TRUE(root_->subviews().size() == 1u);
    EXPECT_EQ(results[1], Value(true));
    module.invoke("isVisible", nullptr, Promise(record));
    module.invoke("hide", options(std::nullopt), Promise(record));
    EXPECT_EQ(results, (std::vector<Value>{true, true, false, true}));
}

TEST_F(Module, OnlyAnOptionsObjectWithFadeTrueFades) {
    struct Case {
        const char* name;
        std::shared_ptr<const NSArray> arguments;
        bool fades;
    };
    auto with = [](Value v) { return NSArray::arrayWithItems({v}); };
    const Case cases[] = {
        {"fadeTrue", with(NSDictionary::dictionaryWithEntries({{"fade", true}})), true},
        {"fadeFalse", with(NSDictionary::dictionaryWithEntries({{"fade", false}})), false},
        {"fadeOne", with(NSDictionary::dictionaryWithEntries({{"fade", 1}})), false},
        {"fadeString", with(NSDictionary::dictionaryWithEntries({{"fade", "true"}})), false},
        {"null", with(Value()), false},
        {"notAnObject", with("fade"), false},
        {"none", nullptr, false},
        {"extraArguments",
         NSArray::arrayWithItems({NSDictionary::dictionaryWithEntries({{"fade", true}}), 7}), true},
    };
    for (const auto& c : cases) {
        auto keeper = std::make_shared<LaunchScreenKeeper>();
        auto root = std::make_shared<UIView>(CGRectZero);
        keeper->show("BootSplash", root);
        ASSERT_TRUE(runUntil([&] { return keeper->hasClockRunOut(); }));
        LaunchScreenModule module(keeper);
        std::optional<Promise::Outcome> outcome;
        module.invoke("hide", c.arguments, Promise([&](Promise::Outcome o) { outcome = o; }));
        EXPECT_EQ(root->isTransitioning(), c.fades) << c.name;
        ASSERT_TRUE(runUntil([&] { return outcome.has_value(); })) << c.name;
        ASSERT_TRUE(std::holds_alternative<Value>(*outcome)) << c.name;
        EXPECT_EQ(std::get<Value>(*outcome), Value(true)) << c.name;
    }
}

TEST_F(Module, AnUnknownMethodIsRejected) {
    LaunchScreenModule module(keeper_);
    std::optional<Promise::Outcome> outcome;
    module.invoke("show", nullptr, Promise([&](Promise::Outcome o) { outcome = o; }));
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(std::holds_alternative<Promise::Rejection>(*outcome));
    EXPECT_EQ(std::get<Promise::Rejection>(*outcome).code, "E_UNKNOWN_METHOD");
}

TEST_F(Module, DarkAppearanceIsReadFromTheKeyWindow) {
    auto application = std::make_shared<UIApplication>();
    UIApplication::setSharedApplication(application);
    LaunchScreenModule module(keeper_);
    EXPECT_EQ(*module.constantsToExport()->objectForKey("darkAppearance"), Value(false))
        << "no key window";
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 390, 844));
    window->makeKeyAndVisible();
    window->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::Dark);
    EXPECT_EQ(*module.constantsToExport()->objectForKey("darkAppearance"), Value(true));
    window->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::Light);
    EXPECT_EQ(*module.constantsToExport()->objectForKey("darkAppearance"), Value(false));
    UIApplication::setSharedApplication(nullptr);
}

} // namespace
