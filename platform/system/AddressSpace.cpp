#include "AddressSpace.h"

#include <sys/mman.h>

#include <cstddef>

namespace vantrel::platform {

bool AddressSpaceHolds(std::int64_t bytes) {
    if (bytes <= 0) return true;
    const auto length = static_cast<std::size_t>(bytes);
    // Writable and private, as a buffer is: the data limit and strict overcommit count it too.
    void* reserved = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) return false;
    munmap(reserved, length);
    return true;
}

}  // namespace vantrel::platform
