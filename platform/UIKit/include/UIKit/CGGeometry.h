/*
 * Plain value types with zero defaults and field-by-field equality, plus helpers that build a
 * rectangle and find its centre.
 */
#pragma once
// Points, sizes and rectangles in points, as the platform's geometry types.

struct CGPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const CGPoint&, const CGPoint&) = default;
};

struct CGSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const CGSize&, const CGSize&) = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    friend bool operator==(const CGRect&, const CGRect&) = default;
};

inline constexpr CGRect CGRectZero{};

inline CGRect CGRectMake(double x, double y, double width, double height) {
    return CGRect{{x, y}, {width, height}};
}
inline double CGRectGetMidX(const CGRect& r) {
    // Origin plus half the width, e.g. x 10 and width 100 give 60; a negative width puts the
    // midpoint left of the origin.
    return r.origin.x + r.size.width / 2;
}
inline double CGRectGetMidY(const CGRect& r) {
    return r.origin.y + r.size.height / 2;
}
