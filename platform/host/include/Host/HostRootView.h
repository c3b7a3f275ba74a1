#pragma once
// The view a JavaScript application's root component appears in.
//
// Main thread only. The view is made with no size and the system background colour; the
// application's content lives in a subview that always sits at the bottom of the root view's
// subviews, so views laid over the root view stay above it. Once the bridge has loaded and run
// the script, the root view starts its module: the script's registered start function receives
// {rootTag, initialProps}.

#include <UIKit/UIView.h>

#include <Foundation/NSString.h>
#include <Foundation/Value.h>

#include <memory>

class HostBridge;

class HostRootView final : public UIView {
public:
    // Makes the view and registers it with `bridge`, which starts it once the script has run.
    static std::shared_ptr<HostRootView>
    create(std::shared_ptr<HostBridge> bridge, std::shared_ptr<NSString> moduleName,
           std::shared_ptr<const NSDictionary> initialProperties);

    const std::shared_ptr<HostBridge>& bridge() const { return bridge_; }
    const std::shared_ptr<NSString>& moduleName() const { return moduleName_; }
    const std::shared_ptr<const NSDictionary>& appProperties() const { return appProperties_; }
    // The view the application's content is rendered into.
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    // The number that identifies this root view to the script.
    double rootTag() const { return rootTag_; }
    bool hasStarted() const { return started_; }

    // Asks the script to start this view's module (the bridge calls it once the script has run;
    // after a reload it is called again with fresh content at the bottom).
    void runApplication();

    HostRootView(std::shared_ptr<HostBridge> bridge, std::shared_ptr<NSString> moduleName,
                 std::shared_ptr<const NSDictionary> initialProperties, double rootTag);

private:
    void replaceContentView();

    std::shared_ptr<HostBridge> bridge_;
    std::shared_ptr<NSString> moduleName_;
    std::shared_ptr<const NSDictionary> appProperties_;
    std::shared_ptr<UIView> contentView_;
    double rootTag_;
    bool started_ = false;
};
