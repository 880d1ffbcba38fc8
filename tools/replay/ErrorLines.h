// Standard error as the replay's own lines, each starting "vantrel-replay: ".
// While captured, file descriptor 2 is a pipe: what libraries write straight
// to it (Fontconfig's warnings, the C++ runtime's last words) is read back and
// passed on line by line through LibraryLine. Before a line of the replay's
// own goes out, whatever the pipe holds goes first, so the lines keep the
// order in which they were written.
#pragma once

#include <chrono>
#include <string_view>

namespace vantrel::replay {

class ErrorLines {
public:
    // Puts the pipe in place of file descriptor 2; nothing changes where
    // there is no standard error.
    static void Capture();
    // "vantrel-replay: " and text, which the caller has made one short line.
    static void Report(std::string_view text);
    // A message a library handed over, such as Qt's: "vantrel-replay: ",
    // source, then the message through LibraryLine.
    static void Library(std::string_view source, std::string_view text);

    // The pipe's end to watch for lines, -1 when nothing is captured.
    static int Pending();
    // Passes on what the pipe holds; false once the capture has finished.
    static bool Forward();
    // Passes on what is left, a line not ended included, and gives file
    // descriptor 2 back. After a crash the lock is waited for only so long.
    static void Finish(std::chrono::milliseconds patience = std::chrono::milliseconds::max());
};

}  // namespace vantrel::replay
