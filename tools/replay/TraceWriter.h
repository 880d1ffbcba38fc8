// Writes every drawing operation and program-set text as one JSON object a
// line, colours written red first.
#pragma once

#include <string>

#include "Canvas.h"
#include "OutputFile.h"

namespace vantrel::replay {

class TraceWriter : public platform::CanvasTracer {
public:
    explicit TraceWriter(OutputFile& out) : out_(out) {}

    void Action(const std::string& action);
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y, platform::TColor pen, int width) override;
    void Ellipse(int x1, int y1, int x2, int y2, platform::TColor pen, platform::TColor brush) override;
    void Text(int x, int y, const std::string& text, platform::TColor brush) override;
    void FillRect(int x1, int y1, int x2, int y2, platform::TColor brush) override;
    void Repaint() override;
    void EditText(const std::string& control, const std::string& text) override;

private:
    void Line(const std::string& json);
    OutputFile& out_;
};

}  // namespace vantrel::replay
