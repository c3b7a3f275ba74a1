#pragma once
// An immutable, reference-counted string object. Plain text that does not need identity is a
// std::string; NSString is for the few places where the platform hands out a string object that
// its receiver owns (a class's name, for one).

#include <Foundation/NSObject.h>

#include <string>
#include <string_view>

class NSString final : public NSObject {
public:
    explicit NSString(std::string text) : text_(std::move(text)) {}
    static std::shared_ptr<NSString> stringWithString(std::string text) {
        return std::make_shared<NSString>(std::move(text));
    }

    const std::string& UTF8String() const { return text_; }
    bool isEqualToString(std::string_view other) const { return text_ == other; }

private:
    std::string text_;
};
