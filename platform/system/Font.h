// The font of a window or control, and the face it maps to on this system.
#pragma once

#include <memory>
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

// The faces fonts map to, loaded and held so that no later drawing has to
// open their files again: by then the process may have run out of
// descriptors (the output files have taken the last), and Qt would draw
// every character as a box. Every size of a face shares the one held. Used
// once Qt has started, and emptied before it ends.
class HeldFaces {
public:
    HeldFaces();
    ~HeldFaces();
    HeldFaces(const HeldFaces&) = delete;
    HeldFaces& operator=(const HeldFaces&) = delete;

    // Empty once the face is loaded and held; otherwise why not, as a line:
    // "cannot load the font "Liberation Sans": " and the system's reason,
    // such as "Too many open files".
    std::string Hold(const TFont& font);
    void Clear();

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
};

}  // namespace vantrel::platform
