// Where the platform asks the system for something it may be refused: a
// device context to draw on a window with, memory for a window's surface.
// Only a starved process meets a real refusal, so tests make one happen on
// cue through platform/testing/FaultHooks.h; a point that no test has armed
// refuses nothing.
#pragma once

namespace vantrel::platform {

enum class FaultPoint { DeviceContext, SurfaceMemory };

// Counts one request at the point: true when it is to be refused.
bool Refused(FaultPoint point);

// The point grants the next `requests` and refuses every later one; a
// negative number disarms it. Set by the fault hooks alone.
void GrantThenRefuse(FaultPoint point, int requests);

}  // namespace vantrel::platform
