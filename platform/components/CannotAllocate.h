// A buffer the toolkit could not have, which Qt reports by a null result
// instead of a throw: a std::bad_alloc, so that it ends a run as running out
// of memory does, whose what() names the buffer for the one line that says so.
#pragma once

#include <new>

namespace vantrel::platform {

class CannotAllocate : public std::bad_alloc {
public:
    // what: a string literal, such as "the window's backing store".
    explicit CannotAllocate(const char* what) noexcept : what_(what) {}
    const char* what() const noexcept override { return what_; }

private:
    const char* what_;
};

}  // namespace vantrel::platform
