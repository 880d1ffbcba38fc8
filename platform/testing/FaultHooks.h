// testing/: what only tests include. The fault hooks make the system refuse
// the platform on cue (system/FaultPoints.h): a drawing surface as a lost
// device context would, a window's surface as memory running out would.
#pragma once

namespace vantrel::platform {

// The next `operations` surface requests of a canvas succeed, every later
// one fails, until disarmed with a negative value.
void FailSurfaceAfter(int operations);
// The next `allocations` surfaces a form's window takes, grown or cut back,
// are had, every later one fails, until disarmed with a negative value.
void FailSurfaceGrowthAfter(int allocations);
// Disarms every hook at once; the test kit does so as it closes a window.
void ResetFaultHooks();

}  // namespace vantrel::platform
