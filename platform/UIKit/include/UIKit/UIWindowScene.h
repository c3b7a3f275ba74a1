#pragma once
// One instance of the application's user interface. The application has one; its delegate is
// held weakly.

#include <UIKit/UISceneDelegate.h>

#include <Foundation/NSObject.h>

#include <memory>

class UIWindowScene final : public NSObject {
public:
    std::shared_ptr<UISceneDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UISceneDelegate>& delegate) { delegate_ = delegate; }

private:
    std::weak_ptr<UISceneDelegate> delegate_;
};
