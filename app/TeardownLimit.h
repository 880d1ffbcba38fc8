// A bound on how long the toolkit may take to tear itself down once the
// window has closed. Qt's Wayland client has been seen to wait forever there
// (its event thread waiting on a read the main thread no longer makes,
// inside ~QWaylandDisplay): the window is gone, the process lingers unseen.
// By then every file the user asked for is written whole and nothing of
// theirs is held, so past the bound the process ends with its status.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantrel::app {

class TeardownLimit {
public:
    // Ends the process with `status` (standard output flushed first) should
    // this still live after `limit`.
    TeardownLimit(std::chrono::milliseconds limit, int status);
    ~TeardownLimit();
    TeardownLimit(const TeardownLimit&) = delete;
    TeardownLimit& operator=(const TeardownLimit&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread watch_;
};

}  // namespace vantrel::app
