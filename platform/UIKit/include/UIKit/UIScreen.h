#pragma once
// The device's screen. Headless, its size and appearance are platform settings read from the
// environment when the main screen is first asked for:
//   QUORVALE_SCREEN_SIZE   "<width>x<height>" in points, default 390x844
//   QUORVALE_APPEARANCE    "light" (default) or "dark"
// A malformed setting is reported on standard error and the default is used.

#include <UIKit/CGGeometry.h>
#include <UIKit/UIColor.h>

#include <Foundation/NSObject.h>

class UIScreen final : public NSObject {
public:
    UIScreen(CGRect bounds, UIUserInterfaceStyle style) : bounds_(bounds), style_(style) {}

    static std::shared_ptr<UIScreen> mainScreen();

    CGRect bounds() const { return bounds_; }
    UIUserInterfaceStyle userInterfaceStyle() const { return style_; }

private:
    CGRect bounds_;
    UIUserInterfaceStyle style_;
};
