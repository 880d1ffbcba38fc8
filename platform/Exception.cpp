/*
 * Prepares text for the user: an error message ready for an error box, and a window title taken
 * from an executable's path.
 */
#include "Exception.h"

#include <cctype>

namespace vantrel::platform {

std::string ErrorBoxText(const std::string& message) {
    if (message.empty()) return message;
    // A multi-byte UTF-8 character always sorts after the full stop.
    const auto last = static_cast<unsigned char>(message.back());
    // Any last byte up to '.', such as '!' or '.', counts as closing punctuation: "Failed" becomes
    // "Failed.", while "Done!" is kept as it is.
    return last <= '.' ? message : message + ".";
}

std::string TitleFromExecutable(const std::string& path) {
    // Without a slash, npos plus one wraps to zero and the whole path is kept;
    // "/opt/x/PLOTTER.bin" gives "Plotter".
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

}  // namespace vantrel::platform
