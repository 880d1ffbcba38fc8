// vantrel-replay's SVG picture, drawn by librsvg (rsvg-convert), against its
// PNG of the same actions: both programs run as processes, the pictures read
// back with Qt. Compared pixel for pixel everywhere but where glyphs stand
// (two font rasterisers never agree on them) and under the child windows (the
// SVG has none); where glyphs stand, by where each text's ink lies. The child
// windows and the labels are written out by hand from the window's stored
// layout; the texts' places come from the trace.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QXmlStreamReader>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "TextReaders.h"

namespace {

using vantrel::testing::Finished;

constexpr const char* RsvgConvert = "/usr/bin/rsvg-convert";

// The child windows: the two buttons, the two sliders and the four edit boxes.
// clang-format off
const QRect ChildWindows[] = {
    {608, 16, 161, 33}, {696, 56, 75, 25}, {16, 488, 193, 33}, {16, 384, 225, 25},
    {216, 488, 25, 21}, {24, 568, 105, 21}, {160, 416, 89, 21}, {72, 416, 33, 21},
};
// clang-format on

struct Caption {
    int x, y;
    std::string text;
    int pixels;
};
// clang-format off
const Caption Labels[] = {
    {24, 464, "Wave Height at Sea", 13}, {24, 544, "Maximum Wave Height On Shore", 13},
    {24, 420, "Degrees", 11}, {112, 420, "Radians", 11}, {24, 360, "Wind Direction", 13},
};
// clang-format on

// Where a text's glyphs may stand: no glyph of the face is wider than its
// size, and none reaches a half line below its box.
QRect glyphArea(int x, int y, const std::string& text, int pixels) {
    return QRect(x, y, pixels * static_cast<int>(text.size()), pixels * 3 / 2);
}

// The texts drawn after the last repaint, in the window's font of 11 pixels.
std::vector<QRect> drawnTexts(const std::string& tracePath) {
    std::vector<QRect> areas;
    std::ifstream in(tracePath);
    std::string line;
    while (std::getline(in, line)) {
        const auto json = vantrel::testing::ParseJson(line);
        if (!json) continue;
        const std::string op = json->Find("op")->text;
        if (op == "repaint") areas.clear();
        if (op == "text")
            areas.push_back(glyphArea(std::stoi(json->Find("x")->text), std::stoi(json->Find("y")->text),
                                      json->Find("text")->text, 11));
    }
    return areas;
}

// A fresh folder of this test's own, removed with everything in it.
struct Folder : vantrel::testing::TemporaryFolder {
    Folder() : TemporaryFolder("vantrel-picture-test") {}
};

// The PNG and librsvg's drawing of the SVG that vantrel-replay makes of the
// arguments, both read back as RGB; the SVG and the trace are left in the
// folder as p.svg and t.jsonl.
struct Pictures {
    QImage png, svg;
};
Pictures replayed(const Folder& folder, const std::vector<std::string>& script) {
    std::vector<std::string> args = {"--png",          folder / "p.png", "--svg",
                                     folder / "p.svg", "--trace",        folder / "t.jsonl"};
    args.insert(args.end(), script.begin(), script.end());
    const Finished replay = vantrel::testing::RunProgram(VANTREL_REPLAY_PATH, args);
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    const Finished rsvg = vantrel::testing::RunProgram(RsvgConvert, {folder / "p.svg", "-o", folder / "r.png"});
    EXPECT_EQ(rsvg.exitCode, 0) << rsvg.err;
    return {QImage(QString::fromStdString(folder / "p.png")).convertToFormat(QImage::Format_RGB32),
            QImage(QString::fromStdString(folder / "r.png")).convertToFormat(QImage::Format_RGB32)};
}

// Every figure, the thin and the 5-pixel lines included, is the PNG's pixels:
// a line of 2,000,000 pixels rising by one puts whole rows of pixel centres
// within 1/5000 of a pixel of its edges, and the built-in coast's thick
// segments meet at round ends.
TEST(ReplayPicture, TheSvgDrawnByLibrsvgIsThePngOutsideGlyphsAndChildWindows) {
    ASSERT_EQ(access(RsvgConvert, X_OK), 0) << "rsvg-convert (Debian's librsvg2-bin) is needed";
    const Folder folder;
    const std::string longCoast = folder / "long.csv";
    std::ofstream(longCoast) << "x,y\n-1000000,300\n1000000,301\n";
    // clang-format off
    const std::vector<std::string> scripts[] = {
        {"beach", "wave=10", "wind=45"},
        {"beach", "wave=30", "wind=200", "wind=201"},
        {"wave=3", "wind=300", "beach"},
        {"beach", "wind=170", "clear", "wind=250", "wave=7"},
        {"--coast", longCoast, "beach", "wave=10"},
    };
    // clang-format on
    for (const auto& script : scripts) {
        SCOPED_TRACE(::testing::PrintToString(script));
        const auto [png, svg] = replayed(folder, script);
        ASSERT_FALSE(png.isNull());
        ASSERT_EQ(svg.size(), png.size());

        std::vector<QRect> skipped = drawnTexts(folder / "t.jsonl");
        for (const Caption& c : Labels) skipped.push_back(glyphArea(c.x, c.y, c.text, c.pixels));
        skipped.insert(skipped.end(), std::begin(ChildWindows), std::end(ChildWindows));
        int differ = 0, compared = 0, drawn = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                if (std::any_of(skipped.begin(), skipped.end(), [&](const QRect& r) { return r.contains(x, y); }))
                    continue;
                ++compared;
                const QRgb a = png.pixel(x, y), b = svg.pixel(x, y);
                drawn += a != qRgb(0xC0, 0xC0, 0xC0);
                if (a == b || ++differ > 20) continue;
                ADD_FAILURE() << "(" << x << ", " << y << "): PNG " << QColor(a).name().toStdString() << ", SVG "
                              << QColor(b).name().toStdString();
            }
        EXPECT_EQ(differ, 0) << "pixels differ";
        EXPECT_GT(compared, png.width() * png.height() * 2 / 5) << "too little left to compare";
        EXPECT_GT(drawn, 1000) << "hardly anything drawn where it is compared";
    }
}

// A text's box, as the SVG cuts its glyphs to it, and the box's colour.
struct TextBox {
    QRect box;
    QRgb paper;
};

// The boxes of every text drawn, in drawing order.
std::vector<TextBox> textBoxes(const std::string& svgPath) {
    QFile file(QString::fromStdString(svgPath));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << svgPath;
    QXmlStreamReader reader(&file);
    std::vector<TextBox> boxes;
    bool inTextClip = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        const auto a = reader.attributes();
        if (reader.name() == u"clipPath") inTextClip = a.value("id").startsWith(u"box");
        else if (inTextClip && reader.name() == u"rect") {
            const auto n = [&a](const char* name) { return static_cast<int>(a.value(name).toDouble()); };
            boxes.push_back({QRect(n("x"), n("y"), n("width"), n("height")), QColor(a.value("fill")).rgb()});
            inTextClip = false;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return boxes;
}

// How far a pixel has gone from the paper towards the black of the texts:
// 0 to 1, so librsvg's smoothed edges count by their share of ink.
double inkOf(QRgb pixel, QRgb paper) {
    const auto sum = [](QRgb c) { return double(qRed(c) + qGreen(c) + qBlue(c)); };
    return sum(paper) == 0 ? 0.0 : std::clamp((sum(paper) - sum(pixel)) / sum(paper), 0.0, 1.0);
}

// The last characters of a text: two digits of the window's font.
constexpr int LastColumns = 12;

// How far the SVG's ink in the box, read `shift` columns to the right, is
// from the PNG's over the box's last columns; none is read beyond the box,
// where the glyphs are cut.
double mismatch(const Pictures& p, const TextBox& t, int shift) {
    const QRect& b = t.box;
    double sum = 0;
    for (int x = std::max(b.left(), b.right() + 1 - LastColumns); x <= b.right(); ++x)
        for (int y = b.top(); y <= b.bottom(); ++y) {
            const int moved = x + shift;
            const double svg = moved >= b.left() && moved <= b.right() ? inkOf(p.svg.pixel(moved, y), t.paper) : 0;
            sum += std::abs(inkOf(p.png.pixel(x, y), t.paper) - svg);
        }
    return sum;
}

// Every text of whole tables shows its last digits in librsvg's drawing
// where the PNG has them: the SVG's ink inside the box matches the PNG's best
// as it stands, not moved by a pixel or two, which is how a renderer's own
// advances push a number's end out of the box that cuts it.
TEST(ReplayPicture, TheSvgShowsEachTextsLastDigitsInItsBox) {
    ASSERT_EQ(access(RsvgConvert, X_OK), 0) << "rsvg-convert (Debian's librsvg2-bin) is needed";
    const Folder folder;
    // clang-format off
    const std::vector<std::string> scripts[] = {
        {"beach", "wave=10", "wind=45"},
        {"beach", "wave=30", "wind=200", "wind=201"},
        {"wave=3", "wind=300", "beach"},
        {"beach", "wave=22", "wind=120"},
    };
    // clang-format on
    for (const auto& script : scripts) {
        SCOPED_TRACE(::testing::PrintToString(script));
        const Pictures pictures = replayed(folder, script);
        ASSERT_FALSE(pictures.png.isNull() || pictures.svg.isNull()) << "no picture";
        ASSERT_EQ(pictures.svg.size(), pictures.png.size());
        const std::vector<TextBox> boxes = textBoxes(folder / "p.svg");
        EXPECT_GT(boxes.size(), 120u) << "a whole table's texts";
        int moved = 0;
        for (const TextBox& t : boxes) {
            ASSERT_TRUE(pictures.png.rect().contains(t.box)) << "a box off the picture";
            const double inPlace = mismatch(pictures, t, 0);
            for (const int shift : {-2, -1, 1, 2}) {
                if (mismatch(pictures, t, shift) >= inPlace) continue;
                ++moved;
                ADD_FAILURE() << "the text at (" << t.box.x() << ", " << t.box.y() << ") matches the PNG best " << shift
                              << " pixels over";
                break;
            }
        }
        EXPECT_EQ(moved, 0) << "of " << boxes.size() << " texts";
    }
}

}  // namespace
