#pragma once
// The error a script file raises when it cannot be opened, read or trusted. Its message always
// names the file and what is wrong with it, ready for one line of the host's log.

#include <stdexcept>
#include <string>

class ScriptLoadError : public std::runtime_error {
public:
    explicit ScriptLoadError(const std::string& message) : std::runtime_error(message) {}
};
