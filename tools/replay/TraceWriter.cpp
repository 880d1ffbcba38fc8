/*
 * Turns each canvas tracer call into one JSON object, built whole as a string and handed to the
 * sink followed by a newline. Strings go through JSON escaping inside quotes, colours become
 * quoted ColourHex text, and boxes become four-number arrays. Action lines are written by the
 * replay before each user action, so the drawings that follow belong to it.
 */
#include "TraceWriter.h"

#include "shared/Colour.h"
#include "text/JsonEscape.h"

namespace vantrel::replay {
namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    text::AppendJsonEscaped(out, text);
    return out + "\"";
}

// The canvas packs colours as the model does, red in the low byte.
std::string colour(platform::TColor c) { return quoted(ColourHex(c)); }

// For example, point(3, -4) gives "x":3,"y":-4, with no surrounding braces, so callers splice it
// into their object.
std::string point(int x, int y) { return "\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y); }

// Corners are kept in the order given and never normalised, so box(5, 9, 1, 2) gives [5,9,1,2].
std::string box(int x1, int y1, int x2, int y2) {
    return "[" + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," + std::to_string(y2) +
           "]";
}

}  // namespace

// Two sink calls, so a sink may receive the object and its newline separately.
void TraceWriter::Line(const std::string& json) {
    out_(json);
    out_("\n");
}

void TraceWriter::Action(const std::string& action) { Line("{\"op\":\"action\",\"action\":" + quoted(action) + "}"); }

void TraceWriter::MoveTo(int x, int y) { Line("{\"op\":\"moveto\"," + point(x, y) + "}"); }

// For example, LineTo(10, 20, pen, 2) gives {"op":"lineto","x":10,"y":20,"pen":"…","width":2}.
void TraceWriter::LineTo(int x, int y, platform::TColor pen, int width) {
    Line("{\"op\":\"lineto\"," + point(x, y) + ",\"pen\":" + colour(pen) + ",\"width\":" + std::to_string(width) + "}");
}

void TraceWriter::Ellipse(int x1, int y1, int x2, int y2, platform::TColor pen, platform::TColor brush) {
    Line("{\"op\":\"ellipse\",\"box\":" + box(x1, y1, x2, y2) + ",\"pen\":" + colour(pen) +
         ",\"brush\":" + colour(brush) + "}");
}

void TraceWriter::Text(int x, int y, const std::string& text, platform::TColor brush) {
    Line("{\"op\":\"text\"," + point(x, y) + ",\"text\":" + quoted(text) + ",\"brush\":" + colour(brush) + "}");
}

void TraceWriter::FillRect(int x1, int y1, int x2, int y2, platform::TColor brush) {
    Line("{\"op\":\"fillrect\",\"box\":" + box(x1, y1, x2, y2) + ",\"brush\":" + colour(brush) + "}");
}

void TraceWriter::Repaint() { Line("{\"op\":\"repaint\"}"); }

void TraceWriter::EditText(const std::string& control, const std::string& text) {
    Line("{\"op\":\"edit\",\"name\":" + quoted(control) + ",\"text\":" + quoted(text) + "}");
}

}  // namespace vantrel::replay
