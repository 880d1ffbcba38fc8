/*
 * Ends the process with the out-of-memory line, passing along the toolkit's own message when the
 * failure is a platform::CannotAllocate.
 */
#include "MemoryEnd.h"

#include "platform/components/CannotAllocate.h"
#include "files/OutOfMemory.h"

namespace vantrel::app {

void EndOutOfMemory(const std::bad_alloc& error) {
    if (const auto* buffer = dynamic_cast<const platform::CannotAllocate*>(&error)) files::OutOfMemory(buffer->what());
    files::OutOfMemory();
}

}  // namespace vantrel::app
