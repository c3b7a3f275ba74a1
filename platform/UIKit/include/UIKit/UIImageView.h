#pragma once
// A view that shows an image of the bundle. Main thread only, like every view.
// The stand-in has no image decoding: it keeps the image's resource name, "" for none.

#include <UIKit/UIView.h>

#include <string>

class UIImageView : public UIView {
public:
    using UIView::UIView;

    const std::string& imageName() const { return imageName_; }
    void setImageName(std::string name) { imageName_ = std::move(name); }

private:
    std::string imageName_;
};
