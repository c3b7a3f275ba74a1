#pragma once
// What a storyboard says about its initial view controller, checked and ready to be made into
// objects as often as asked. Plain values, made once by parseStoryboard and then only read.

#include <UIKit/CGGeometry.h>
#include <UIKit/UIColor.h>
#include <UIKit/UIFont.h>
#include <UIKit/UILabel.h>

#include <optional>
#include <string>
#include <vector>

enum class StoryboardViewKind { View, Label, ImageView };

struct StoryboardView {
    StoryboardViewKind kind = StoryboardViewKind::View;
    CGRect frame{};
    unsigned autoresizingMask = 0;
    std::optional<UIColor> backgroundColor;
    bool hidden = false;
    double alpha = 1;
    std::string accessibilityIdentifier;

    // Labels only.
    std::string text;
    std::optional<UIColor> textColor;
    std::optional<UIFont> font;
    std::optional<NSTextAlignment> textAlignment;

    // Image views only.
    std::string imageName;

    // In drawing order, bottom first. Never deeper than the parser's limit.
    std::vector<StoryboardView> subviews;
};

struct StoryboardScene {
    StoryboardView rootView;
};
