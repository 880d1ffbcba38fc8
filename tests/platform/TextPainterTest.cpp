// The text painter against Qt's own measuring and drawing of the same texts
// (the reference beside it): widths and every pixel, for every printable
// Latin-1 character and runs of them in more fonts than the painter keeps
// glyph caches for, at places where the box and the surface's edges cut the
// glyphs, and for the texts that go to Qt whole.
#include <QImage>
#include <QtTest>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/system/Font.h"
#include "tests/kit/Pixels.h"
#include "platform/glyphs/TextPainter.h"

using namespace vantrel;
using namespace vantrel::platform;

namespace {

// Ten faces and sizes, more than the painter keeps: taking them in turn
// drops and makes caches again all the time.
std::vector<TFont> Fonts() {
    std::vector<TFont> fonts;
    const auto add = [&](const char* name, int height, bool bold, TColor colour) {
        TFont f;
        f.Name = name;
        f.Height = height;
        f.Bold = bold;
        f.Color = colour;
        fonts.push_back(f);
    };
    add("MS Sans Serif", -11, false, clBlack);
    add("MS Sans Serif", -13, true, clBlack);
    add("MS Sans Serif", -8, false, clBlue);
    add("MS Sans Serif", -16, false, clRed);
    add("MS Sans Serif", -20, true, clBlack);
    add("MS Sans Serif", -9, true, clFuchsia);
    add("MS Sans Serif", -24, false, clBlack);
    add("Liberation Serif", -12, false, clBlack);
    add("Liberation Serif", -15, true, clBlue);
    add("Liberation Mono", -12, false, clBlack);
    return fonts;
}

std::string Utf8(char32_t c) { return QString::fromUcs4(&c, 1).toStdString(); }

// The printable Latin-1 characters, the soft hyphen (which Qt shapes) too.
std::vector<char32_t> Latin1() {
    std::vector<char32_t> all;
    for (char32_t c = 0x20; c < 0x7F; ++c) all.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) all.push_back(c);
    return all;
}

// The texts of one table row, made when the row runs.
using Texts = std::function<std::vector<std::string>()>;

}  // namespace

Q_DECLARE_METATYPE(Texts)

class TextPainterTest : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void textsAreWhatQtMakesOfThem_data() {
        QTest::addColumn<Texts>("texts");
        QTest::newRow("each character alone") << Texts([] {
            std::vector<std::string> texts;
            for (char32_t c : Latin1()) texts.push_back(Utf8(c));
            return texts;
        });
        QTest::newRow("runs of twelve characters") << Texts([] {
            std::vector<std::string> texts;
            const std::vector<char32_t> all = Latin1();
            for (std::size_t i = 0; i < all.size(); i += 12) {
                std::string text;
                for (std::size_t j = i; j < std::min(i + 12, all.size()); ++j) text += Utf8(all[j]);
                texts.push_back(text);
            }
            return texts;
        });
        QTest::newRow("random words") << Texts([] {
            std::mt19937 random(7);
            const std::vector<char32_t> all = Latin1();
            std::vector<std::string> texts;
            for (int i = 0; i < 300; ++i) {
                std::string text;
                for (int n = std::uniform_int_distribution<int>(0, 9)(random); n > 0; --n)
                    text += Utf8(all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)]);
                texts.push_back(text);
            }
            return texts;
        });
        QTest::newRow("texts Qt shapes whole") << Texts([] {
            return std::vector<std::string>{"a\tb", "Wel\u00ADle", "4\u066B9", "\u20AC \u2248 \u6CE2", "\xC3", "a\xFF" "b",
                                            "\xE2\x82", "\xC0\xAF", "ok\x7F", "\U0001F30A wave"};
        });
    }
    // clang-format on
    void textsAreWhatQtMakesOfThem() {
        QFETCH(Texts, texts);
        const std::vector<TFont> fonts = Fonts();
        const TColor paper = clYellow;
        TextPainter painter;
        QImage drawn(120, 40, QImage::Format_RGB32), expected(120, 40, QImage::Format_RGB32);
        // Mostly where the whole text shows, one place in four across an edge.
        std::mt19937 random(11);
        std::uniform_int_distribution<int> inside(0, 3), farAcross(-30, 110), farDown(-12, 36), nearAcross(2, 30),
            nearDown(2, 14);
        const auto across = [&](std::mt19937& r) { return inside(r) ? nearAcross(r) : farAcross(r); };
        const auto down = [&](std::mt19937& r) { return inside(r) ? nearDown(r) : farDown(r); };
        std::size_t next = 0;
        for (const std::string& text : texts()) {
            const TFont& font = fonts[next++ % fonts.size()];
            const QByteArray shown = QByteArray::fromStdString(text).toHex(' ');
            const TextLayout& laidOut = painter.LayOut(font, text);
            QCOMPARE(laidOut.Width(), reference::TextWidth(font, text));
            QCOMPARE(laidOut.Height(), QFontMetrics(ToQFont(font)).height());

            // On its box, and its ink alone cut to a clip, at a place where
            // the surface's edges may cut it too.
            drawn.fill(QColor::fromRgb(ToPixel(clSilver)));
            expected.fill(QColor::fromRgb(ToPixel(clSilver)));
            const int x = across(random), y = down(random);
            const Rect box{x, y, x + laidOut.Width(), y + laidOut.Height()};
            painter.DrawOnBox(drawn, laidOut, x, y, box, ToPixel(paper));
            reference::DrawTextOnBox(expected, font, x, y, text, box, ToPixel(paper));
            const int cx = across(random), cy = down(random);
            const Rect clip{cx, cy, cx + 40, cy + 12};
            const int ix = across(random), iy = down(random);
            painter.Draw(drawn, painter.LayOut(font, text), ix, iy, clip);
            reference::DrawText(expected, font, ix, iy, text, clip);
            painter.End();
            const testing::Difference d = testing::Compare(drawn, expected, drawn.rect());
            QVERIFY2(d.count == 0, qPrintable(shown + ": " + testing::Describe(d, drawn, expected)));
        }
    }
};

QTEST_MAIN(TextPainterTest)
#include "TextPainterTest.moc"
