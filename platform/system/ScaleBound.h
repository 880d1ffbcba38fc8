// How far a forced scale factor and font DPI may go: the window is drawn at
// them, and past what the address space holds Qt crashes, waits for a
// thread it could not start, or works for minutes.
#pragma once

#include <string>

namespace vantrel::platform {

// The largest scale factor at which a window of width by height logical
// pixels can be drawn and its picture written: BuffersAtOnce buffers of it
// at four bytes a device pixel (Qt's backing store, the picture, a copy of
// it), each within the int that Qt's painter counts its
// bytes by, and the stacks of Qt's pool of threads, which it starts to
// convert images that large, with a margin for the rest, all in the room
// the address space has left now (AddressSpace.h): what is mapped already
// counts as it stands on this machine. At least 1.
int ScaleFactorBound(int width, int height);

// The forced scale factor (QT_SCALE_FACTOR times the largest of
// QT_SCREEN_SCALE_FACTORS, as RoundForcedScaleFactors has rounded them) beyond
// that bound, or the font DPI (QT_FONT_DPI) beyond what draws text no larger
// (96 times the bound over the factor), as an error line; empty when both are
// within it. Once Qt has started and the window is made, before it is shown.
std::string ForcedScaleBeyondBound(int width, int height);

}  // namespace vantrel::platform
