/*
 * A window is a view that is its own window, starts hidden, and takes its scene from the shared
 * application when there is one. Setting a root view controller takes the old root view out and
 * puts the new one in, sized to the window and resizing with it. makeKeyAndVisible shows the
 * window and makes it the application's key window.
 */
#include <UIKit/UIApplication.h>
#include <UIKit/UIScreen.h>
#include <UIKit/UIWindow.h>

#include <Foundation/Milestones.h>

UIWindow::UIWindow(CGRect frame) : UIView(frame) {
    setHidden(true);
    if (auto app = UIApplication::sharedApplication())
        scene_ = app->windowScene();
    else
        scene_ = std::make_shared<UIWindowScene>();
}

std::shared_ptr<UIWindow> UIWindow::window() const {
    return std::static_pointer_cast<UIWindow>(retain(const_cast<UIWindow*>(this)));
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    // Only a loaded view is removed, since calling view() on an unloaded controller would load it.
    if (rootViewController_ && rootViewController_->isViewLoaded())
        rootViewController_->view()->removeFromSuperview();
    rootViewController_ = std::move(controller);
    if (!rootViewController_)
        return;
    auto view = rootViewController_->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(view);
}

void UIWindow::makeKeyAndVisible() {
    setHidden(false);
    if (auto app = UIApplication::sharedApplication())
        app->setKeyWindow(std::static_pointer_cast<UIWindow>(retain(this)));
    Milestones::mark("window key and visible");
}

bool UIWindow::isKeyWindow() const {
    auto app = UIApplication::sharedApplication();
    return app && app->keyWindow().get() == this;
}

UIUserInterfaceStyle UIWindow::userInterfaceStyle() const {
    // An explicit override wins; otherwise the main screen's appearance applies.
    if (override_ != UIUserInterfaceStyle::Unspecified)
        return override_;
    return UIScreen::mainScreen()->userInterfaceStyle();
}
