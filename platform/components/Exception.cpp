#include "Exception.h"

namespace vantrel::platform {

std::string ErrorBoxText(const std::string& message) {
    if (message.empty()) return message;
    // A multi-byte UTF-8 character always sorts after the full stop.
    const auto last = static_cast<unsigned char>(message.back());
    return last <= '.' ? message : message + ".";
}

}  // namespace vantrel::platform
