// Starting the toolkit where there may be no window system to start on. Qt
// reports that with a fatal message and aborts; the program instead says why
// on one line and ends with status 1.
#pragma once

#include <functional>
#include <string>

namespace vantrel::platform {

// Why no window can be opened, as the environment Qt reads explains it: the
// variable that names the display, or the platform QT_QPA_PLATFORM asks for.
std::string NoWindowSystemReason();

// While it lives, Qt's messages are held back. Should Qt find no window
// system, `report` gets the reason and the process ends at once with status
// 1: Qt cannot go on, nor be torn down, once it has failed there. When the
// guard ends, the messages held back are passed on as Qt would have.
class WindowSystemGuard {
public:
    explicit WindowSystemGuard(std::function<void(const std::string& reason)> report);
    ~WindowSystemGuard();
    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;
};

}  // namespace vantrel::platform
