#pragma once
// Manages one view. A plain controller makes an empty view the first time its view is asked
// for, unless a view was set before.

#include <UIKit/UIView.h>

class UIViewController : public UIResponder {
public:
    std::shared_ptr<UIView> view();
    void setView(std::shared_ptr<UIView> view) { view_ = std::move(view); }
    bool isViewLoaded() const { return view_ != nullptr; }

protected:
    virtual void loadView() { view_ = std::make_shared<UIView>(); }

private:
    std::shared_ptr<UIView> view_;
};
