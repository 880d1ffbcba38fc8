// The window under a locale whose decimal symbol is a comma and under one
// whose symbol is not ASCII (Arabic, U+066B): every number drawn and every
// edit box writes it. The symbol comes from the locale's name in LC_ALL
// through Qt's own locale data, so no system locale needs to be installed.
// Texts are checked against the independent reference, pixels against Qt
// drawing the expected text afresh: proofs of correctness.
#include <QPainter>
#include <QTest>

#include "platform/system/Font.h"
#include "tests/kit/MainWindow.h"
#include "tests/kit/Pixels.h"
#include "tests/kit/RecordViews.h"
#include "tests/model/Reference.h"
#include "tests/kit/ShownReference.h"
#include "app/Unit1.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

QStringList textsOf(const std::vector<Op>& ops, std::size_t first, std::size_t count) {
    QStringList texts;
    for (std::size_t i = first; i < first + count; ++i) texts << text(ops.at(i).text);
    return texts;
}

// The box a text op painted on the surface, against the same text drawn anew
// in the window font on its brush.
void expectDrawn(const Op& op) {
    const QFont face = platform::ToQFont(Form1->Canvas->Font);
    const QFontMetrics metrics(face);
    const QString s = text(op.text);
    QImage expected(metrics.horizontalAdvance(s), metrics.height(), QImage::Format_RGB32);
    expected.fill(QColor::fromRgb(ToPixel(op.brush)));
    {
        QPainter painter(&expected);
        painter.setFont(face);
        painter.setPen(QColor::fromRgb(ToPixel(Form1->Canvas->Font.Color)));
        painter.drawText(0, metrics.ascent(), s);
    }
    const QImage drawn = Surface().copy(op.x, op.y, expected.width(), expected.height());
    const Difference d = Compare(drawn, expected, expected.rect());
    QVERIFY2(d.count == 0, qPrintable(s + ": " + Describe(d, drawn, expected)));
}

}  // namespace

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CloseWindow(); }

    // clang-format off
    void numbersWriteTheLocalesSymbol_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("German, a comma") << QByteArray("de_DE.UTF-8") << ",";
        QTest::newRow("Arabic, not ASCII") << QByteArray("ar_EG.UTF-8") << QString::fromUtf8("\u066b");
        QTest::newRow("C, a full stop") << QByteArray("C.UTF-8") << ".";
    }
    // clang-format on
    void numbersWriteTheLocalesSymbol() {
        QFETCH(QByteArray, locale);
        QFETCH(QString, symbol);
        const std::string separator = symbol.toStdString();
        OpenWindow(locale.constData());
        Recorder record;
        Drive("beach wave=10 wind=45");

        // "Beach and Angles": 31 radians, the caption, 31 degrees, the caption.
        const ReferenceBeach beach = ReferenceBeachColumns(separator);
        const std::vector<Op> texts = record.Only(Op::Text);
        QCOMPARE(textsOf(texts, 0, 31), beach.radians);
        QCOMPARE(textsOf(texts, 32, 31), beach.degrees);
        // The last update's columns.
        const ReferenceUpdate update = ReferenceUpdateOf(10, 45, separator);
        const std::vector<Op> last = LastUpdateTexts(record.ops);
        QCOMPARE(textsOf(last, 0, 31), update.differences);
        QCOMPARE(textsOf(last, 32, 31), update.heights);
        // The edit boxes, as the user sees them.
        QCOMPARE(text(Form1->EditBoxWaveHeight->Text()), QStringLiteral("10"));
        QCOMPARE(text(Form1->EditBoxMaxAmp->Text()), update.maximum);
        QCOMPARE(text(Form1->EditBoxWindDirectionDegrees->Text()), QStringLiteral("45"));
        QCOMPARE(text(Form1->EditBoxWindDirectionRadians->Text()),
                 text(reference::NumberText(reference::DegreesToRadians(45), separator)));
        QVERIFY2(update.maximum.contains(symbol), "the case shows no decimal symbol");

        // Segment 30's numbers, which no later text covers, on the surface.
        expectDrawn(texts.at(30));
        expectDrawn(texts.at(32 + 30));
        expectDrawn(last.at(30));
        expectDrawn(last.at(32 + 30));
    }
};

QTEST_MAIN(LocaleTest)
#include "LocaleTest.moc"
