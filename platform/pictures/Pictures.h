// pictures/: the picture of a form (TForm::PictureWidth), written as a file format,
// one writer a format. Every program that saves a picture (the window's own
// command, vantrel-replay) calls these, so the formats never drift apart.
// The room stands on forms/ and what it holds: the controls, the canvas and
// its list of what has been drawn, the framework's exception.
#pragma once

#include <string>

namespace vantrel::platform {

class TForm;

// The picture as the user sees it, the controls' windows included, as
// the bytes of a PNG file. Throws Exception with the encoder's reason where
// the picture cannot be encoded, CannotAllocate where it cannot be had.
std::string PictureAsPng(TForm& form);

// The picture as an SVG 1.1 document of its size in pixels: the window's
// colour, the labels, then everything drawn since the drawings were last
// wiped, in drawing order, as figures and real text; drawings are clipped out
// of the child windows as the surface clips them. A line is the outline of
// the pixels it covers, and each character of a text stands where the
// surface put it, so that a renderer draws the surface's pixels outside the
// glyphs and every glyph inside its box. The controls' windows themselves
// are not part of it.
std::string PictureAsSvg(const TForm& form);

}  // namespace vantrel::platform
