/*
 * Supports offscreen plot tests by opening, driving, reading and recording the global main window.
 * OpenWindow and CloseWindow bracket each run, and closing also clears Form1 and the shared
 * ShoreModel, so ReopenWindow gives a fresh program state. Drive turns script words into clicks
 * and slider drags. A Recorder installs itself as the platform canvas tracer for its lifetime and
 * appends one Op per call; the view functions then pick the last update's texts, coast strokes,
 * needle strokes or edit texts out of that record. The needle and wind-angle references recompute
 * with MPFR at fixed precisions instead of the program's double arithmetic.
 */
#include "RenderSupport.h"

#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <mpfr.h>

#include <stdexcept>

#include "Application.h"
#include "ShoreModel.h"
#include "Unit1.h"

namespace vantrel::rendertest {

using platform::Application;

// The application is initialised before the form is created, and the form is shown last.
void OpenWindow() {
    Application->Initialize("vantrel");
    Application->CreateForm(Form1);
    Application->ShowMainForm();
}

// Resetting Form1 and ShoreModel lets the next OpenWindow start as the program does.
void CloseWindow() {
    Application->Shutdown();
    Form1 = nullptr;
    ShoreModel = {};
}

void ReopenWindow() {
    CloseWindow();
    OpenWindow();
}

// Words run in order, so actions before an unknown word have already run when it throws. A failed
// number also throws, because toInt clears ok; "wind=4x" is one example.
void Drive(const QString& script) {
    for (const QString& word : script.split(' ', Qt::SkipEmptyParts)) {
        bool ok = true;
        if (word == "beach") Form1->ButtonPlotBeachAngles->Click();
        else if (word == "clear") Form1->ButtonClear->Click();
        else if (word.startsWith("wave=")) Form1->TrackBarWaveHeight->DragTo(word.mid(5).toInt(&ok));
        else if (word.startsWith("wind=")) Form1->TrackBarWindDirection->DragTo(word.mid(5).toInt(&ok));
        else ok = false;
        if (!ok) throw std::invalid_argument("unknown action " + word.toStdString());
    }
}

// The deep copy keeps the returned image from following later drawing.
QImage Surface() { return Form1->SurfaceImage().copy(); }

TColor PixelAt(int x, int y) { return platform::FromPixel(Form1->SurfaceImage().pixel(x, y)); }

// The grab is converted to RGB32 so it compares pixel by pixel with the surface.
QImage OnScreen() {
    QWidget* window = Form1->Window();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Returns -1 when the grab does not cover the window. Only the low 24 bits are compared, so alpha
// is ignored, and pixels under any child widget are skipped.
int ScreenDifferences() {
    const QImage screen = OnScreen(), surface = Form1->SurfaceImage();
    const QRect area = Form1->Window()->rect();
    if (!screen.rect().contains(area)) return -1;
    QRegion controls;
    for (const auto& c : Form1->Controls())
        if (c->Widget()) controls += c->Widget()->geometry();
    int count = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if ((screen.pixel(x, y) & 0xFFFFFFu) != (surface.pixel(x, y) & 0xFFFFFFu) && !controls.contains(QPoint(x, y)))
                ++count;
    return count;
}

// The area's bounds are inclusive, and first is set only by the first differing pixel.
Difference Compare(const QImage& a, const QImage& b, const QRect& area) {
    Difference d;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && d.count++ == 0) d.first = {x, y};
    return d;
}

QString Describe(const Difference& d, const QImage& a, const QImage& b) {
    if (d.count == 0) return QStringLiteral("no pixel differs");
    // Shows the colour as six hex digits, without alpha.
    const auto rgb = [](QRgb p) { return QStringLiteral("#%1").arg(p & 0xFFFFFFu, 6, 16, QLatin1Char('0')); };
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4 against %5")
        .arg(d.count)
        .arg(d.first.x())
        .arg(d.first.y())
        .arg(rgb(a.pixel(d.first)), rgb(b.pixel(d.first)));
}

// ---- Recorder ----------------------------------------------------------------

Recorder::Recorder() : previous_(platform::Tracer()) { platform::SetTracer(this); }
// Restores the tracer found at construction, so nested recorders must end in reverse order of
// creation.
Recorder::~Recorder() { platform::SetTracer(previous_); }

// onOp runs after the push, so it sees the op already stored in ops.
void Recorder::Add(Op op) {
    ops.push_back(std::move(op));
    if (onOp) onOp(ops.back());
}

namespace {

// Fields a kind does not use stay zero.
Op make(Op::Kind kind, int x = 0, int y = 0, int x2 = 0, int y2 = 0) {
    Op op;
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

}  // namespace

void Recorder::MoveTo(int x, int y) { Add(make(Op::MoveTo, x, y)); }
void Recorder::LineTo(int x, int y, TColor pen, int width) {
    Op op = make(Op::LineTo, x, y);
    op.pen = pen;
    op.width = width;
    Add(std::move(op));
}
void Recorder::Ellipse(int x1, int y1, int x2, int y2, TColor pen, TColor brush) {
    Op op = make(Op::Ellipse, x1, y1, x2, y2);
    op.pen = pen;
    op.brush = brush;
    Add(std::move(op));
}
void Recorder::Text(int x, int y, const std::string& text, TColor brush) {
    Op op = make(Op::Text, x, y);
    op.brush = brush;
    op.text = text;
    Add(std::move(op));
}
void Recorder::FillRect(int x1, int y1, int x2, int y2, TColor brush) {
    Op op = make(Op::FillRect, x1, y1, x2, y2);
    op.brush = brush;
    Add(std::move(op));
}
void Recorder::Repaint() { Add(make(Op::Repaint)); }
void Recorder::EditText(const std::string& control, const std::string& text) {
    Op op = make(Op::Edit);
    op.name = control;
    op.text = text;
    Add(std::move(op));
}

// ---- Views of the record -------------------------------------------------------

namespace {

// Keeps the matching ops and returns the last count of them. It throws when fewer match.
std::vector<Op> lastOf(const std::vector<Op>& ops, std::size_t count, const std::function<bool(const Op&)>& keep) {
    std::vector<Op> found;
    for (const Op& op : ops)
        if (keep(op)) found.push_back(op);
    if (found.size() < count) throw std::logic_error("the record holds no complete update");
    return {found.end() - static_cast<std::ptrdiff_t>(count), found.end()};
}

}  // namespace

std::vector<Op> LastUpdateTexts(const std::vector<Op>& ops) {
    // With 31 segments this takes the last 64 texts.
    return lastOf(ops, 2 * SegmentCount + 2, [](const Op& op) { return op.kind == Op::Text; });
}

std::vector<Op> LastCoast(const std::vector<Op>& ops) {
    // A pen width of 5 marks coast segments.
    return lastOf(ops, SegmentCount, [](const Op& op) { return op.kind == Op::LineTo && op.width == 5; });
}

// A stroke is a MoveTo to (90, 260) directly followed by a LineTo. The bound i + 1 < size keeps
// ops[i + 1] in range.
std::vector<Stroke> NeedleStrokes(const std::vector<Op>& ops) {
    std::vector<Stroke> strokes;
    for (std::size_t i = 0; i + 1 < ops.size(); ++i)
        if (ops[i].kind == Op::MoveTo && ops[i].x == 90 && ops[i].y == 260 && ops[i + 1].kind == Op::LineTo)
            strokes.push_back({QPoint(ops[i + 1].x, ops[i + 1].y), ops[i + 1].pen, ops[i + 1].width});
    return strokes;
}

std::vector<std::string> EditsOf(const std::vector<Op>& ops, const std::string& box) {
    std::vector<std::string> texts;
    for (const Op& op : ops)
        if (op.kind == Op::Edit && op.name == box) texts.push_back(op.text);
    return texts;
}

// ---- The needle's reference ------------------------------------------------------

namespace {

// Double precision, 64-bit extended precision, and the wide precision used for sine, cosine and
// pi.
constexpr mpfr_prec_t DoubleBits = 53, ExtendedBits = 64, WideBits = 256;

// Owns one MPFR number of a fixed precision and frees it on destruction. Copying is deleted, so it
// is never freed twice.
class Real {
public:
    explicit Real(mpfr_prec_t bits) { mpfr_init2(v_, bits); }
    ~Real() { mpfr_clear(v_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    operator mpfr_ptr() { return v_; }

private:
    mpfr_t v_;
};

// centre + sign * f(angle) * length, every step rounded to 64 bits, truncated.
int coordinate(int centre, int sign, int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double angle, int length) {
    // The angle is held exactly at 53 bits. f is evaluated at 256 bits and then rounded once to
    // 64.
    Real a(DoubleBits), wide(WideBits), value(ExtendedBits), sum(ExtendedBits);
    mpfr_set_d(a, angle, MPFR_RNDN);
    f(wide, a, MPFR_RNDN);
    mpfr_set(value, wide, MPFR_RNDN);
    mpfr_mul_si(value, value, length, MPFR_RNDN);
    // A positive sign adds the product to the centre; otherwise the product is subtracted from it.
    if (sign > 0) mpfr_add_si(sum, value, centre, MPFR_RNDN);
    else mpfr_si_sub(sum, centre, value, MPFR_RNDN);
    // MPFR_RNDZ truncates toward zero, so -12.7 becomes -12.
    return static_cast<int>(mpfr_get_si(sum, MPFR_RNDZ));
}

// x comes from the sine around 90, and y from the cosine around 260.
QPoint point(int sign, double angle, int length) {
    return {coordinate(90, sign, mpfr_sin, angle, length), coordinate(260, sign, mpfr_cos, angle, length)};
}

}  // namespace

Needle ReferenceNeedle(double angle) {
    return {point(-1, angle, 50), point(-1, angle, 35), point(+1, angle, 50), point(+1, angle, 35)};
}

// Pi is taken at 256 bits, and both pi / 180 and its product with 360 - degrees are rounded to 64
// bits. For degrees 45, the product is 315 degrees in radians.
double ReferenceWindAngle(int degrees) {
    Real pi(WideBits), perDegree(ExtendedBits), product(ExtendedBits);
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_div_ui(perDegree, pi, 180, MPFR_RNDN);
    mpfr_mul_si(product, perDegree, 360 - degrees, MPFR_RNDN);
    return mpfr_get_d(product, MPFR_RNDN);
}

}  // namespace vantrel::rendertest
