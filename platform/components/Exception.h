// The one exception type of the framework layer: a message for the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace vantrel::platform {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// What the error box shows for a message: a full stop is added unless the
// message is empty or already ends in a character that sorts at or before it.
std::string ErrorBoxText(const std::string& message);

}  // namespace vantrel::platform
