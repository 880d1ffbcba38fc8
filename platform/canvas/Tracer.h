// The observer of every drawing operation and every program-set text, for
// scripted pictures and tests: one for the whole process, set only for the
// life of a scope.
#pragma once

#include <string>

#include "platform/system/Colors.h"

namespace vantrel::platform {

class CanvasTracer {
public:
    virtual ~CanvasTracer() = default;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y, TColor pen, int width) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2, TColor pen, TColor brush) = 0;
    virtual void Text(int x, int y, const std::string& text, TColor brush) = 0;
    virtual void FillRect(int x1, int y1, int x2, int y2, TColor brush) = 0;
    virtual void Repaint() = 0;
    virtual void EditText(const std::string& control, const std::string& text) = 0;
};

// What every canvas and edit box reports to; null when nothing traces.
CanvasTracer* Tracer();

// Makes `tracer` (null: none) the one reported to while it lives, then puts
// back the one it found, however the scope ends.
class ScopedTracer {
public:
    explicit ScopedTracer(CanvasTracer* tracer);
    ~ScopedTracer();
    ScopedTracer(const ScopedTracer&) = delete;
    ScopedTracer& operator=(const ScopedTracer&) = delete;

private:
    CanvasTracer* previous_;
};

}  // namespace vantrel::platform
