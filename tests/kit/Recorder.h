// Records every canvas operation and edit-box text while it lives, through
// the canvas's tracer hook.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/system/Colors.h"
#include "platform/canvas/Tracer.h"

namespace vantrel::testing {

using platform::TColor;

struct Op {
    enum Kind { MoveTo, LineTo, Ellipse, Text, FillRect, Repaint, Edit } kind = MoveTo;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    TColor pen = 0, brush = 0;
    int width = 0;
    std::string text;  // the text drawn, or the new text of an edit box
    std::string name;  // the edit box's name
};

// onOp, when set, runs after each operation has been recorded (and drawn).
class Recorder : public platform::CanvasTracer {
public:
    Recorder();
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<Op> ops;
    std::function<void(const Op&)> onOp;
    // Off, nothing is stored: onOp alone sees each operation, as a long run needs.
    bool keep = true;

    // The operations of one kind, in order.
    std::vector<Op> Only(Op::Kind kind) const;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y, TColor pen, int width) override;
    void Ellipse(int x1, int y1, int x2, int y2, TColor pen, TColor brush) override;
    void Text(int x, int y, const std::string& text, TColor brush) override;
    void FillRect(int x1, int y1, int x2, int y2, TColor brush) override;
    void Repaint() override;
    void EditText(const std::string& control, const std::string& text) override;

private:
    void Add(Op op);
    const platform::ScopedTracer tracing_{this};
};

}  // namespace vantrel::testing
