/*
 * Installs a message handler for the guard's lifetime that queues each Qt message with copies of
 * its context strings, and turns a fatal message into one report and an exit with status 1. The
 * guard's constructor stores the two reports under the lock before installing the handler. Its
 * destructor puts the previous handler back, takes the queue and drops the reports under the lock,
 * then replays the queued messages through qt_message_output. NoWindowSystemReason explains the
 * failure from QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY.
 */
#include "WindowSystem.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

#include "Descriptors.h"

namespace vantrel::platform {
namespace {

// An unset variable reads as empty, so every caller treats unset and empty alike.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string xReason() {
    const std::string display = variable("DISPLAY");
    return display.empty() ? "DISPLAY is not set" : "the X server on DISPLAY=" + display + " does not answer";
}

std::string waylandReason() {
    const std::string socket = variable("WAYLAND_DISPLAY");
    return socket.empty() ? "WAYLAND_DISPLAY is not set" : "no Wayland compositor answers at WAYLAND_DISPLAY=" + socket;
}

// One message as Qt gave it, with copies of what its context points to.
struct Held {
    QtMsgType type;
    std::optional<std::string> file, function, category;
    int line;
    QString text;
};

// A null context string becomes nullopt rather than an empty string, so pointer() hands the
// replayed context null where Qt gave null.
std::optional<std::string> copy(const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; }
const char* pointer(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

// Qt may start threads that log while it starts, so the state lives for the
// whole run and every access holds the lock.
std::mutex gMutex;
std::vector<Held> gHeld;
WindowSystemGuard::Report gNoWindowSystem, gNoDescriptors;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(gMutex);
    // A fatal message is never queued. The descriptor shortage is checked first, so a process out
    // of descriptors is reported as that rather than as a missing display.
    if (type == QtFatalMsg) {
        if (const std::string shortage = DescriptorShortage(PluginDescriptors); !shortage.empty()) {
            if (gNoDescriptors) gNoDescriptors(shortage);
        } else if (gNoWindowSystem) {
            gNoWindowSystem(NoWindowSystemReason());
        }
        // _Exit runs no destructors or exit handlers, so Qt is not torn down after its failure;
        // the flush first pushes out whatever the report wrote to C streams.
        std::fflush(nullptr);
        std::_Exit(1);
    }
    // The context's pointers are copied because they need not outlive this call.
    gHeld.push_back({type, copy(context.file), copy(context.function), copy(context.category), context.line, text});
}

QtMessageHandler gPrevious = nullptr;

}  // namespace

std::string NoWindowSystemReason() {
    // Qt takes the first of a list of platforms to try; without one, X or Wayland.
    std::string platform = variable("QT_QPA_PLATFORM");
    // For QT_QPA_PLATFORM=wayland;xcb only "wayland" is looked at.
    platform = platform.substr(0, platform.find(';'));
    if (platform.starts_with("xcb")) return xReason();
    if (platform.starts_with("wayland")) return waylandReason();
    if (!platform.empty()) return "QT_QPA_PLATFORM=" + platform + " names no window system that Qt can open here";
    if (!variable("DISPLAY").empty()) return xReason();
    if (!variable("WAYLAND_DISPLAY").empty()) return waylandReason();
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

WindowSystemGuard::WindowSystemGuard(Report noWindowSystem, Report noDescriptors) {
    {
        const std::lock_guard lock(gMutex);
        gNoWindowSystem = std::move(noWindowSystem);
        gNoDescriptors = std::move(noDescriptors);
    }
    // The previous handler is kept so the destructor can reinstall it.
    gPrevious = qInstallMessageHandler(&handle);
}

WindowSystemGuard::~WindowSystemGuard() {
    // Restored before the replay, so the held messages reach the previous handler instead of
    // landing back in the queue.
    qInstallMessageHandler(gPrevious);
    std::vector<Held> held;
    {
        const std::lock_guard lock(gMutex);
        // Swapped out under the lock so the messages are output without holding it.
        held.swap(gHeld);
        gNoWindowSystem = nullptr;
        gNoDescriptors = nullptr;
    }
    for (const Held& m : held) {
        const QMessageLogContext context(pointer(m.file), m.line, pointer(m.function), pointer(m.category));
        qt_message_output(m.type, context, m.text);
    }
}

}  // namespace vantrel::platform
