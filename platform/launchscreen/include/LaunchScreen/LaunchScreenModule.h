#pragma once
// The keeper as the script sees it: host.modules.LaunchScreen.
//   hide({fade})   -> Promise<true>, answered once the launch screen is gone
//   isVisible()    -> Promise<boolean>
//   darkAppearance    whether the key window was in dark appearance when the host read the
//                     constants
// Its methods run on the main thread.

#include <LaunchScreen/LaunchScreenKeeper.h>

#include <Host/NativeModule.h>

class LaunchScreenModule final : public NativeModule {
public:
    explicit LaunchScreenModule(
        std::shared_ptr<LaunchScreenKeeper> keeper = LaunchScreenKeeper::shared())
        : keeper_(std::move(keeper)) {}

    std::string moduleName() const override { return "LaunchScreen"; }
    RunLoop& methodQueue() override { return RunLoop::main(); }
    std::vector<std::string> methodNames() const override { return {"hide", "isVisible"}; }
    std::shared_ptr<const NSDictionary> constantsToExport() override;
    void invoke(const std::string& method, std::shared_ptr<const NSArray> arguments,
                Promise promise) override;

private:
    std::shared_ptr<LaunchScreenKeeper> keeper_;
};
