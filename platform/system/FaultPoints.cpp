#include "FaultPoints.h"

#include <array>
#include <cstddef>

namespace vantrel::platform {
namespace {

// Requests each point still grants; negative: every one.
std::array<int, 2> gGranted{-1, -1};

int& granted(FaultPoint point) { return gGranted[static_cast<std::size_t>(point)]; }

}  // namespace

bool Refused(FaultPoint point) {
    int& left = granted(point);
    if (left == 0) return true;
    if (left > 0) --left;
    return false;
}

void GrantThenRefuse(FaultPoint point, int requests) { granted(point) = requests; }

}  // namespace vantrel::platform
