// The SVG picture of the main window against the trace of what was drawn,
// and the window's list of drawings staying bounded however long the user
// drags. The expected figures come from the trace (the Recorder), read
// naively: every operation after the last repaint, less each one that a later
// operation of the same geometry covered, found by comparing against every
// later one; the face and ascent of texts from Qt's own font metrics.
#include <QFontMetrics>
#include <QRegion>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/Font.h"
#include "tests/kit/MainWindow.h"
#include "platform/pictures/Pictures.h"
#include "platform/pixels/PixelRules.h"
#include "tests/kit/Recorder.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// An operation as the trace gives it, with where a line starts and the box
// a fill or a text covers.
struct Traced {
    Op op;
    int fromX = 0, fromY = 0;
    QRect box;
};

// The drawings after the last repaint, in order; a text's box is as wide as
// Qt measures the text in the window's font, one line of it high.
std::vector<Traced> sinceLastRepaint(const std::vector<Op>& ops, const QFontMetrics& metrics) {
    std::vector<Traced> drawn;
    std::optional<Point> position;
    for (const Op& op : ops) {
        switch (op.kind) {
            case Op::Repaint: drawn.clear(); break;
            case Op::MoveTo: position = Point{op.x, op.y}; break;
            case Op::LineTo:
                if (!position) throw std::runtime_error("a line from a place the trace does not give");
                drawn.push_back({op, position->x, position->y, {}});
                position = Point{op.x, op.y};
                break;
            case Op::Text:
                drawn.push_back(
                    {op, 0, 0,
                     QRect(op.x, op.y, metrics.horizontalAdvance(QString::fromStdString(op.text)), metrics.height())});
                position.reset();  // moved by the text's width, which the trace leaves out
                break;
            case Op::FillRect:
                drawn.push_back({op, 0, 0, QRect(QPoint(op.x, op.y), QPoint(op.x2 - 1, op.y2 - 1))});
                break;
            case Op::Ellipse: drawn.push_back({op, 0, 0, {}}); break;
            case Op::Edit: break;
        }
    }
    return drawn;
}

// Whether b paints every pixel a painted, by the plain reading of the pixel
// rules: the same line (a pen of 0 draws as 1), the same ellipse box, or a
// box (a fill's or a text's) at the same top-left that reaches as far.
bool covers(const Traced& later, const Traced& earlier) {
    const Op& a = later.op;
    const Op& b = earlier.op;
    if (a.kind == Op::LineTo || b.kind == Op::LineTo)
        return a.kind == b.kind && later.fromX == earlier.fromX && later.fromY == earlier.fromY && a.x == b.x &&
               a.y == b.y && std::max(a.width, 1) == std::max(b.width, 1);
    if (a.kind == Op::Ellipse || b.kind == Op::Ellipse)
        return a.kind == b.kind && std::min(a.x, a.x2) == std::min(b.x, b.x2) &&
               std::max(a.x, a.x2) == std::max(b.x, b.x2) && std::min(a.y, a.y2) == std::min(b.y, b.y2) &&
               std::max(a.y, a.y2) == std::max(b.y, b.y2);
    return later.box.topLeft() == earlier.box.topLeft() && later.box.right() >= earlier.box.right() &&
           later.box.bottom() >= earlier.box.bottom();
}

std::vector<Traced> kept(const std::vector<Traced>& drawn) {
    std::vector<Traced> left;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        bool covered = false;
        for (std::size_t j = i + 1; j < drawn.size() && !covered; ++j) covered = covers(drawn[j], drawn[i]);
        if (!covered) left.push_back(drawn[i]);
    }
    return left;
}

// One element of the picture's drawings, its attributes as written.
struct Element {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    double Number(const char* attribute) const { return attributes.value(attribute).toDouble(); }
    QString Value(const char* attribute) const { return attributes.value(attribute).toString(); }
};

// The elements inside the drawings' group, clip paths left out.
std::vector<Element> drawingsOf(const std::string& svg) {
    std::vector<Element> found;
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    int depth = 0, groupDepth = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (reader.name() == u"g") groupDepth = depth;
            else if (reader.name() == u"clipPath") reader.skipCurrentElement(), --depth;
            else if (groupDepth > 0 && depth == groupDepth + 1) {
                Element e{reader.name().toString(), reader.attributes(), {}};
                if (e.name == u"text") e.text = reader.readElementText(QXmlStreamReader::IncludeChildElements), --depth;
                found.push_back(e);
            }
        } else if (reader.isEndElement()) {
            if (depth == groupDepth) groupDepth = -1;
            --depth;
        }
    }
    if (reader.hasError()) throw std::runtime_error("not XML: " + reader.errorString().toStdString());
    return found;
}

QString hex(platform::TColor c) {
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

constexpr std::uint32_t Inked = 1;

// The pixels of the area that a rule draws, as Inked in an otherwise empty bitmap.
template <typename Rule>
std::vector<std::uint32_t> ruled(QSize area, const Rule& draw) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.width() * area.height()));
    draw(pixels::Bitmap{pixels.data(), area.width(), area.height(), area.width()});
    return pixels;
}

// The pixels of the area inside a path of whole-pixel rectangles "MxyHrVbHxZ".
std::vector<std::uint32_t> pixelsOf(const QString& path, QSize area) {
    const QRegularExpression box(QStringLiteral("M(-?\\d+) (-?\\d+)H(-?\\d+)V(-?\\d+)H\\1Z"));
    qsizetype matched = 0;
    const auto painted = ruled(area, [&](pixels::Bitmap b) {
        for (auto m = box.globalMatch(path); m.hasNext();) {
            const auto match = m.next();
            const auto n = [&match](int i) { return match.captured(i).toInt(); };
            pixels::reference::FillRect(b, {n(1), n(2), n(3), n(4)}, Inked);
            matched += match.capturedLength();
        }
    });
    return matched == path.size() ? painted : std::vector<std::uint32_t>{};
}

}  // namespace

class SvgPictureTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CloseWindow(); }

    // Every figure drawn since the last "Clear" stands in the picture in
    // drawing order, where and how the canvas drew it.
    // clang-format off
    void theDrawingsAreTheTracesSinceTheLastRepaint_data() {
        QTest::addColumn<QString>("script");
        QTest::newRow("beach") << "beach";
        QTest::newRow("beach, wave, wind") << "beach wave=9 wind=30";
        QTest::newRow("winds redrawn over each other") << "wind=10 beach wind=300 wave=25 wind=10";
        QTest::newRow("after clear") << "beach wave=4 wind=200 clear wind=80 wave=17";
        QTest::newRow("clear last") << "beach wind=45 clear";
    }
    // clang-format on
    void theDrawingsAreTheTracesSinceTheLastRepaint() {
        QFETCH(QString, script);
        Recorder recorder;
        OpenWindow();
        Drive(script);
        const QFontMetrics metrics(platform::ToQFont(Form1->Font));
        const std::vector<Traced> expected = kept(sinceLastRepaint(recorder.ops, metrics));
        const std::vector<Element> drawn = drawingsOf(platform::PictureAsSvg(*Form1));
        const QSize area(Form1->ClientWidth(), Form1->ClientHeight());
        QVERIFY(!expected.empty() || script.endsWith("clear"));

        std::size_t at = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Traced& t = expected[i];
            const Op& op = t.op;
            const QString where = QStringLiteral("operation %1 of %2").arg(i).arg(expected.size());
            QVERIFY2(at < drawn.size(), qPrintable(where + ": the picture ends early"));
            const Element& e = drawn[at];
            if (op.kind == Op::LineTo) {
                // Lines one after another in one pen: the pixels the plain
                // reading of the line rule covers for them all.
                QCOMPARE(e.name, QStringLiteral("path"));
                QCOMPARE(e.Value("fill"), hex(op.pen));
                const std::size_t from = i;
                while (i + 1 < expected.size() && expected[i + 1].op.kind == Op::LineTo &&
                       expected[i + 1].op.pen == op.pen)
                    ++i;
                const auto covered = ruled(area, [&](pixels::Bitmap b) {
                    for (std::size_t l = from; l <= i; ++l)
                        pixels::reference::DrawLine(b, expected[l].fromX, expected[l].fromY, expected[l].op.x,
                                                    expected[l].op.y, expected[l].op.width, Inked);
                });
                QVERIFY2(pixelsOf(e.Value("d"), area) == covered, qPrintable(where));
            } else if (op.kind == Op::Ellipse) {
                QCOMPARE(e.name, QStringLiteral("ellipse"));
                QCOMPARE(e.Number("cx"), (op.x + op.x2) / 2.0);
                QCOMPARE(e.Number("cy"), (op.y + op.y2) / 2.0);
                QCOMPARE(e.Number("rx") + 0.5, std::abs(op.x2 - op.x) / 2.0);
                QCOMPARE(e.Number("ry") + 0.5, std::abs(op.y2 - op.y) / 2.0);
                QCOMPARE(e.Value("fill"), hex(op.brush));
                QCOMPARE(e.Value("stroke"), hex(op.pen));
            } else {
                QCOMPARE(e.name, QStringLiteral("rect"));
                QCOMPARE(QRect(e.Number("x"), e.Number("y"), e.Number("width"), e.Number("height")), t.box);
                QCOMPARE(e.Value("fill"), hex(op.brush));
                if (op.kind == Op::FillRect) {
                    ++at;
                    continue;
                }
                QVERIFY2(at + 1 < drawn.size(), qPrintable(where));
                const Element& text = drawn[++at];
                QCOMPARE(text.name, QStringLiteral("text"));
                QCOMPARE(text.text, QString::fromStdString(op.text));
                QCOMPARE(text.Number("x"), double(op.x));
                QCOMPARE(text.Number("y"), double(op.y + metrics.ascent()));
                QCOMPARE(text.Value("font-family"), QStringLiteral("Liberation Sans"));  // what MS Sans Serif maps to
                QCOMPARE(text.Value("font-size"), QStringLiteral("11px"));
                QCOMPARE(text.Value("fill"), hex(platform::clWindowText));
            }
            ++at;
        }
        QCOMPARE(at, drawn.size());
    }

    // Drawings are cut out of exactly the child windows, the buttons, sliders
    // and edit boxes of the stored layout (written out here by hand), as the
    // surface cuts them; the labels are no windows.
    void theDrawingsAreClippedOutOfTheChildWindows() {
        OpenWindow();
        Drive(QStringLiteral("beach"));
        QXmlStreamReader reader(QByteArray::fromStdString(platform::PictureAsSvg(*Form1)));
        QString clipId, path, rule, groupClip;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) continue;
            if (reader.name() == u"clipPath") clipId = reader.attributes().value("id").toString();
            if (reader.name() == u"path" && clipId == u"drawings") {
                path = reader.attributes().value("d").toString();
                rule = reader.attributes().value("clip-rule").toString();
                clipId.clear();  // the clip's one path; the figures' come later
            }
            if (reader.name() == u"g") groupClip = reader.attributes().value("clip-path").toString();
        }
        QCOMPARE(rule, QStringLiteral("evenodd"));
        QCOMPARE(groupClip, QStringLiteral("url(#drawings)"));
        // Each subpath a rectangle "Mx yHrVbHxZ".
        const QRegularExpression box(QStringLiteral("M(\\d+) (\\d+)H(\\d+)V(\\d+)H\\1Z"));
        std::vector<QRect> boxes;
        qsizetype covered = 0;
        for (auto m = box.globalMatch(path); m.hasNext();) {
            const auto match = m.next();
            boxes.push_back(QRect(QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
                                  QPoint(match.captured(3).toInt() - 1, match.captured(4).toInt() - 1)));
            covered += match.capturedLength();
        }
        QCOMPARE(covered, path.size());
        QVERIFY(!boxes.empty());
        QCOMPARE(boxes.front(), QRect(0, 0, Form1->ClientWidth(), Form1->ClientHeight()));
        QRegion cut;
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            QVERIFY2(!cut.intersects(boxes[i]), "an overlap would put a child window back under evenodd");
            cut |= boxes[i];
        }
        // clang-format off
        const QRect children[] = {
            {608, 16, 161, 33}, {696, 56, 75, 25}, {16, 488, 193, 33}, {16, 384, 225, 25},
            {216, 488, 25, 21}, {24, 568, 105, 21}, {160, 416, 89, 21}, {72, 416, 33, 21},
        };
        // clang-format on
        QRegion expected;
        for (const QRect& r : children) expected |= r;
        QCOMPARE(cut, expected);
    }

    // Shrunk to less than half its pixels, the surface is cut back to the
    // window; grown again, the part beyond is painted afresh, without the
    // drawings, which the picture then keeps to what the surface holds.
    void aPartPaintedAfreshKeepsNoDrawings() {
        OpenWindow();
        Drive(QStringLiteral("beach wave=10 wind=45"));
        const QSize original = Form1->Window()->size(), small(400, 380);
        Form1->Window()->resize(small);
        QTRY_COMPARE_WITH_TIMEOUT(Form1->SurfaceImage().size(), small, ScaledMs(5000));
        Drive(QStringLiteral("wind=300"));
        Form1->Window()->resize(original);
        QTRY_COMPARE_WITH_TIMEOUT(Form1->SurfaceImage().size(), original, ScaledMs(5000));

        QXmlStreamReader reader(QByteArray::fromStdString(platform::PictureAsSvg(*Form1)));
        std::map<QString, QString> clips;  // id, path
        QString clipId;
        int depth = 0, keptDepth = -1, figures = 0, keptFigures = 0;
        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (depth-- == keptDepth) keptDepth = -1;
                continue;
            }
            if (token != QXmlStreamReader::StartElement) continue;
            ++depth;
            const auto name = reader.name();
            if (name == u"clipPath") clipId = reader.attributes().value("id").toString();
            if (name == u"path") clips[clipId] = reader.attributes().value("d").toString();
            if (name == u"g" && reader.attributes().value("clip-path").startsWith(u"url(#kept")) {
                const QString id = reader.attributes().value("clip-path").mid(5).chopped(1).toString();
                QCOMPARE(clips[id], QStringLiteral("M0 0H400V380H0Z"));
                keptDepth = depth;
            }
            // A figure's path has a fill; a clip's has none.
            if ((name == u"path" && reader.attributes().hasAttribute("fill")) || name == u"ellipse") {
                ++figures;
                keptFigures += keptDepth > 0;
            }
        }
        QVERIFY(figures > 0);
        QCOMPARE(keptFigures, figures);
    }

    // A drag to and fro keeps, of each wind it passed, at most the erased
    // needle's four strokes (silver, in no other's place), beside one
    // picture's worth of the rest; so several passes keep no more than one.
    void theDrawingsStayBoundedHoweverLongTheDrag() {
        const auto drawingsAfter = [](int passes) {
            OpenWindow();
            QString script = QStringLiteral("beach wave=10");
            for (int pass = 0; pass < passes; ++pass)
                for (int wind = 0; wind < 360; ++wind) script += QStringLiteral(" wind=%1").arg(wind);
            Drive(script);
            const std::size_t kept = Form1->Canvas->Drawings().size();
            CloseWindow();
            return kept;
        };
        const std::size_t onePass = drawingsAfter(1), threePasses = drawingsAfter(3);
        // One picture: 31 segments drawn thin and thick, 32 markers, four
        // columns of 31 numbers and their titles, a needle of four strokes
        // and its disc: well under 400 figures.
        QVERIFY2(onePass <= 360 * 4 + 400, qPrintable(QString::number(onePass)));
        QVERIFY2(threePasses <= onePass, qPrintable(QStringLiteral("%1 > %2").arg(threePasses).arg(onePass)));
    }
};

QTEST_MAIN(SvgPictureTest)
#include "SvgPictureTest.moc"
