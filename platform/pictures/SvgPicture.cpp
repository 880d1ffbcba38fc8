#include <QByteArray>
#include <QFontMetrics>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTextBoundaryFinder>
#include <QWidget>
#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/canvas/ChildWindowClip.h"
#include "shared/Colour.h"
#include "platform/controls/Controls.h"
#include "platform/canvas/DisplayList.h"
#include "platform/system/Font.h"
#include "platform/forms/Form.h"
#include "LineCover.h"
#include "platform/pixels/PixelRules.h"
#include "Pictures.h"
#include "platform/glyphs/TextPainter.h"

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
    // and search, in the face the surface drew it with. Each character
    // stands where the surface put it: a renderer's own advances are not the
    // surface's whole pixels, and over a number they differ by enough to
    // push its last digit out of its box.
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
        // On one line: with spaces kept, an indent between characters would be text.
        w_.setAutoFormatting(false);
        const QString drawn = QString::fromStdString(text), written = xmlText(text);
        const QFontMetrics& metrics = MetricsOf(family, pixelSize, bold);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, drawn);
        for (qsizetype from = 0, to = characters.toNextBoundary(); to > from;
             from = to, to = characters.toNextBoundary()) {
            w_.writeStartElement(QStringLiteral("tspan"));
            w_.writeAttribute(QStringLiteral("x"), number(x + metrics.horizontalAdvance(drawn.left(from))));
            w_.writeCharacters(written.mid(from, to - from));
            w_.writeEndElement();
        }
        w_.writeEndElement();
        w_.setAutoFormatting(true);
    }

    // Lines as the pixels the surface covered, one path of their
    // rectangles. Librsvg places edges in 256ths of a pixel, and a line's
    // pixel centres can lie far nearer its edge than that (1/5000 of a pixel
    // on a line 2,000,000 long rising by one), so a stroke of the same
    // geometry, thin or wide, gains or loses whole rows there; a wide one's
    // round ends come as chords besides. Whole-pixel outlines leave it no
    // choice.
    void Covered(const std::vector<Rect>& cover, Colour pen) {
        QString path;
        for (const Rect& r : cover) path += box(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
        w_.writeEmptyElement(QStringLiteral("path"));
        w_.writeAttribute(QStringLiteral("d"), path);
        w_.writeAttribute(QStringLiteral("fill"), colour(pen));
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
        w_.writeAttribute(QStringLiteral("stroke"), colour(e.pen));
        w_.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1"));
    }

private:
    static QString box(QRect r) {
        return QStringLiteral("M%1 %2H%3V%4H%1Z").arg(r.left()).arg(r.top()).arg(r.right() + 1).arg(r.bottom() + 1);
    }

    // Qt's measure of the face, as the surface laid the text out in it; a
    // picture's texts are nearly all in one font.
    const QFontMetrics& MetricsOf(const QString& family, int pixelSize, bool bold) {
        const TFont font{family.toStdString(), -pixelSize, bold};
        if (!metrics_ || font != measured_) metrics_.emplace(ToQFont(font)), measured_ = font;
        return *metrics_;
    }

    QXmlStreamWriter w_;
    int boxes_ = 0;
    TFont measured_;
    std::optional<QFontMetrics> metrics_;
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
    LineCover lines(shown.right() + 1, shown.bottom() + 1);
    int partly = 0;
    // A drawing that a surface painted afresh has partly lost keeps to what is left of it.
    const auto keptTo = [&](Rect w, const auto& draw) {
        const QRect within(QPoint(w.left, w.top), QPoint(w.right - 1, w.bottom - 1));
        const bool cut = !within.contains(shown);
        if (cut) {
            const QString id = QStringLiteral("kept%1").arg(++partly);
            svg.Clip(id, within & shown, QRegion());
            svg.StartGroup(id);
        }
        draw();
        if (cut) svg.EndGroup();
    };
    // Lines one after another in one pen are one figure: the pixels they
    // cover together, which nothing drawn between them can have changed.
    std::optional<Colour> pen;
    Rect penWithin;
    const auto writeLines = [&] {
        if (!pen) return;
        keptTo(penWithin, [&] { svg.Covered(lines.Take(), *pen); });
        pen.reset();
    };
    for (const DisplayList::Entry& entry : form.Canvas->Drawings()) {
        if (const auto* line = std::get_if<DrawnLine>(&entry.drawing)) {
            if (pen && (*pen != line->pen || penWithin != entry.within)) writeLines();
            lines.Add(line->from.x, line->from.y, line->to.x, line->to.y, line->width);
            pen = line->pen, penWithin = entry.within;
            continue;
        }
        writeLines();
        keptTo(entry.within, [&] {
            std::visit(
                [&svg](const auto& d) {
                    using T = std::decay_t<decltype(d)>;
                    if constexpr (std::is_same_v<T, DrawnEllipse>) svg.Ellipse(d);
                    else if constexpr (std::is_same_v<T, DrawnFill>) svg.Fill(d.box, d.brush);
                    else if constexpr (std::is_same_v<T, DrawnText>) svg.Text(d);
                },
                entry.drawing);
        });
    }
    writeLines();
    svg.EndGroup();
    svg.End();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace vantrel::platform
