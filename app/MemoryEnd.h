// How a program with a window ends out of memory: the one line and status 1
// of files/OutOfMemory.h, naming the buffer where the toolkit could not have
// one (platform::CannotAllocate), or what the run was allocating for.
#pragma once

#include <new>

namespace vantrel::app {

[[noreturn]] void EndOutOfMemory(const std::bad_alloc& error);

}  // namespace vantrel::app
