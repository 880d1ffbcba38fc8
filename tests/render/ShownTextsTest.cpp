// Every text the window draws, composed from cached glyphs, is exactly what
// Qt's own text drawing gives for it: the labels' captions as the window
// starts, each number the two sliders can bring into the four columns,
// written with a full stop and with a comma, and the headings. This proves
// the composition against Qt text by text, at positions that vary by a pixel
// or so from one text to the next.
#include <QPainter>
#include <QtTest>
#include <cstring>
#include <set>
#include <string>

#include "platform/controls/Controls.h"
#include "platform/system/Font.h"
#include "tests/kit/MainWindow.h"
#include "model/NumberText.h"
#include "model/ShoreModel.h"
#include "app/Unit1.h"
#include "model/WaveResponse.h"

using namespace vantrel;
using namespace vantrel::platform;

namespace {

// The columns' numbers for every slider position, the wave height's 0
// (before that slider first reports) included; found once for both
// separators.
const std::set<double>& ColumnNumbers() {
    static const std::set<double> numbers = [] {
        std::set<double> found(ShoreModel.SegmentAngleRad.begin(), ShoreModel.SegmentAngleRad.end());
        found.insert(ShoreModel.SegmentAngleDeg.begin(), ShoreModel.SegmentAngleDeg.end());
        for (int wind = WindDirectionMin; wind <= WindDirectionMax; ++wind)
            for (int wave = 0; wave <= SeaWaveHeightMax; ++wave) {
                const TWaveResponse r = ComputeWaveResponse(ShoreModel, {double(wave), double(wind)});
                found.insert(r.WindDifference.begin(), r.WindDifference.end());
                found.insert(r.ShoreWaveHeight.begin(), r.ShoreWaveHeight.end());
            }
        return found;
    }();
    return numbers;
}

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers each text takes many times as long to compose and to
// draw. What they look for, a read or write past a glyph's or the surface's
// bounds, shows on any text with those glyphs at that position: every
// eleventh of the more than 100,000 texts still brings each glyph to each of
// the 91 positions many times over. The unsanitized build compares them all.
constexpr std::size_t TextStride = 11;
#else
constexpr std::size_t TextStride = 1;
#endif

std::set<std::string> ColumnTexts(const std::string& separator) {
    std::set<std::string> texts = {"Radians", "Degrees", "Difference", "Wave Height"};
    for (const double v : ColumnNumbers()) texts.insert(NumberText(v, separator));
    return texts;
}

}  // namespace

class ShownTextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::OpenWindow(); }
    void cleanupTestCase() { testing::CloseWindow(); }

    // Before anything is drawn: the window's colour, and each label's box
    // with its caption, which may run past the box, as Qt paints them.
    void theLabelsAreWhatQtDraws() {
        QImage expected(Form1->SurfaceImage().size(), QImage::Format_RGB32);
        expected.fill(QColor::fromRgb(ToPixel(Form1->Color)));
        QPainter qt(&expected);
        int captions = 0;
        for (const auto& c : Form1->Controls()) {
            const auto* label = dynamic_cast<const TLabel*>(c.get());
            if (!label) continue;
            qt.fillRect(QRect(label->Left, label->Top, label->Width, label->Height),
                        QColor::fromRgb(ToPixel(label->Color)));
            const QFont face = ToQFont(label->Font);
            qt.setFont(face);
            qt.setPen(QColor::fromRgb(ToPixel(label->Font.Color)));
            qt.drawText(label->Left, label->Top + QFontMetrics(face).ascent(), QString::fromStdString(label->Caption));
            captions += !label->Caption.empty();
        }
        qt.end();
        QCOMPARE(captions, 5);
        QVERIFY(Form1->SurfaceImage() == expected);
    }

    // clang-format off
    void everyColumnTextIsWhatQtDraws_data() {
        QTest::addColumn<QString>("separator");
        QTest::newRow("full stop") << ".";
        QTest::newRow("comma") << ",";
    }
    // clang-format on
    void everyColumnTextIsWhatQtDraws() {
        QFETCH(QString, separator);
        const std::set<std::string> texts = ColumnTexts(separator.toStdString());
        QVERIFY(texts.size() > 100000);

        TCanvas& canvas = *Form1->Canvas;
        canvas.Brush.Color = clAqua;
        const QImage& surface = Form1->SurfaceImage();
        QImage expected(surface.size(), QImage::Format_RGB32);
        QPainter qt(&expected);
        const QFont face = ToQFont(canvas.Font);
        const QFontMetrics metrics(face);
        qt.setFont(face);
        qt.setPen(QColor::fromRgb(ToPixel(canvas.Font.Color)));

        int n = 0, wrong = 0;
        std::string first;
        std::size_t index = 0;
        for (const std::string& text : texts) {
            if (index++ % TextStride != 0) continue;
            const QString q = QString::fromStdString(text);
            const int x = 3 + n % 13, y = 5 + n % 7, width = metrics.horizontalAdvance(q);
            ++n;
            const QRect box(x, y, width, metrics.height());
            qt.fillRect(box, QColor::fromRgb(ToPixel(clAqua)));
            qt.setClipRect(box);
            qt.drawText(x, y + metrics.ascent(), q);
            qt.setClipping(false);
            canvas.TextOut(x, y, text);

            bool same = canvas.PenPos().x == x + width;
            for (int row = box.top(); same && row <= box.bottom(); ++row)
                same = std::memcmp(surface.constScanLine(row) + 4 * x, expected.constScanLine(row) + 4 * x,
                                   4 * std::size_t(width)) == 0;
            if (!same && wrong++ == 0) first = text;
        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 of %2 texts differ from Qt's drawing, the first: %3")
                                            .arg(wrong)
                                            .arg(n)
                                            .arg(QString::fromStdString(first))));
    }
};

QTEST_MAIN(ShownTextsTest)
#include "ShownTextsTest.moc"
