// What one user action costs on the real window, without a screen:
//  - one wind-slider notification through the real handler (needle, update,
//    both columns with their mend, the coloured coast, the edit boxes, and
//    the screen update it requests, which the next notification's message
//    pass carries out);
//  - the floor: the same texts and lines drawn straight with one QPainter
//    into a QImage, nothing else;
//  - a naive QPainter program: the 62 number texts, each measured with
//    QFontMetrics on a box it fills itself, and the 31 wide coast strokes;
//  - one click on "Beach and Angles".
// After the table it prints the ratios of handler to floor and to the naive
// program, from this run.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/system/Colors.h"
#include "numerics/Extended.h"
#include "platform/system/Font.h"
#include "model/HeightToColour.h"
#include "model/NumberText.h"
#include "model/ShoreModel.h"
#include "app/Unit1.h"
#include "render/NeedlePoints.h"

namespace {

using namespace vantrel;
using platform::Application;

// Wind positions the moving benchmarks step through: every 7th degree, so
// the needle, the numbers and their widths change on every notification.
std::vector<int> windCycle() {
    std::vector<int> positions;
    for (int d = 0; d <= 360; d += 7) positions.push_back(d);
    return positions;
}

void setQuietly(platform::TTrackBar* bar, int position) {
    QSlider* slider = bar->Slider();
    const QSignalBlocker quiet(slider);
    slider->setValue(position);
}

// One scroll notification of the wind slider, the thumb moved beforehand.
void BM_WindNotification(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    const std::vector<int> cycle = windCycle();
    platform::TTrackBar* bar = Form1->TrackBarWindDirection;
    std::size_t next = 0;
    setQuietly(bar, 90);
    bar->Notify();
    for (auto _ : state) {
        if (moving) {
            setQuietly(bar, cycle[next]);
            next = (next + 1) % cycle.size();
        }
        bar->Notify();
    }
    Application->ProcessMessages();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(moving ? "thumb moved each time" : "same position");
}
BENCHMARK(BM_WindNotification)->ArgName("moving")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
// The same with the CPU time of every thread: Qt can hand large pixel copies
// of the screen update to a pool of worker threads.
BENCHMARK(BM_WindNotification)->ArgName("moving")->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Everything the floor draws for one position, computed before timing.
struct Picture {
    struct Text {
        int x, y;
        QString text;
    };
    std::vector<Text> differences, heights;  // each with its heading last
    std::array<QColor, BuiltInSegmentCount> coast;
    std::array<QPoint, 4> erase, needle;
};

QPoint asQPoint(Point p) { return {p.x, p.y}; }

Picture pictureAt(int wind, double previousAngle) {
    TShoreModel& m = ShoreModel;
    m.WindDirectionDeg = wind;
    ComputeWaveResponse();
    Picture p;
    const int off = m.PlotOffsetY;
    const Point last = m.Midpoints[BuiltInSegmentCount - 1];
    for (int i = 0; i < BuiltInSegmentCount; ++i) {
        const Point mid = m.Midpoints[i];
        p.differences.push_back(
            {mid.x + 235, mid.y + off - 5, QString::fromStdString(NumberText(m.WindDifference[i]))});
        p.heights.push_back({mid.x + 345, mid.y + off - 5, QString::fromStdString(NumberText(m.ShoreWaveHeight[i]))});
        p.coast[i] = QColor::fromRgb(ToPixel(HeightToColour(Trunc(m.MaxShoreWaveHeight), Trunc(m.ShoreWaveHeight[i]))));
    }
    p.differences.push_back({last.x + 235, last.y + off + 20, QStringLiteral("Difference")});
    p.heights.push_back({last.x + 345, last.y + off + 20, QStringLiteral("Wave Height")});
    const double angle = ToDouble(DegToRad(360.0 - wind));
    p.erase = {asQPoint(render::FrontPoint(previousAngle, 50)), asQPoint(render::FrontPoint(previousAngle, 35)),
               asQPoint(render::BackPoint(previousAngle, 50)), asQPoint(render::BackPoint(previousAngle, 35))};
    p.needle = {asQPoint(render::FrontPoint(angle, 50)), asQPoint(render::FrontPoint(angle, 35)),
                asQPoint(render::BackPoint(angle, 50)), asQPoint(render::BackPoint(angle, 35))};
    return p;
}

// How the floor draws one picture.
struct FloorTools {
    QFont font;
    int ascent = 0;
};

// The same texts (62 numbers, 2 headings, same font, opaque boxes) and lines
// (31 coast segments 5 wide, the 8 needle strokes, the disc) with one QPainter.
[[gnu::noinline]] void drawFloor(QImage& image, const Picture& p, const FloorTools& tools) {
    const TShoreModel& m = ShoreModel;
    const QPoint centre(90, 260);
    const auto colour = [](platform::TColor c) { return QColor::fromRgb(ToPixel(c)); };
    const auto pen = [](const QColor& c, int width) {
        return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    };
    constexpr int widths[4] = {1, 3, 1, 3};
    const QColor needleColours[4] = {colour(platform::clRed), colour(platform::clRed), colour(platform::clBlack),
                                     colour(platform::clBlack)};

    QPainter painter(&image);
    for (int k = 0; k < 4; ++k) {
        painter.setPen(pen(colour(platform::clSilver), widths[k]));
        painter.drawLine(centre, p.erase[k]);
    }
    for (int k = 0; k < 4; ++k) {
        painter.setPen(pen(needleColours[k], widths[k]));
        painter.drawLine(centre, p.needle[k]);
    }
    painter.setPen(pen(colour(platform::clBlack), 1));
    painter.setBrush(colour(platform::clWhite));
    painter.drawEllipse(QRect(84, 254, 12, 12));

    painter.setFont(tools.font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setPen(colour(platform::clBlack));
    painter.setBackground(colour(platform::clYellow));
    for (const Picture::Text& t : p.differences) painter.drawText(t.x, t.y + tools.ascent, t.text);

    for (int j = 0; j < BuiltInSegmentCount; ++j) {
        painter.setPen(pen(p.coast[j], 5));
        painter.drawLine(m.CoastPoints[j].x, m.CoastPoints[j].y + m.PlotOffsetY, m.CoastPoints[j + 1].x,
                         m.CoastPoints[j + 1].y + m.PlotOffsetY);
    }

    painter.setPen(colour(platform::clBlack));
    painter.setBackground(colour(platform::clAqua));
    for (const Picture::Text& t : p.heights) painter.drawText(t.x, t.y + tools.ascent, t.text);
}

// Draws the pictures of the wind cycle one per iteration into an image the
// size of the window's surface, computed before timing.
template <class Draw>
void drawEachPicture(benchmark::State& state, Draw draw) {
    const TShoreModel saved = ShoreModel;
    std::vector<Picture> pictures;
    double previous = 0;
    for (int d : windCycle()) {
        pictures.push_back(pictureAt(d, previous));
        previous = ToDouble(DegToRad(360.0 - d));
    }
    ShoreModel = saved;

    QImage image(Form1->SurfaceImage().size(), QImage::Format_RGB32);
    image.fill(QColor::fromRgb(ToPixel(platform::clSilver)));
    std::size_t next = 0;
    for (auto _ : state) {
        draw(image, pictures[next]);
        next = (next + 1) % pictures.size();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Floor(benchmark::State& state) {
    FloorTools tools;
    tools.font = platform::ToQFont(Form1->Canvas->Font);
    tools.ascent = QFontMetrics(tools.font).ascent();
    drawEachPicture(state, [&](QImage& image, const Picture& p) { drawFloor(image, p, tools); });
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMicrosecond);

// A naive QPainter program drawing one notification's 62 number texts, each
// measured with QFontMetrics and written on an opaque box it fills first,
// and the 31 coast segments as wide strokes: what a plain Qt port would do.
[[gnu::noinline]] void drawNaively(QImage& image, const Picture& p, const QFont& font) {
    const TShoreModel& m = ShoreModel;
    const auto colour = [](platform::TColor c) { return QColor::fromRgb(ToPixel(c)); };
    QPainter painter(&image);
    painter.setFont(font);
    const auto write = [&](const Picture::Text& t, platform::TColor brush) {
        const QFontMetrics metrics(font);
        painter.fillRect(QRect(t.x, t.y, metrics.horizontalAdvance(t.text), metrics.height()), colour(brush));
        painter.setPen(colour(platform::clBlack));
        painter.drawText(t.x, t.y + metrics.ascent(), t.text);
    };
    for (int i = 0; i < BuiltInSegmentCount; ++i) write(p.differences[i], platform::clYellow);
    for (int j = 0; j < BuiltInSegmentCount; ++j) {
        painter.setPen(QPen(p.coast[j], 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(m.CoastPoints[j].x, m.CoastPoints[j].y + m.PlotOffsetY, m.CoastPoints[j + 1].x,
                         m.CoastPoints[j + 1].y + m.PlotOffsetY);
    }
    for (int i = 0; i < BuiltInSegmentCount; ++i) write(p.heights[i], platform::clAqua);
}

void BM_NaivePainter(benchmark::State& state) {
    const QFont font = platform::ToQFont(Form1->Canvas->Font);
    drawEachPicture(state, [&](QImage& image, const Picture& p) { drawNaively(image, p, font); });
}
BENCHMARK(BM_NaivePainter)->Unit(benchmark::kMicrosecond);

// One click on "Beach and Angles": the beach line, its markers, two columns.
void BM_BeachAndAnglesClick(benchmark::State& state) {
    for (auto _ : state) Form1->ButtonPlotBeachAngles->Click();
    Application->ProcessMessages();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BeachAndAnglesClick)->Unit(benchmark::kMicrosecond);

// The console table, then the handler-to-floor ratios of this very run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string name = run.run_name.str();
            cpu_[name] = run.GetAdjustedCPUTime();
            real_[name] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* reference : {"BM_Floor", "BM_NaivePainter"}) {
            const auto r = cpu_.find(reference);
            if (r == cpu_.end()) continue;
            for (const char* handler : {"BM_WindNotification/moving:1", "BM_WindNotification/moving:0",
                                        "BM_WindNotification/moving:1/process_time"}) {
                const auto h = cpu_.find(handler);
                if (h == cpu_.end()) continue;
                std::printf("%s / %s: CPU %.2f (%.1f us against %.1f us), wall %.2f\n", handler, reference,
                            h->second / r->second, h->second, r->second, real_[handler] / real_[reference]);
            }
        }
    }

private:
    std::map<std::string, double> cpu_, real_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    Application->Initialize("vantrel");
    Application->CreateForm(Form1);
    Application->ShowMainForm();
    Application->ProcessMessages();
    Form1->TrackBarWaveHeight->DragTo(10);  // real heights, long numbers

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Application->Shutdown();
    return 0;
}
