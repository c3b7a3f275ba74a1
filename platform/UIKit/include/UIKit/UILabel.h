#pragma once
// A view that shows one piece of text. Main thread only, like every view.
// The stand-in keeps what a label shows (text, colour, font, alignment) and draws nothing.

#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UIView.h>

#include <string>

enum class NSTextAlignment { Left, Center, Right, Justified, Natural };

class UILabel : public UIView {
public:
    using UIView::UIView;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(UIColor color) { textColor_ = std::move(color); }
    const UIFont& font() const { return font_; }
    void setFont(UIFont font) { font_ = font; }
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment) { textAlignment_ = alignment; }

private:
    std::string text_;
    UIColor textColor_ = UIColor::blackColor();
    UIFont font_ = UIFont::systemFontOfSize(17);
    NSTextAlignment textAlignment_ = NSTextAlignment::Natural;
};
