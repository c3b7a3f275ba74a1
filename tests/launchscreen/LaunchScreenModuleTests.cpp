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
