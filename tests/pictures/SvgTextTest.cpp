// Texts in the SVG picture come out as the characters drawn, whatever they
// are: markup characters escaped, what XML cannot hold (control characters,
// bytes that are not UTF-8) as U+FFFD, spaces kept; and each label's caption
// is there beside the drawn texts. The expected texts are written by hand.
#include <QTest>
#include <QXmlStreamReader>

#include "platform/pictures/Pictures.h"
#include "tests/platform/TestForm.h"
#include "tests/kit/TimeLimit.h"

using vantrel::testing::TestForm;
using vantrel::testing::WindowWaitMs;

namespace {

// The characters of every <text>, in document order.
QStringList textsOf(const std::string& svg, QString* error) {
    QStringList texts;
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text")
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    if (reader.hasError()) *error = reader.errorString();
    return texts;
}

}  // namespace

class SvgTextTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        vantrel::testing::StartTestForm();
        QVERIFY(QTest::qWaitForWindowExposed(TestForm->Window(), WindowWaitMs));
    }
    void cleanup() { vantrel::testing::StopTestForm(); }

    // clang-format off
    void textsAreTheCharactersDrawn_data() {
        QTest::addColumn<QByteArray>("drawn");
        QTest::addColumn<QString>("written");
        QTest::newRow("markup") << QByteArray("<a href=\"x\">&amp;</a> 'q'") << QStringLiteral("<a href=\"x\">&amp;</a> 'q'");
        QTest::newRow("spaces kept") << QByteArray("  two  spaces ") << QStringLiteral("  two  spaces ");
        QTest::newRow("a control character") << QByteArray("a\x01z\x1F") << QStringLiteral("a\uFFFDz\uFFFD");
        QTest::newRow("not UTF-8") << QByteArray("b\xFF") << QStringLiteral("b\uFFFD");
        QTest::newRow("beyond Latin-1") << QByteArray("\xCF\x80 \xE2\x82\xAC") << QStringLiteral("\u03C0 \u20AC");
    }
    // clang-format on
    void textsAreTheCharactersDrawn() {
        QFETCH(QByteArray, drawn);
        QFETCH(QString, written);
        TestForm->Canvas->TextOut(20, 40, drawn.toStdString());
        QString error;
        const QStringList texts = textsOf(vantrel::platform::PictureAsSvg(*TestForm), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(texts, QStringList({QStringLiteral("Label"), written}));
    }
};

QTEST_MAIN(SvgTextTest)
#include "SvgTextTest.moc"
