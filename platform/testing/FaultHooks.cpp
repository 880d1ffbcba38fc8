/*
 * Arms the two fault points through GrantThenRefuse with a count of grants; ResetFaultHooks
 * disarms both by passing -1.
 */
#include "FaultHooks.h"

#include "platform/system/FaultPoints.h"

namespace vantrel::platform {

void FailSurfaceAfter(int operations) { GrantThenRefuse(FaultPoint::DeviceContext, operations); }

void FailSurfaceGrowthAfter(int allocations) { GrantThenRefuse(FaultPoint::SurfaceMemory, allocations); }

void ResetFaultHooks() {
    FailSurfaceAfter(-1);
    FailSurfaceGrowthAfter(-1);
}

}  // namespace vantrel::platform
