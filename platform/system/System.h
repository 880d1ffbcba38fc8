// system/: what the platform takes from the system it runs on, and sets in
// it. Whether a window system answers at all (WindowSystem.h) and how the X
// server repeats held keys (KeyRepeat.h); what Qt reads from the environment
// as it starts (Environment.h); the user's decimal symbol (RegionalSettings.h);
// the colours by name and the face a font maps to here (Colors.h, Font.h);
// whether file descriptors are left (Descriptors.h); and the places where the
// system may refuse a request (FaultPoints.h). It includes nothing else of
// the platform.
#pragma once

#include "Colors.h"
#include "Descriptors.h"
#include "Environment.h"
#include "FaultPoints.h"
#include "Font.h"
#include "KeyRepeat.h"
#include "RegionalSettings.h"
#include "WindowSystem.h"
