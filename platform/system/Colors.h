// The framework's names for colours: the shared packed colour (Colour.h,
// 0x00BBGGRR) under the names the stored layout and the plots use.
#pragma once

#include "shared/Colour.h"

namespace vantrel::platform {

using TColor = Colour;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWindowText = clBlack;
inline constexpr TColor clInfoBk = 0xE1FFFF;  // light tool-tip yellow

}  // namespace vantrel::platform
