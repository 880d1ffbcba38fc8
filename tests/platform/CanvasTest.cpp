// The form's canvas on a real (offscreen) window: its state at start and
// across handlers and repaints, line ends, text boxes, and what happens when
// the drawing surface cannot be had or a handler throws.
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

#include "Application.h"
#include "ErrorBoxWatch.h"
#include "Exception.h"
#include "Font.h"
#include "Pixels.h"
#include "Screen.h"
#include "TestForm.h"

using namespace vantrel::platform;
using vantrel::testing::ErrorBoxWatch;
using vantrel::testing::PixelAt;
using vantrel::testing::PixelsOf;
using vantrel::testing::PixelsOtherThan;
using vantrel::testing::TestForm;

namespace {

// The title every error box of this test program carries: the executable's
// name, cut and cased as the platform's default title is.
const QString OurTitle = QStringLiteral("platform_canvas_tests");

// Clicks the button through the message loop and waits for its handler.
void ClickThroughLoop(int runsBefore) {
    QMetaObject::invokeMethod(TestForm->ButtonDraw->Widget(), "click", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(TestForm->DrawRuns, runsBefore + 1, 5000);
}

}  // namespace

class CanvasTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        watch_ = std::make_unique<ErrorBoxWatch>();
        vantrel::testing::StartTestForm();
        QVERIFY(QTest::qWaitForWindowExposed(TestForm->Window()));
    }
    void cleanup() {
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
        QCOMPARE(c.Font.Height, -11);
        QVERIFY(!c.Font.Bold);
        QCOMPARE(c.PenPos(), (TPoint{0, 0}));
        QCOMPARE(TestForm->ShowRuns, 1);

        // Nothing drawn: silver everywhere but on the label's text.
        const QImage& s = TestForm->SurfaceImage();
        const QRect label(TestForm->Label->Left, TestForm->Label->Top, TestForm->Label->Width, TestForm->Label->Height);
        QVERIFY(PixelsOf(s, label, clBlack) > 0);
        QCOMPARE(PixelsOtherThan(s, label, {clSilver, clBlack}), 0);
        QCOMPARE(PixelsOtherThan(s, s.rect(), {clSilver}), PixelsOf(s, label, clBlack));
    }

    void stateSurvivesHandlersAndRepaints() {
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
            QCOMPARE(c.Pen.Color, clRed);
            QCOMPARE(c.Pen.Width, 3);
            QCOMPARE(c.Brush.Color, clLime);
            QCOMPARE(c.PenPos(), (TPoint{30, 40}));
            c.LineTo(60, 40);
            c.Ellipse(100, 100, 112, 112);
        };
        ClickThroughLoop(1);
        const QImage& s = TestForm->SurfaceImage();
        for (int y : {39, 40, 41}) QCOMPARE(PixelAt(s, 45, y), clRed);  // three pixels wide
        QCOMPARE(PixelAt(s, 45, 43), clSilver);
        QCOMPARE(PixelAt(s, 100, 105), clRed);  // outline in the pen
        QCOMPARE(PixelAt(s, 106, 106), clLime); // fill in the brush
        QCOMPARE(PixelAt(s, 112, 106), clSilver);  // right edge of the box outside
        QCOMPARE(TestForm->Canvas->PenPos(), (TPoint{60, 40}));  // an ellipse leaves it
    }

    void drawingsCoverTheLabelsButNotTheChildWindows() {
        QWidget& window = *TestForm->Window();
        const TLabel& label = *TestForm->Label;
        const QRect labelArea(label.Left, label.Top, label.Width, label.Height);
        const QPoint inButton = TestForm->ButtonDraw->Widget()->geometry().center();
        TCanvas& c = *TestForm->Canvas;
        c.Brush.Color = clRed;
        c.FillRect(0, 0, window.width(), window.height());

        QCOMPARE(vantrel::testing::OnScreen(window).size(), window.size());
        QTRY_COMPARE_WITH_TIMEOUT(PixelsOtherThan(vantrel::testing::OnScreen(window), labelArea, {clRed}), 0, 5000);
        QCOMPARE(PixelAt(TestForm->SurfaceImage(), inButton.x(), inButton.y()), clRed);  // under the button
        QVERIFY(PixelAt(vantrel::testing::OnScreen(window), inButton.x(), inButton.y()) != clRed);

        TestForm->Repaint();  // the label comes back at once, with its caption
        const QImage screen = vantrel::testing::OnScreen(window);
        QVERIFY(PixelsOf(screen, labelArea, clBlack) > 0);
        QCOMPARE(PixelsOtherThan(screen, labelArea, {clSilver, clBlack}), 0);
        QCOMPARE(PixelsOtherThan(TestForm->SurfaceImage(), QRect(0, 0, 60, 60), {clSilver}), 0);
    }

    void lineToLeavesTheEndPointOut_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("pixels");
        QTest::newRow("right") << QPoint(10, 10) << QPoint(20, 10) << 10;
        QTest::newRow("left") << QPoint(20, 30) << QPoint(10, 30) << 10;
        QTest::newRow("down") << QPoint(40, 10) << QPoint(40, 25) << 15;
        QTest::newRow("up") << QPoint(50, 25) << QPoint(50, 10) << 15;
        QTest::newRow("diagonal") << QPoint(60, 10) << QPoint(70, 20) << 10;
        QTest::newRow("steep") << QPoint(80, 30) << QPoint(83, 10) << 20;
        QTest::newRow("shallow back") << QPoint(120, 40) << QPoint(95, 33) << 25;
        QTest::newRow("zero length") << QPoint(130, 10) << QPoint(130, 10) << 0;
    }
    void lineToLeavesTheEndPointOut() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, pixels);
        TCanvas& c = *TestForm->Canvas;
        c.MoveTo(from.x(), from.y());
        c.LineTo(to.x(), to.y());
        const QImage& s = TestForm->SurfaceImage();
        QCOMPARE(PixelAt(s, to.x(), to.y()), clSilver);
        if (pixels > 0) QCOMPARE(PixelAt(s, from.x(), from.y()), clBlack);
        const TLabel& label = *TestForm->Label;
        QCOMPARE(PixelsOf(s, s.rect(), clBlack) - PixelsOf(s, QRect(label.Left, label.Top, label.Width, label.Height), clBlack),
                 pixels);
        QCOMPARE(c.PenPos(), (TPoint{to.x(), to.y()}));
    }

    void textStandsOnAnOpaqueBoxOfItsExtent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("brush");
        QTest::addColumn<bool>("bold13");
        QTest::newRow("number on red") << "0.540419500270584" << uint(clRed) << false;
        QTest::newRow("caption on lime") << "Degrees" << uint(clLime) << false;
        QTest::newRow("descenders on yellow") << "Wave Height jgq|" << uint(clYellow) << false;
        QTest::newRow("overhanging glyphs on aqua") << "_jfff_" << uint(clAqua) << false;
        QTest::newRow("bold 13 on white") << "Beach and Angles" << uint(clWhite) << true;
        QTest::newRow("blank on red") << "   " << uint(clRed) << false;
    }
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
        QVERIFY(h >= (bold13 ? 13 : 11));
        c.TextOut(x, y, t);

        const QImage& s = TestForm->SurfaceImage();
        const QRect box(x, y, w, h);
        QCOMPARE(PixelsOtherThan(s, box, {brush, c.Font.Color}), 0);
        QCOMPARE(PixelsOf(s, box, c.Font.Color) > 0, !text.trimmed().isEmpty());
        QVERIFY(PixelsOf(s, box, brush) > w * h / 2);
        // Nothing outside the box is touched, not even by overhanging glyphs.
        QCOMPARE(PixelsOtherThan(s, box.adjusted(-3, -3, 3, 3), {clSilver}), PixelsOtherThan(s, box, {clSilver}));
        QCOMPARE(c.PenPos(), (TPoint{x + w, y}));
    }

    // The canvas lays simple texts out glyph by glyph to shape them once; the
    // result must be exactly Qt's own text drawing, width and pixels alike.
    void textIsExactlyWhatQtDrawsForIt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold13");
        QTest::newRow("number") << "0.540419500270584" << false;
        QTest::newRow("negative number") << "-30.9637565320735" << false;
        QTest::newRow("scientific") << "2.5E-5" << false;
        QTest::newRow("comma separator") << "4,91934955049954" << false;
        QTest::newRow("heading") << "Wave Height" << false;
        QTest::newRow("latin-1 letters") << QString::fromUtf8("Ærø Ñandú") << false;
        QTest::newRow("arabic separator, shaped") << QString::fromUtf8("4٫9") << false;
        QTest::newRow("bold 13") << "Beach and Angles" << true;
    }
    void textIsExactlyWhatQtDrawsForIt() {
        QFETCH(QString, text);
        QFETCH(bool, bold13);
        TCanvas& c = *TestForm->Canvas;
        if (bold13) {
            c.Font.Height = -13;
            c.Font.Bold = true;
        }
        const QFont face = ToQFont(c.Font);
        const QFontMetrics metrics(face);
        const std::string t = text.toStdString();
        QCOMPARE(c.TextWidth(t), metrics.horizontalAdvance(text));

        const int x = 30, y = 40, w = c.TextWidth(t), h = c.TextHeight();
        c.Brush.Color = clYellow;
        c.TextOut(x, y, t);
        QImage expected(w, h, QImage::Format_RGB32);
        expected.fill(QColor::fromRgb(ToPixel(clYellow)));
        {
            QPainter painter(&expected);
            painter.setFont(face);
            painter.setPen(QColor::fromRgb(ToPixel(c.Font.Color)));
            painter.drawText(0, metrics.ascent(), text);
        }
        QCOMPARE(TestForm->SurfaceImage().copy(x, y, w, h), expected);
    }

    void aLostSurfaceStopsTheHandlerAndTheLoopGoesOn_data() {
        QTest::addColumn<int>("budget");
        QTest::newRow("first operation fails") << 0;
        QTest::newRow("after two lines") << 2;
        QTest::newRow("at the last line") << 4;
    }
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
        FailSurfaceAfter(budget);
        ClickThroughLoop(0);

        QCOMPARE(finished, budget);  // stopped where it stood
        const QImage& s = TestForm->SurfaceImage();
        for (int i = 0; i < 5; ++i) QCOMPARE(PixelAt(s, 30, 100 + 4 * i), i < budget ? clBlack : clSilver);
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
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
    }

    void anExceptionInAHandlerReachesTheErrorBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("our exception") << 0 << "Surface gone.";
        QTest::newRow("standard runtime error") << 1 << "disk full!";
        QTest::newRow("standard range error") << 2 << "index out of range.";
        QTest::newRow("empty message") << 3 << "";
    }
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
        QCOMPARE(PixelAt(TestForm->SurfaceImage(), 15, 120), clBlack);  // what it drew stays
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
        QCOMPARE(watch_->Boxes().front().text, shown);
        QCOMPARE(watch_->Boxes().front().title, OurTitle);
        QCOMPARE(watch_->Boxes().front().icon, QMessageBox::Critical);

        TestForm->OnDraw = nullptr;
        ClickThroughLoop(1);
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
    }

private:
    std::unique_ptr<ErrorBoxWatch> watch_;
};

QTEST_MAIN(CanvasTest)
#include "CanvasTest.moc"
