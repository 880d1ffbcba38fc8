// How much more the process can map: the room left under its address-space
// limit (RLIMIT_AS), its data limit and the system's commit limit, measured
// as it stands, so whatever is mapped already (libraries, fonts, caches)
// counts whatever the machine.
#pragma once

#include <cstdint>

namespace vantrel::platform {

// Whether `bytes` more of writable memory can be mapped now: reserved with
// nothing committed, and given back at once.
bool AddressSpaceHolds(std::int64_t bytes);

}  // namespace vantrel::platform
