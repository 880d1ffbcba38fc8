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
// system, one of the two reports says why and the process ends at once with
// status 1: Qt cannot go on, nor be torn down, once it has failed there.
// Where the process cannot have the descriptors Qt takes at once to load its
// platform (a folder of plugins and a plugin), the window system is not to
// blame: `noDescriptors` gets the system's reason ("Too many open files");
// otherwise `noWindowSystem` gets NoWindowSystemReason(). When the guard
// ends, the messages held back are passed on as Qt would have.
class WindowSystemGuard {
public:
    using Report = std::function<void(const std::string& reason)>;
    WindowSystemGuard(Report noWindowSystem, Report noDescriptors);
    ~WindowSystemGuard();
    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;
};

}  // namespace vantrel::platform
