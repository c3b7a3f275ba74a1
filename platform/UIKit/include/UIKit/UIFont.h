#pragma once
// A font as the stand-in knows it: the system font at a point size, regular or bold.
// An immutable value; no glyphs are ever drawn by this headless platform.

class UIFont final {
public:
    static UIFont systemFontOfSize(double pointSize) { return UIFont(pointSize, false); }
    static UIFont boldSystemFontOfSize(double pointSize) { return UIFont(pointSize, true); }

    double pointSize() const { return pointSize_; }
    bool isBold() const { return bold_; }

    friend bool operator==(const UIFont&, const UIFont&) = default;

private:
    UIFont(double pointSize, bool bold) : pointSize_(pointSize), bold_(bold) {}
    double pointSize_;
    bool bold_;
};
