#pragma once
// The root of a view hierarchy on the screen. Main thread only.
//
// Setting the root view controller puts its view into the window, sized to the window's bounds
// and resizing with it. makeKeyAndVisible shows the window and makes it the application's key
// window.

#include <UIKit/UIView.h>
#include <UIKit/UIViewController.h>
#include <UIKit/UIWindowScene.h>

class UIWindow : public UIView {
public:
    // A hidden window in the application's scene.
    explicit UIWindow(CGRect frame);

    std::shared_ptr<UIWindow> window() const override;

    std::shared_ptr<UIViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    std::shared_ptr<UIWindowScene> windowScene() const { return scene_; }

    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // The appearance the window's views show: the screen's, unless overridden.
    UIUserInterfaceStyle userInterfaceStyle() const;
    void setOverrideUserInterfaceStyle(UIUserInterfaceStyle style) { override_ = style; }

private:
    std::shared_ptr<UIViewController> rootViewController_;
    std::shared_ptr<UIWindowScene> scene_;
    UIUserInterfaceStyle override_ = UIUserInterfaceStyle::Unspecified;
};
