#include "ErrorLines.h"

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "LibraryLine.h"
#include "files/OutOfMemory.h"

// A sanitizer's report is not a library's line: it goes where standard error
// went, whole and at once. Defined only in a sanitized build.
extern "C" void __sanitizer_set_report_fd(void* fd) __attribute__((weak));

namespace vantrel::replay {
namespace {

constexpr std::string_view Prefix = "vantrel-replay: ";

struct State {
    std::timed_mutex lock;
    int output = STDERR_FILENO;  // where standard error went at the start
    int pipe = -1;               // the read end while captured
    std::string partial;         // a library's line not ended yet
};

// Never destroyed: Qt may still print while static objects are torn down.
State& state() {
    static State* const s = new State;
    return *s;
}

void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(state().output, bytes.data(), bytes.size());
        if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno != EINTR) return;  // standard error is gone: nothing left to tell
    }
}

void writeLibraryLine(std::string_view line) {
    if (!line.empty()) writeAll(std::string(Prefix) + LibraryLine(line) + "\n");
}

// Every complete line the pipe holds; with the lock held.
void forwardHeld() {
    State& s = state();
    if (s.pipe < 0) return;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(s.pipe, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        s.partial.append(chunk, static_cast<std::size_t>(n));
    }
    std::size_t start = 0;
    for (std::size_t end; (end = s.partial.find('\n', start)) != std::string::npos; start = end + 1)
        writeLibraryLine(std::string_view(s.partial).substr(start, end - start));
    s.partial.erase(0, start);
}

void writeOwn(std::string line) {
    line += '\n';
    const std::lock_guard held(state().lock);
    forwardHeld();
    writeAll(line);
}

}  // namespace

void ErrorLines::Capture() {
    State& s = state();
    const std::lock_guard held(s.lock);
    if (s.pipe >= 0 || fcntl(STDERR_FILENO, F_GETFD) < 0) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    const int output = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    // Libraries write as to any standard error: blocking; only the reading is not.
    if (output < 0 || fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0 || dup2(ends[1], STDERR_FILENO) < 0) {
        for (const int fd : {ends[0], ends[1], output})
            if (fd >= 0) close(fd);
        return;
    }
    close(ends[1]);
    s.output = output;
    s.pipe = ends[0];
    files::ReportMemoryTo(output);  // out of memory, nothing is left to pass the pipe on
    if (__sanitizer_set_report_fd)
        __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<std::intptr_t>(output)));
}

void ErrorLines::Report(std::string_view text) { writeOwn(std::string(Prefix) + std::string(text)); }

void ErrorLines::Library(std::string_view source, std::string_view text) {
    writeOwn(std::string(Prefix) + std::string(source) + LibraryLine(text));
}

int ErrorLines::Pending() {
    const std::lock_guard held(state().lock);
    return state().pipe;
}

bool ErrorLines::Forward() {
    const std::lock_guard held(state().lock);
    forwardHeld();
    return state().pipe >= 0;
}

void ErrorLines::Finish(std::chrono::milliseconds patience) {
    State& s = state();
    std::unique_lock held(s.lock, std::defer_lock);
    // A crash may have come while the lock was held: then go on without it.
    if (patience == std::chrono::milliseconds::max()) held.lock();
    else (void)held.try_lock_for(patience);
    if (s.pipe < 0) return;
    // From here on nothing more reaches the pipe; what it holds is all there is.
    dup2(s.output, STDERR_FILENO);
    forwardHeld();
    writeLibraryLine(s.partial);
    s.partial.clear();
    // The read end stays open, so its number is never another file's under a watcher's poll.
    s.pipe = -1;
}

}  // namespace vantrel::replay
