// How far a forced scale factor and font DPI may go: the window is drawn at
// them, and past what the address space holds Qt crashes or works for minutes.
#pragma once

#include <string>

namespace vantrel::platform {

// The largest scale factor at which a window of width by height logical
// pixels can be drawn: SurfacesAtOnce surfaces of it at four bytes a pixel
// within the process's address-space limit (RLIMIT_AS), and each surface's
// bytes within the int that Qt's painter counts them by.
int ScaleFactorBound(int width, int height);

// The forced scale factor (QT_SCALE_FACTOR times the largest of
// QT_SCREEN_SCALE_FACTORS, as RoundForcedScaleFactors has rounded them) beyond
// that bound, or the font DPI (QT_FONT_DPI) beyond what draws text no larger
// (96 times the bound over the factor), as an error line; empty when both are
// within it.
std::string ForcedScaleBeyondBound(int width, int height);

}  // namespace vantrel::platform
