#pragma once
// What the script may ask about how the application was launched: host.modules.AppLaunch.
//   getInitialURL() -> Promise<string | null>: the URL the application was opened with (the
//                      launch options' "url" entry), or null for an ordinary launch.
// Every bridge offers it, answering from the launch options it was made with.

#include <Host/NativeModule.h>

class AppLaunchModule final : public NativeModule {
public:
    // The launch options' key for the URL the application was opened with.
    static constexpr const char* kURLKey = "url";

    explicit AppLaunchModule(std::shared_ptr<const NSDictionary> launchOptions)
        : launchOptions_(std::move(launchOptions)) {}

    std::string moduleName() const override { return "AppLaunch"; }
    RunLoop& methodQueue() override { return RunLoop::main(); }
    std::vector<std::string> methodNames() const override { return {"getInitialURL"}; }
    std::shared_ptr<const NSDictionary> constantsToExport() override {
        return NSDictionary::dictionary();
    }
    void invoke(const std::string& method, std::shared_ptr<const NSArray> arguments,
                Promise promise) override;

private:
    std::shared_ptr<const NSDictionary> launchOptions_;
};
