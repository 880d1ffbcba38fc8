// The font of a window or control, and the face it maps to on this system.
#pragma once

#include <string>

#include "Colors.h"

class QFont;

namespace vantrel::platform {

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // negative: character height in pixels
    bool Bold = false;
    TColor Color = clWindowText;
    int Charset = 1;  // default character set; kept, has no effect here

    friend bool operator==(const TFont&, const TFont&) = default;
};

// "MS Sans Serif" is not on Linux: it maps to Liberation Sans at the same
// pixel height, drawn without antialiasing so every text pixel is either the
// font colour or the box colour.
QFont ToQFont(const TFont& font);

}  // namespace vantrel::platform
