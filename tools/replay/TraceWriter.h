// Writes every drawing operation and program-set text as one JSON object a
// line, colours written red first.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas/Tracer.h"

namespace vantrel::replay {

class TraceWriter : public platform::CanvasTracer {
public:
    // Where the lines go: the replay's output file, or a file the end-to-end
    // tests read while the window runs.
    using Sink = std::function<void(std::string_view bytes)>;
    explicit TraceWriter(Sink out) : out_(std::move(out)) {}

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
    Sink out_;
};

}  // namespace vantrel::replay
