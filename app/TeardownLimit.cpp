/*
 * Starts a watcher thread on construction that waits up to the limit for the destructor's signal.
 * On timeout it flushes standard output and calls _exit, which runs no destructors or atexit
 * handlers.
 */
#include "TeardownLimit.h"

#include <cstdio>

#include <unistd.h>

namespace vantrel::app {

TeardownLimit::TeardownLimit(std::chrono::milliseconds limit, int status)
    : watch_([this, limit, status] {
          std::unique_lock lock(mutex_);
          // The predicate guards against spurious wakeups and against a done_ that was set before
          // the wait began.
          if (finished_.wait_for(lock, limit, [this] { return done_; })) return;
          std::fflush(stdout);
          _exit(status);
      }) {}

TeardownLimit::~TeardownLimit() {
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    finished_.notify_one();
    watch_.join();
}

}  // namespace vantrel::app
