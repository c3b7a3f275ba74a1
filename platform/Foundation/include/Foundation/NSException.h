#pragma once
// The platform's exception: a name that classifies it and a reason for people.
// Raised for programming errors and for resources that break the application's own contract
// (a storyboard that is not there, a location the host cannot do without).

#include <exception>
#include <string>

class NSException : public std::exception {
public:
    NSException(std::string name, std::string reason)
        : name_(std::move(name)), reason_(std::move(reason)), what_(name_ + ": " + reason_) {}

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string name_;
    std::string reason_;
    std::string what_;
};

inline constexpr const char* NSInternalInconsistencyException = "NSInternalInconsistencyException";
inline constexpr const char* NSInvalidArgumentException = "NSInvalidArgumentException";
