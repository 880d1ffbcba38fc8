// The form's canvas on a real (offscreen) window: its state at start and
// across handlers and repaints, line ends, text boxes, and what happens when
// the drawing surface cannot be had or a handler throws.
#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

#include "platform/forms/Application.h"
#include "tests/kit/ErrorBoxWatch.h"
#include "platform/components/Exception.h"
#include "platform/testing/FaultHooks.h"
#include "platform/system/Font.h"
#include "tests/kit/Pixels.h"
#include "tests/kit/Screen.h"
#include "TestForm.h"
#include "tests/kit/TimeLimit.h"

using namespace vantrel;
using namespace vantrel::platform;
using vantrel::testing::ErrorBoxWatch;
using vantrel::testing::PixelAt;
using vantrel::testing::PixelsOf;
using vantrel::testing::PixelsOtherThan;
using vantrel::testing::ScaledMs;
using vantrel::testing::TestForm;
using vantrel::testing::WindowWaitMs;

namespace {

// The title every error box of this test program carries: the executable's
// name, cut and cased as the platform's default title is.
const QString OurTitle = QStringLiteral("platform_canvas_tests");

// Clicks the button through the message loop and waits for its handler.
void ClickThroughLoop(int runsBefore) {
    // Queued, the click only lands once the event loop runs, so the handler goes through the same
    // loop path a real click takes. The wait then passes only when DrawRuns has grown by exactly
    // one, which is why callers must pass the count they saw before this click.
    QMetaObject::invokeMethod(TestForm->ButtonDraw->Widget(), "click", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(TestForm->DrawRuns, runsBefore + 1, ScaledMs(5000));
}

// Counts the paint events a widget gets and gathers their regions.
class PaintWatch : public QObject {
public:
    // The filter stays installed for the watch's lifetime, so count and painted add up every paint
    // event from construction on, not only those after some later mark.
    explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning false below lets every event, paint included, go on to the widget, so watching
        // changes nothing about what is drawn.
        if (event->type() == QEvent::Paint) {
            ++count;
            // Regions are united, so a box asked for twice counts once in painted, while count
            // still grows per event.
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    int count = 0;
    QRegion painted;
};

}  // namespace

// Each slot runs on a freshly started test form that is stopped again afterwards, so no canvas
// state, handler or drawing carries from one test to the next.
class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The watch starts before the form does, so any error box shown while the form starts is
        // already counted in Boxes().
        watch_ = std::make_unique<ErrorBoxWatch>();
        vantrel::testing::StartTestForm();
        QVERIFY(QTest::qWaitForWindowExposed(TestForm->Window(), WindowWaitMs));
    }
    void cleanup() {
        // The form is stopped before the watch goes, so any error box raised while stopping is
        // still caught by the watch.
        vantrel::testing::StopTestForm();
        watch_.reset();
    }

    void startsWithBlackPenSilverBrushAndTheWindowFont() {
        const TCanvas& c = *TestForm->Canvas;
        QCOMPARE(c.Pen.Color, clBlack);
        QCOMPARE(c.Pen.Width, 1);
        QCOMPARE(c.Brush.Color, clSilver);
        QCOMPARE(c.Font, TestForm->Font);
        QCOMPARE(c.Font.Name, std::string("MS Sans Serif"));
        // A height of -11 is the font's pixel size; the text tests below rely on it when they
        // expect a text height of at least 11.
        QCOMPARE(c.Font.Height, -11);
        QVERIFY(!c.Font.Bold);
        QCOMPARE(c.PenPos(), (TPoint{0, 0}));
        // The form's show handler has run exactly once before any test body starts.
        QCOMPARE(TestForm->ShowRuns, 1);

        // Nothing drawn: silver everywhere but on the label's text.
        const QImage& s = TestForm->SurfaceImage();
        const QRect label(TestForm->Label->Left, TestForm->Label->Top, TestForm->Label->Width, TestForm->Label->Height);
        QVERIFY(PixelsOf(s, label, clBlack) > 0);
        QCOMPARE(PixelsOtherThan(s, label, {clSilver, clBlack}), 0);
        // Non-silver pixels over the whole surface must equal the black ones inside the label, so
        // outside the label every pixel is silver.
        QCOMPARE(PixelsOtherThan(s, s.rect(), {clSilver}), PixelsOf(s, label, clBlack));
    }

    void stateSurvivesHandlersAndRepaints() {
        // The first handler only sets state and moves the pen, drawing nothing; the repaints
        // between the two clicks must not reset what it left.
        TestForm->OnDraw = [] {
            TCanvas& c = *TestForm->Canvas;
            c.Pen.Color = clRed;
            c.Pen.Width = 3;
            c.Brush.Color = clLime;
            c.MoveTo(30, 40);
        };
        ClickThroughLoop(0);
        TestForm->Repaint();
        TestForm->Window()->repaint();

        // The next handler draws with what the last one left, setting nothing.
        TestForm->OnDraw = [] {
            TCanvas& c = *TestForm->Canvas;
            // A failed comparison inside the lambda returns from the handler, not the test, but Qt
            // still records the failure.
            QCOMPARE(c.Pen.Color, clRed);
            QCOMPARE(c.Pen.Width, 3);
            QCOMPARE(c.Brush.Color, clLime);
            QCOMPARE(c.PenPos(), (TPoint{30, 40}));
            c.LineTo(60, 40);
            c.Ellipse(100, 100, 112, 112);
        };
        ClickThroughLoop(1);
        const QImage& s = TestForm->SurfaceImage();
        // A pen of width 3 on the row y=40 paints rows 39 to 41; row 43 stays silver, so the
        // stroke is no wider.
        for (int y : {39, 40, 41}) QCOMPARE(PixelAt(s, 45, y), clRed);  // three pixels wide
        QCOMPARE(PixelAt(s, 45, 43), clSilver);
        QCOMPARE(PixelAt(s, 100, 105), clRed);                   // outline in the pen
        QCOMPARE(PixelAt(s, 106, 106), clLime);                  // fill in the brush
        // The ellipse's box runs from 100 to 112, but its right edge at x=112 is left out, as
        // LineTo leaves out its end point.
        QCOMPARE(PixelAt(s, 112, 106), clSilver);                // right edge of the box outside
        QCOMPARE(TestForm->Canvas->PenPos(), (TPoint{60, 40}));  // an ellipse leaves it
    }

    void drawingsCoverTheLabelsButNotTheChildWindows() {
        QWidget& window = *TestForm->Window();
        const TLabel& label = *TestForm->Label;
        const QRect labelArea(label.Left, label.Top, label.Width, label.Height);
        const QPoint inButton = TestForm->ButtonDraw->Widget()->geometry().center();
        TCanvas& c = *TestForm->Canvas;
        c.Brush.Color = clRed;
        // The fill spans the whole window, so any pixel that is not red afterwards was kept out of
        // the drawing on purpose.
        c.FillRect(0, 0, window.width(), window.height());

        QCOMPARE(vantrel::testing::OnScreen(window).size(), window.size());
        // Inside the label's box only red may show, so drawings paint over labels, which are no
        // child windows.
        QTRY_COMPARE_WITH_TIMEOUT(PixelsOtherThan(vantrel::testing::OnScreen(window), labelArea, {clRed}), 0,
                                  ScaledMs(5000));
        // Clipped out of the button on the surface itself: the window's colour stays under it.
        QCOMPARE(PixelAt(TestForm->SurfaceImage(), inButton.x(), inButton.y()), clSilver);
        // On screen the button paints itself over its area, so the red of the fill must not show
        // through there.
        QVERIFY(PixelAt(vantrel::testing::OnScreen(window), inButton.x(), inButton.y()) != clRed);

        TestForm->Repaint();  // the label comes back at once, with its caption
        const QImage screen = vantrel::testing::OnScreen(window);
        QVERIFY(PixelsOf(screen, labelArea, clBlack) > 0);
        QCOMPARE(PixelsOtherThan(screen, labelArea, {clSilver, clBlack}), 0);
        // The top-left 60 by 60 area was red before; silver now shows that Repaint wipes the
        // drawings from the surface, not only from the screen.
        QCOMPARE(PixelsOtherThan(TestForm->SurfaceImage(), QRect(0, 0, 60, 60), {clSilver}), 0);
    }

    // clang-format off
    void lineToLeavesTheEndPointOut_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("pixels");
        // The pixel count is the larger of the two distances, the end point being left out: right
        // runs 10 to 20 and draws 10; steep moves 3 across and 20 down, so 20; zero length draws
        // none.
        QTest::newRow("right") << QPoint(10, 10) << QPoint(20, 10) << 10;
        QTest::newRow("left") << QPoint(20, 30) << QPoint(10, 30) << 10;
        QTest::newRow("down") << QPoint(40, 10) << QPoint(40, 25) << 15;
        QTest::newRow("up") << QPoint(50, 25) << QPoint(50, 10) << 15;
        QTest::newRow("diagonal") << QPoint(60, 10) << QPoint(70, 20) << 10;
        QTest::newRow("steep") << QPoint(80, 30) << QPoint(83, 10) << 20;
        QTest::newRow("shallow back") << QPoint(120, 40) << QPoint(95, 33) << 25;
        QTest::newRow("zero length") << QPoint(130, 10) << QPoint(130, 10) << 0;
    }
    // clang-format on
    void lineToLeavesTheEndPointOut() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, pixels);
        TCanvas& c = *TestForm->Canvas;
        c.MoveTo(from.x(), from.y());
        c.LineTo(to.x(), to.y());
        const QImage& s = TestForm->SurfaceImage();
        QCOMPARE(PixelAt(s, to.x(), to.y()), clSilver);
        // With zero pixels the start point is also the end point, which must stay silver, so it is
        // checked only when something was drawn.
        if (pixels > 0) QCOMPARE(PixelAt(s, from.x(), from.y()), clBlack);
        const TLabel& label = *TestForm->Label;
        // The label's black caption pixels are subtracted, leaving exactly the line's own pixels
        // to count.
        QCOMPARE(PixelsOf(s, s.rect(), clBlack) -
                     PixelsOf(s, QRect(label.Left, label.Top, label.Width, label.Height), clBlack),
                 pixels);
        // The pen ends on the end point even though that pixel itself is not drawn.
        QCOMPARE(c.PenPos(), (TPoint{to.x(), to.y()}));
    }

    // clang-format off
    void textStandsOnAnOpaqueBoxOfItsExtent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("brush");
        QTest::addColumn<bool>("bold13");
        // The brush colour goes through uint because the column type must be one Qt's test data
        // knows.
        QTest::newRow("number on red") << "0.540419500270584" << uint(clRed) << false;
        QTest::newRow("caption on lime") << "Degrees" << uint(clLime) << false;
        QTest::newRow("descenders on yellow") << "Wave Height jgq|" << uint(clYellow) << false;
        QTest::newRow("overhanging glyphs on aqua") << "_jfff_" << uint(clAqua) << false;
        QTest::newRow("bold 13 on white") << "Beach and Angles" << uint(clWhite) << true;
        QTest::newRow("blank on red") << "   " << uint(clRed) << false;
    }
    // clang-format on
    void textStandsOnAnOpaqueBoxOfItsExtent() {
        QFETCH(QString, text);
        QFETCH(uint, brush);
        QFETCH(bool, bold13);
        TCanvas& c = *TestForm->Canvas;
        if (bold13) {
            c.Font.Height = -13;
            c.Font.Bold = true;
        }
        c.Brush.Color = brush;
        const std::string t = text.toStdString();
        const int x = 40, y = 60, w = c.TextWidth(t), h = c.TextHeight();
        QVERIFY(w > 0);
        // TextHeight must reach at least the font's pixel size, 11 by default or 13 after Height
        // is set to -13.
        QVERIFY(h >= (bold13 ? 13 : 11));
        c.TextOut(x, y, t);

        const QImage& s = TestForm->SurfaceImage();
        const QRect box(x, y, w, h);
        // Only the brush and the font colour may appear inside the box, so no smoothing colours
        // are blended in.
        QCOMPARE(PixelsOtherThan(s, box, {brush, c.Font.Color}), 0);
        QCOMPARE(PixelsOf(s, box, c.Font.Color) > 0, !text.trimmed().isEmpty());
        // Glyphs take less than half the box, so more than half of it must still show the brush:
        // the box is filled opaquely, not just the glyphs drawn.
        QVERIFY(PixelsOf(s, box, brush) > w * h / 2);
        // Nothing outside the box is touched, not even by overhanging glyphs.
        QCOMPARE(PixelsOtherThan(s, box.adjusted(-3, -3, 3, 3), {clSilver}), PixelsOtherThan(s, box, {clSilver}));
        QCOMPARE(PixelsOf(s, box.adjusted(-3, -3, 3, 3), c.Font.Color), PixelsOf(s, box, c.Font.Color));
        // TextOut moves the pen right by the text's width and leaves its y unchanged.
        QCOMPARE(c.PenPos(), (TPoint{x + w, y}));
    }

    // Texts of printable Latin-1 characters are composed from glyphs that Qt
    // rasterised once; any other text is drawn by Qt itself. Either way the
    // width and every pixel must be Qt's own text drawing of the same text on
    // the same box: this proves the composition against Qt, at places where
    // the box and the surface's edges cut the glyphs too.
    // clang-format off
    void textIsExactlyWhatQtDrawsForIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold13");
        QTest::addColumn<QPoint>("at");
        const QPoint inside(30, 40);
        const auto row = [](const char* name, const QString& text, bool bold, QPoint at) {
            QTest::newRow(name) << text << bold << at;
        };
        row("number", "0.540419500270584", false, inside);
        row("negative number", "-30.9637565320735", false, inside);
        row("scientific", "2.5E-5", false, inside);
        row("comma separator", "4,91934955049954", false, inside);
        row("heading", "Wave Height", false, inside);
        row("overhangs past the box", "_jfff_ fj y,_", false, inside);
        row("kerning pairs, kerning off", "AV To WA LT Yo P. Te", false, inside);
        row("spaces", "  a   b  ", false, inside);
        row("only spaces", "   ", false, inside);
        row("empty", "", false, inside);
        row("latin-1 letters", QString::fromUtf8("Ærø Ñandú ÀÉÎõüçß ÿ"), false, inside);
        row("latin-1 signs", QString::fromUtf8("¿¡«»°±µ¶·×÷§©®¬"), false, inside);
        row("no-break space", QString::fromUtf8("1\u00A0000"), false, inside);
        row("soft hyphen, left to Qt", QString::fromUtf8("Wel\u00ADle"), false, inside);
        row("tab, left to Qt", "a\tb", false, inside);
        row("arabic separator, shaped", QString::fromUtf8("4٫9"), false, inside);
        row("beyond latin-1", QString::fromUtf8("€ ≈ 波"), false, inside);
        row("bold 13", "Beach and Angles", true, inside);
        row("bold 13 accents and overhangs", QString::fromUtf8("Maximum Wave Height jÅ_"), true, inside);
        // Negative coordinates, and places near the right and bottom edges, put part of the box
        // beyond the surface, so glyphs are cut by the surface edges as well as by the box.
        row("cut by the left edge", "-30.9637565320735", false, QPoint(-23, 40));
        row("cut by the top edge", "Wave Height", false, QPoint(30, -6));
        row("cut by the right edge", "4.91934955049954", false, QPoint(360, 60));
        row("cut by the bottom edge", "_jgq|", false, QPoint(30, 293));
    }
    // clang-format on
    void textIsExactlyWhatQtDrawsForIt() {
        QFETCH(QString, text);
        QFETCH(bool, bold13);
        QFETCH(QPoint, at);
        TCanvas& c = *TestForm->Canvas;
        if (bold13) {
            c.Font.Height = -13;
            c.Font.Bold = true;
        }
        const QFont face = ToQFont(c.Font);
        const QFontMetrics metrics(face);
        const std::string t = text.toStdString();
        // Width and height must equal Qt's metrics for the same QFont, or the box the expected
        // image fills would not match the canvas's.
        QCOMPARE(c.TextWidth(t), metrics.horizontalAdvance(text));
        QCOMPARE(c.TextHeight(), metrics.height());

        const QRect box(at.x(), at.y(), c.TextWidth(t), c.TextHeight());
        // The expected image starts as a copy of the surface before drawing, so any pixel TextOut
        // changes outside the box shows up as a difference.
        QImage expected = TestForm->SurfaceImage().copy();
        {
            QPainter painter(&expected);
            painter.fillRect(box, QColor::fromRgb(ToPixel(clYellow)));
            // The clip is set after the fill, so overhanging glyphs are cut at the box as on the
            // canvas, while the fill itself covers the whole box.
            painter.setClipRect(box);
            painter.setFont(face);
            painter.setPen(QColor::fromRgb(ToPixel(c.Font.Color)));
            // Qt places text by its baseline, so the top of the box is moved down by the ascent.
            painter.drawText(at.x(), at.y() + metrics.ascent(), text);
        }
        c.Brush.Color = clYellow;
        c.TextOut(at.x(), at.y(), t);
        const QImage& s = TestForm->SurfaceImage();
        const vantrel::testing::Difference d = vantrel::testing::Compare(s, expected, s.rect());
        QVERIFY2(d.count == 0, qPrintable(vantrel::testing::Describe(d, s, expected)));
        // An empty or all-blank text is allowed no font-coloured pixels; any other text must leave
        // some.
        QVERIFY(text.trimmed().isEmpty() || PixelsOf(s, box, c.Font.Color) > 0);
    }

    // A label's caption is painted as Qt paints it: on the label's box, and
    // past the box where the caption runs longer or lower, for the captions
    // that stored layouts give and for ones Qt has to shape.
    // clang-format off
    void labelsArePaintedAsQtPaintsThem_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bold13");
        QTest::addColumn<QRect>("box");
        QTest::newRow("caption") << "Degrees" << false << QRect(8, 150, 40, 13);
        // At bold 13 this caption runs wider than 120 pixels, so it must spill past the box; in
        // the descenders row the box is 6 high and the tails must reach below it.
        QTest::newRow("bold, past its width") << "Maximum Wave Height On Shore" << true << QRect(8, 150, 120, 16);
        QTest::newRow("descenders below its box") << "jgpq_" << false << QRect(8, 150, 60, 6);
        QTest::newRow("latin-1") << QString::fromUtf8("Höhe über Grund") << true << QRect(8, 150, 139, 16);
        QTest::newRow("shaped by Qt") << QString::fromUtf8("Wind ٫ €") << false << QRect(8, 150, 80, 13);
        QTest::newRow("empty") << "" << false << QRect(8, 150, 3, 13);
    }
    // clang-format on
    void labelsArePaintedAsQtPaintsThem() {
        QFETCH(QString, caption);
        QFETCH(bool, bold13);
        QFETCH(QRect, box);
        TLabel& label = *TestForm->Label;
        label.Caption = caption.toStdString();
        label.Font.Height = bold13 ? -13 : -11;
        label.Font.Bold = bold13;
        label.Color = clInfoBk;
        // Comma expressions set all four bounds in one statement before the repaint lays the label
        // out again.
        label.Left = box.left(), label.Top = box.top(), label.Width = box.width(), label.Height = box.height();
        TestForm->Repaint();

        // The expected image is built from nothing: silver, the label's box in its colour and the
        // caption, so the surface must hold nothing else, and no child window's pixels either.
        QImage expected(TestForm->SurfaceImage().size(), QImage::Format_RGB32);
        expected.fill(QColor::fromRgb(ToPixel(clSilver)));
        {
            QPainter painter(&expected);
            painter.fillRect(box, QColor::fromRgb(ToPixel(clInfoBk)));
            const QFont face = ToQFont(label.Font);
            painter.setFont(face);
            painter.setPen(QColor::fromRgb(ToPixel(label.Font.Color)));
            // No clip is set here, so the caption may run past the label's box, and the surface
            // must show the same overrun.
            painter.drawText(box.left(), box.top() + QFontMetrics(face).ascent(), caption);
        }
        const QImage& s = TestForm->SurfaceImage();
        const vantrel::testing::Difference d = vantrel::testing::Compare(s, expected, s.rect());
        QVERIFY2(d.count == 0, qPrintable(vantrel::testing::Describe(d, s, expected)));
    }

    // The screen is asked for the boxes that changed, not for the box around
    // them, and never for what lies under a child window, which would make
    // the child paint itself again.
    void theScreenIsAskedOnlyForWhatChanged() {
        QWidget& window = *TestForm->Window();
        QWidget& button = *TestForm->ButtonDraw->Widget();
        PaintWatch windowPaints(window), buttonPaints(button);
        TCanvas& c = *TestForm->Canvas;
        c.Brush.Color = clYellow;
        c.TextOut(10, 10, "0.540419500270584");
        const QRect first(10, 10, c.TextWidth("0.540419500270584"), c.TextHeight());
        c.TextOut(250, 280, "Degrees");
        const QRect second(250, 280, c.TextWidth("Degrees"), c.TextHeight());
        c.Brush.Color = clRed;
        const QRect overButton = button.geometry().adjusted(-4, -4, 4, 4);
        // FillRect takes the right and bottom as exclusive, hence the +1 to cover the whole grown
        // rectangle.
        c.FillRect(overButton.left(), overButton.top(), overButton.right() + 1, overButton.bottom() + 1);
        // The repaint arrives through the event loop, so the test waits until some region has been
        // asked for.
        QTRY_VERIFY_WITH_TIMEOUT(!windowPaints.painted.isEmpty(), ScaledMs(5000));

        const QRegion asked = windowPaints.painted;
        QVERIFY(asked.contains(first) && asked.contains(second));
        // No part of the button may be in the asked region, or the button would be made to paint
        // itself again.
        QCOMPARE(asked & button.geometry(), QRegion());
        // The 4-pixel ring around the button must be fully asked for, even though the button
        // itself is left out.
        QCOMPARE(QRegion(overButton) - button.geometry() - asked, QRegion());
        long long area = 0;
        for (const QRect& r : asked) area += static_cast<long long>(r.width()) * r.height();
        const QRect around = first | second | overButton;
        // The asked area must stay under a quarter of the bounding box: uniting the three boxes
        // into one rectangle would break this.
        QVERIFY2(area < static_cast<long long>(around.width()) * around.height() / 4,
                 qPrintable(QString::number(area)));
        // The button got no paint event at all, which the region test alone could not show.
        QCOMPARE(buttonPaints.count, 0);
        QCOMPARE(vantrel::testing::DifferencesOutsideControls(*TestForm, vantrel::testing::OnScreen(window),
                                                              TestForm->SurfaceImage()),
                 0);
    }

    // clang-format off
    void aLostSurfaceStopsTheHandlerAndTheLoopGoesOn_data() {
        QTest::addColumn<int>("budget");
        QTest::newRow("first operation fails") << 0;
        // A budget of n lets n rounds of the handler's loop finish; the failure then stops it
        // inside round n, as finished shows.
        QTest::newRow("after two lines") << 2;
        QTest::newRow("at the last line") << 4;
    }
    // clang-format on
    void aLostSurfaceStopsTheHandlerAndTheLoopGoesOn() {
        QFETCH(int, budget);
        int finished = 0;
        TestForm->OnDraw = [&finished] {
            TCanvas& c = *TestForm->Canvas;
            for (int i = 0; i < 5; ++i) {
                c.MoveTo(20, 100 + 4 * i);
                c.LineTo(60, 100 + 4 * i);
                ++finished;
            }
        };
        // The surface fails from this point on; the handler then runs through the queued click
        // below.
        FailSurfaceAfter(budget);
        ClickThroughLoop(0);

        QCOMPARE(finished, budget);  // stopped where it stood
        const QImage& s = TestForm->SurfaceImage();
        for (int i = 0; i < 5; ++i) QCOMPARE(PixelAt(s, 30, 100 + 4 * i), i < budget ? clBlack : clSilver);
        // One failure gives exactly one error box, with critical icon and only OK, whichever round
        // it happens in.
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
        const ErrorBoxWatch::Box& box = watch_->Boxes().front();
        QCOMPARE(box.text, QStringLiteral("Error creating window device context."));
        QCOMPARE(box.title, OurTitle);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

        // The loop goes on: the next click is served and draws everything.
        FailSurfaceAfter(-1);
        finished = 0;
        ClickThroughLoop(1);
        QCOMPARE(finished, 5);
        QCOMPARE(PixelAt(TestForm->SurfaceImage(), 30, 116), clBlack);
        // The box count is still one, so the second click raised no new box.
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
    }

    // clang-format off
    void anExceptionInAHandlerReachesTheErrorBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        // The data expects a full stop added to "Surface gone" and "index out of range", but none
        // after "disk full!" and none to an empty message.
        QTest::newRow("our exception") << 0 << "Surface gone.";
        QTest::newRow("standard runtime error") << 1 << "disk full!";
        QTest::newRow("standard range error") << 2 << "index out of range.";
        QTest::newRow("empty message") << 3 << "";
    }
    // clang-format on
    void anExceptionInAHandlerReachesTheErrorBox() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        bool drew = false;
        TestForm->OnDraw = [kind, &drew] {
            TestForm->Canvas->MoveTo(10, 120);
            TestForm->Canvas->LineTo(30, 120);
            drew = true;
            switch (kind) {
                case 0: throw Exception("Surface gone");
                case 1: throw std::runtime_error("disk full!");
                case 2: throw std::out_of_range("index out of range");
                default: throw std::logic_error("");
            }
        };
        ClickThroughLoop(0);
        QVERIFY(drew);
        // Drawing done before the throw is kept; the exception does not undo it.
        QCOMPARE(PixelAt(TestForm->SurfaceImage(), 15, 120), clBlack);  // what it drew stays
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
        QCOMPARE(watch_->Boxes().front().text, shown);
        QCOMPARE(watch_->Boxes().front().title, OurTitle);
        QCOMPARE(watch_->Boxes().front().icon, QMessageBox::Critical);

        // With no handler the click still counts as run, and must raise no new box.
        TestForm->OnDraw = nullptr;
        ClickThroughLoop(1);
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
    }

private:
    // Owned by the test; it lives from init to cleanup, so each test sees only its own error
    // boxes.
    std::unique_ptr<ErrorBoxWatch> watch_;
};

// Builds the program's main, which runs each slot with init before and cleanup after it.
QTEST_MAIN(CanvasTest)
#include "CanvasTest.moc"
