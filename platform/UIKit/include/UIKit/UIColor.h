#pragma once
// Colours. A colour is either fixed (RGBA, each component 0..1) or a system colour that resolves
// differently in light and dark appearance. Immutable values.

#include <string>

enum class UIUserInterfaceStyle { Unspecified, Light, Dark };

struct UIColorComponents {
    double red = 0, green = 0, blue = 0, alpha = 0;
    friend bool operator==(const UIColorComponents&, const UIColorComponents&) = default;
};

class UIColor final {
public:
    static UIColor colorWithRed(double red, double green, double blue, double alpha) {
        return UIColor({red, green, blue, alpha}, {red, green, blue, alpha}, "");
    }
    static UIColor clearColor() { return colorWithRed(0, 0, 0, 0); }
    static UIColor whiteColor() { return colorWithRed(1, 1, 1, 1); }
    static UIColor blackColor() { return colorWithRed(0, 0, 0, 1); }
    // White in light appearance, black in dark.
    static UIColor systemBackgroundColor() {
        return UIColor({1, 1, 1, 1}, {0, 0, 0, 1}, "systemBackgroundColor");
    }

    // The components this colour shows in `style` (Unspecified reads as Light).
    UIColorComponents resolvedComponents(UIUserInterfaceStyle style) const {
        return style == UIUserInterfaceStyle::Dark ? dark_ : light_;
    }
    // The system name of a dynamic colour, "" for a fixed one.
    const std::string& systemName() const { return name_; }

    friend bool operator==(const UIColor&, const UIColor&) = default;

private:
    UIColor(UIColorComponents light, UIColorComponents dark, std::string name)
        : light_(light), dark_(dark), name_(std::move(name)) {}
    UIColorComponents light_;
    UIColorComponents dark_;
    std::string name_;
};
