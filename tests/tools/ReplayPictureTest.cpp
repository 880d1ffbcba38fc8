// vantrel-replay's SVG picture, drawn by librsvg (rsvg-convert), against its
// PNG of the same actions: both programs run as processes, the pictures read
// back with Qt. Compared everywhere but where glyphs stand (two font
// rasterisers never agree on them) and under the child windows (the SVG has
// none). The child windows and the labels are written out by hand from the
// window's stored layout; the texts' places come from the trace.
#include <QColor>
#include <QImage>
#include <QRect>
#include <unistd.h>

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

// Librsvg draws each SVG edge as a polygon of fixed-point vertices, the round
// ends of a wide line cut into short chords: a pixel whose centre lies within
// a hundredth of a pixel or so of a wide line's edge can fall either way. So
// a pixel may differ where the same colours meet one pixel away in both
// pictures: the edge moved by one pixel at most, never a figure missing or
// added, and only a few times a picture.
constexpr int MostEdgePixels = 40;

bool hasNeighbour(const QImage& image, int x, int y, QRgb colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && image.pixel(x + dx, y + dy) == colour) return true;
    return false;
}

TEST(ReplayPicture, TheSvgDrawnByLibrsvgIsThePngOutsideGlyphsAndChildWindows) {
    ASSERT_EQ(access(RsvgConvert, X_OK), 0) << "rsvg-convert (Debian's librsvg2-bin) is needed";
    // clang-format off
    const std::vector<std::string> scripts[] = {
        {"beach", "wave=10", "wind=45"},
        {"beach", "wave=30", "wind=200", "wind=201"},
        {"wave=3", "wind=300", "beach"},
        {"beach", "wind=170", "clear", "wind=250", "wave=7"},
    };
    // clang-format on
    const Folder folder;
    for (const auto& script : scripts) {
        SCOPED_TRACE(::testing::PrintToString(script));
        std::vector<std::string> args = {"--png",          folder / "p.png", "--svg",
                                         folder / "p.svg", "--trace",        folder / "t.jsonl"};
        args.insert(args.end(), script.begin(), script.end());
        const Finished replay = vantrel::testing::RunProgram(VANTREL_REPLAY_PATH, args);
        ASSERT_EQ(replay.exitCode, 0) << replay.err;
        const Finished rsvg = vantrel::testing::RunProgram(RsvgConvert, {folder / "p.svg", "-o", folder / "r.png"});
        ASSERT_EQ(rsvg.exitCode, 0) << rsvg.err;

        const QImage png = QImage(QString::fromStdString(folder / "p.png")).convertToFormat(QImage::Format_RGB32);
        const QImage svg = QImage(QString::fromStdString(folder / "r.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(png.isNull());
        ASSERT_EQ(svg.size(), png.size());

        std::vector<QRect> skipped = drawnTexts(folder / "t.jsonl");
        for (const Caption& c : Labels) skipped.push_back(glyphArea(c.x, c.y, c.text, c.pixels));
        skipped.insert(skipped.end(), std::begin(ChildWindows), std::end(ChildWindows));
        int edges = 0, compared = 0, drawn = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                if (std::any_of(skipped.begin(), skipped.end(), [&](const QRect& r) { return r.contains(x, y); }))
                    continue;
                ++compared;
                const QRgb a = png.pixel(x, y), b = svg.pixel(x, y);
                drawn += a != qRgb(0xC0, 0xC0, 0xC0);
                if (a == b) continue;
                ++edges;
                EXPECT_TRUE(hasNeighbour(png, x, y, b) && hasNeighbour(svg, x, y, a))
                    << "(" << x << ", " << y << "): PNG " << QColor(a).name().toStdString() << ", SVG "
                    << QColor(b).name().toStdString();
            }
        EXPECT_LE(edges, MostEdgePixels);
        EXPECT_GT(compared, png.width() * png.height() * 2 / 5) << "too little left to compare";
        EXPECT_GT(drawn, 2000) << "hardly anything drawn where it is compared";
    }
}

}  // namespace
