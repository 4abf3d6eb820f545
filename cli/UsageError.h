#pragma once

#include <stdexcept>
#include <string>

// A bad argument or unusable input (exit code 2). The message is one line and names what is wrong.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};
