#pragma once

// How long a test may wait for what it polls. Limits are written for a quiet,
// unsanitized 8-core machine; tests/TimeFactor.cmake sets the factor this
// build and machine need. A wait that polls ends as soon as its condition
// holds, so a scaled limit only bounds a failure.
namespace vantrel::testing {

inline constexpr int TimeFactor = VANTREL_TIME_FACTOR;

constexpr int ScaledMs(int milliseconds) { return milliseconds * TimeFactor; }

// How long a window may take to be shown or to take the focus: QTest's own
// default wait, scaled.
inline constexpr int WindowWaitMs = ScaledMs(5000);

}  // namespace vantrel::testing
