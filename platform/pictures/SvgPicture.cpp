#include <QByteArray>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <type_traits>

#include "ChildWindowClip.h"
#include "Colour.h"
#include "Controls.h"
#include "DisplayList.h"
#include "Form.h"
#include "PixelRules.h"
#include "Pictures.h"
#include "TextPainter.h"

namespace vantrel::platform {
namespace {

// The shortest text that reads back as the same double.
QString number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return QString::fromLatin1(text, static_cast<int>(end - text));
}

QString number(int value) { return QString::number(value); }

QString colour(Colour c) { return QString::fromStdString(ColourHex(c)); }

// XML 1.0 has no place for most control characters: each becomes U+FFFD, as
// a byte that is not UTF-8 does.
QString xmlText(const std::string& utf8) {
    QString text;
    for (const char32_t c : QString::fromStdString(utf8).toUcs4()) {
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        const char32_t kept = allowed ? c : 0xFFFD;
        text += QString::fromUcs4(&kept, 1);
    }
    return text;
}

class SvgWriter {
public:
    explicit SvgWriter(QByteArray& out) : w_(&out) { w_.setAutoFormatting(true); }

    void Start(int width, int height) {
        w_.writeStartDocument();
        w_.writeStartElement(QStringLiteral("svg"));
        w_.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
        w_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
        w_.writeAttribute(QStringLiteral("width"), number(width));
        w_.writeAttribute(QStringLiteral("height"), number(height));
        w_.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(width).arg(height));
        // The surface sets every pixel whole: so does the picture, where SVG lets it.
        w_.writeAttribute(QStringLiteral("shape-rendering"), QStringLiteral("crispEdges"));
    }
    void End() {
        w_.writeEndElement();
        w_.writeEndDocument();
    }

    // Where drawings may go: the area minus the rectangles, as one path.
    void Clip(const QString& id, QRect area, const QRegion& cut) {
        QString path = box(area);
        for (const QRect& r : (cut & area)) path += box(r);
        w_.writeStartElement(QStringLiteral("defs"));
        w_.writeStartElement(QStringLiteral("clipPath"));
        w_.writeAttribute(QStringLiteral("id"), id);
        w_.writeEmptyElement(QStringLiteral("path"));
        w_.writeAttribute(QStringLiteral("d"), path);
        w_.writeAttribute(QStringLiteral("clip-rule"), QStringLiteral("evenodd"));
        w_.writeEndElement();
        w_.writeEndElement();
    }
    void StartGroup(const QString& clipId) {
        w_.writeStartElement(QStringLiteral("g"));
        w_.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(clipId));
    }
    void EndGroup() { w_.writeEndElement(); }

    void Fill(Rect r, Colour brush) {
        w_.writeEmptyElement(QStringLiteral("rect"));
        w_.writeAttribute(QStringLiteral("x"), number(r.left));
        w_.writeAttribute(QStringLiteral("y"), number(r.top));
        w_.writeAttribute(QStringLiteral("width"), number(std::max(r.right - r.left, 0)));
        w_.writeAttribute(QStringLiteral("height"), number(std::max(r.bottom - r.top, 0)));
        w_.writeAttribute(QStringLiteral("fill"), colour(brush));
    }

    // A text on its opaque box, its glyphs cut to the box as the surface cuts them.
    void Text(const DrawnText& t) {
        Fill(t.box, t.brush);
        const QString clip = QStringLiteral("box%1").arg(++boxes_);
        w_.writeStartElement(QStringLiteral("clipPath"));
        w_.writeAttribute(QStringLiteral("id"), clip);
        Fill(t.box, t.brush);
        w_.writeEndElement();
        Caption(t.box.left, t.baseline, t.text, QString::fromStdString(t.family), t.pixelSize, t.bold, t.colour, clip);
    }

    // The glyphs alone, their baseline at y: the text as text, for readers
    // and search, in the face the surface drew it with.
    void Caption(int x, int baseline, const std::string& text, const QString& family, int pixelSize, bool bold,
                 Colour c, const QString& clip = {}) {
        w_.writeStartElement(QStringLiteral("text"));
        if (!clip.isEmpty()) w_.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(clip));
        w_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w_.writeAttribute(QStringLiteral("x"), number(x));
        w_.writeAttribute(QStringLiteral("y"), number(baseline));
        w_.writeAttribute(QStringLiteral("font-family"), family);
        w_.writeAttribute(QStringLiteral("font-size"), number(pixelSize) + QStringLiteral("px"));
        if (bold) w_.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        w_.writeAttribute(QStringLiteral("fill"), colour(c));
        w_.writeCharacters(xmlText(text));
        w_.writeEndElement();
    }

    // The surface takes a pixel's centre at its integer coordinates; SVG
    // takes a pixel as the square from them, so figures move by half a pixel.
    void Line(const DrawnLine& l) {
        if (l.width <= 1) return ThinLine(l);
        w_.writeEmptyElement(QStringLiteral("line"));
        w_.writeAttribute(QStringLiteral("x1"), number(l.from.x + 0.5));
        w_.writeAttribute(QStringLiteral("y1"), number(l.from.y + 0.5));
        w_.writeAttribute(QStringLiteral("x2"), number(l.to.x + 0.5));
        w_.writeAttribute(QStringLiteral("y2"), number(l.to.y + 0.5));
        Stroke(l.pen, l.width, QStringLiteral("round"));
    }

    // The pixels inside the ellipse are the pen's ring and the brush within;
    // a stroke of one pixel just inside the edge stands for the ring.
    void Ellipse(const DrawnEllipse& e) {
        const double left = std::min(e.box.left, e.box.right), right = std::max(e.box.left, e.box.right);
        const double top = std::min(e.box.top, e.box.bottom), bottom = std::max(e.box.top, e.box.bottom);
        w_.writeEmptyElement(QStringLiteral("ellipse"));
        w_.writeAttribute(QStringLiteral("cx"), number((left + right) / 2));
        w_.writeAttribute(QStringLiteral("cy"), number((top + bottom) / 2));
        w_.writeAttribute(QStringLiteral("rx"), number(std::max((right - left) / 2 - 0.5, 0.0)));
        w_.writeAttribute(QStringLiteral("ry"), number(std::max((bottom - top) / 2 - 0.5, 0.0)));
        w_.writeAttribute(QStringLiteral("fill"), colour(e.brush));
        Stroke(e.pen, 1, QStringLiteral("butt"));
    }

private:
    static QString box(QRect r) {
        return QStringLiteral("M%1 %2H%3V%4H%1Z").arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1);
    }

    void Stroke(Colour pen, double width, const QString& cap) {
        w_.writeAttribute(QStringLiteral("stroke"), colour(pen));
        w_.writeAttribute(QStringLiteral("stroke-width"), number(width));
        w_.writeAttribute(QStringLiteral("stroke-linecap"), cap);
    }

    // A thin line has one pixel per step along its major axis, the one
    // nearest the ideal line. A stroke one pixel wide across the minor axis
    // holds exactly those centres: drawn along an axis, then sheared onto the
    // line. It starts half a step before the first pixel and stops half a step
    // before the end point, which the line leaves out. A tie goes to the pixel
    // nearer the start, so the stroke is nudged that way by the renderer's
    // finest step (librsvg's coordinates are whole 256ths of a pixel): less
    // than any centre that is no tie lies from the edge, on a line of fewer
    // than 128 steps; on a longer one that precision decides ties anyway.
    void ThinLine(const DrawnLine& l) {
        constexpr double TieNudge = 1.0 / 256;
        const int dx = l.to.x - l.from.x, dy = l.to.y - l.from.y;
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const int along = xMajor ? dx : dy, across = xMajor ? dy : dx;
        const double step = along > 0 ? 0.5 : along < 0 ? -0.5 : 0.0;
        const double slope = along == 0 ? 0.0 : static_cast<double>(across) / along;
        const double nudge = across > 0 ? -TieNudge : across < 0 ? TieNudge : 0.0;
        const double x = l.from.x + 0.5 + (xMajor ? 0.0 : nudge), y = l.from.y + 0.5 + (xMajor ? nudge : 0.0);
        const QString start = number(-step), end = number(along - step);
        w_.writeEmptyElement(QStringLiteral("line"));
        w_.writeAttribute(QStringLiteral("x1"), xMajor ? start : QStringLiteral("0"));
        w_.writeAttribute(QStringLiteral("y1"), xMajor ? QStringLiteral("0") : start);
        w_.writeAttribute(QStringLiteral("x2"), xMajor ? end : QStringLiteral("0"));
        w_.writeAttribute(QStringLiteral("y2"), xMajor ? QStringLiteral("0") : end);
        const QString shear =
            xMajor ? QStringLiteral("1 %1 0 1").arg(number(slope)) : QStringLiteral("1 0 %1 1").arg(number(slope));
        w_.writeAttribute(QStringLiteral("transform"),
                          QStringLiteral("matrix(%1 %2 %3)").arg(shear, number(x), number(y)));
        Stroke(l.pen, 1, QStringLiteral("butt"));
    }

    QXmlStreamWriter w_;
    int boxes_ = 0;
};

}  // namespace

std::string PictureAsSvg(const TForm& form) {
    QByteArray bytes;
    SvgWriter svg(bytes);
    const int width = form.PictureWidth(), height = form.PictureHeight();
    svg.Start(width, height);
    svg.Fill({0, 0, width, height}, form.Color);

    // The labels lie on the surface under every drawing, each its box in its
    // colour and its caption, which may run past the box.
    TextPainter& texts = form.Canvas->Texts();
    for (const auto& control : form.Controls()) {
        const auto* label = dynamic_cast<const TLabel*>(control.get());
        if (!label) continue;
        svg.Fill(pixels::TextBox(label->Left, label->Top, label->Width, label->Height), label->Color);
        if (label->Caption.empty()) continue;
        const TextLayout& laidOut = texts.LayOut(label->Font, label->Caption);
        const GlyphCache& face = laidOut.Cache();
        svg.Caption(label->Left, label->Top + face.Ascent(), label->Caption, face.Face().family(),
                    std::abs(label->Font.Height), label->Font.Bold, label->Font.Color);
    }

    // As the surface clips them: out of every child window, and within the
    // surface itself, which covers the client area wherever it can be seen.
    QRegion children;
    for (const QRect& area : ChildWindowAreas(*form.Window())) children |= area;
    const QRect shown = QRect(0, 0, width, height) & form.SurfaceImage().rect();
    svg.Clip(QStringLiteral("drawings"), shown, children);
    svg.StartGroup(QStringLiteral("drawings"));
    int partly = 0;
    for (const DisplayList::Entry& entry : form.Canvas->Drawings()) {
        // A drawing that a surface painted afresh has partly lost keeps to what is left of it.
        const Rect w = entry.within;
        const QRect within(QPoint(w.left, w.top), QPoint(w.right - 1, w.bottom - 1));
        const bool cut = !within.contains(shown);
        if (cut) {
            const QString id = QStringLiteral("kept%1").arg(++partly);
            svg.Clip(id, within & shown, QRegion());
            svg.StartGroup(id);
        }
        std::visit(
            [&svg](const auto& d) {
                using T = std::decay_t<decltype(d)>;
                if constexpr (std::is_same_v<T, DrawnLine>) svg.Line(d);
                else if constexpr (std::is_same_v<T, DrawnEllipse>) svg.Ellipse(d);
                else if constexpr (std::is_same_v<T, DrawnFill>) svg.Fill(d.box, d.brush);
                else svg.Text(d);
            },
            entry.drawing);
        if (cut) svg.EndGroup();
    }
    svg.EndGroup();
    svg.End();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace vantrel::platform
