// Vantrel's main window as its stored layout builds it: the controls as the
// window shows them, the tab order, the state right after start, "Clear", and
// a layout error at start-up.
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <algorithm>

#include "platform/forms/Application.h"
#include "tests/kit/ErrorBoxWatch.h"
#include "platform/components/Exception.h"
#include "platform/system/Font.h"
#include "tests/kit/MainWindow.h"
#include "tests/kit/Pixels.h"
#include "tests/kit/Recorder.h"
#include "tests/kit/Screen.h"
#include "model/ShoreModel.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"

using namespace vantrel;
using namespace vantrel::platform;
using vantrel::testing::ErrorBoxWatch;
using vantrel::testing::Op;
using vantrel::testing::PixelsOf;
using vantrel::testing::PixelsOtherThan;
using vantrel::testing::Recorder;
using vantrel::testing::ScaledMs;
using vantrel::testing::WindowWaitMs;

namespace {

const QString OurTitle = QStringLiteral("app_window_tests");

QRect RectOf(const TControl& c) { return QRect(c.Left, c.Top, c.Width, c.Height); }

// The field of TForm1 that the layout binds to a control's name.
TComponent* FieldOf(const std::string& name) {
    const std::pair<const char*, TComponent*> fields[] = {
        {"ButtonPlotBeachAngles", Form1->ButtonPlotBeachAngles},
        {"TrackBarWaveHeight", Form1->TrackBarWaveHeight},
        {"LabelWaveHeight", Form1->LabelWaveHeight},
        {"EditBoxWaveHeight", Form1->EditBoxWaveHeight},
        {"EditBoxMaxAmp", Form1->EditBoxMaxAmp},
        {"LabelMaxAmp", Form1->LabelMaxAmp},
        {"TrackBarWindDirection", Form1->TrackBarWindDirection},
        {"EditBoxWindDirectionRadians", Form1->EditBoxWindDirectionRadians},
        {"EditBoxWindDirectionDegrees", Form1->EditBoxWindDirectionDegrees},
        {"LabelDegrees", Form1->LabelDegrees},
        {"LabelRadians", Form1->LabelRadians},
        {"LabelWindDirection", Form1->LabelWindDirection},
        {"ButtonClear", Form1->ButtonClear},
    };
    for (const auto& [fieldName, field] : fields)
        if (name == fieldName) return field;
    return nullptr;
}

QString ClassOf(const TControl& c) {
    if (dynamic_cast<const TLabel*>(&c)) return "TLabel";
    if (dynamic_cast<const TButton*>(&c)) return "TButton";
    if (dynamic_cast<const TTrackBar*>(&c)) return "TTrackBar";
    if (dynamic_cast<const TEdit*>(&c)) return "TEdit";
    return "?";
}

bool SameModel(const TShoreModel& a, const TShoreModel& b) {
    return a.CoastPoints == b.CoastPoints && a.Midpoints == b.Midpoints && a.SegmentAngleRad == b.SegmentAngleRad &&
           a.SegmentAngleDeg == b.SegmentAngleDeg && a.WindDifference == b.WindDifference &&
           a.ShoreWaveHeight == b.ShoreWaveHeight && a.MaxShoreWaveHeight == b.MaxShoreWaveHeight &&
           a.SeaWaveHeight == b.SeaWaveHeight && a.WindDirectionDeg == b.WindDirectionDeg &&
           a.WindAngle == b.WindAngle && a.PreviousWindAngle == b.PreviousWindAngle && a.PlotOffsetY == b.PlotOffsetY;
}

// A fresh silver copy of `like` with only `caption` drawn on it, its top-left
// corner at `at`, in the window-text colour and the face that "MS Sans Serif"
// of that height and weight maps to.
QImage PaintedCaption(const QImage& like, QPoint at, const QString& caption, int pixels, bool bold) {
    QImage image(like.size(), like.format());
    image.fill(QColor::fromRgb(ToPixel(clSilver)));
    TFont font;
    font.Height = -pixels;
    font.Bold = bold;
    QPainter painter(&image);
    painter.setFont(ToQFont(font));
    painter.setPen(QColor::fromRgb(ToPixel(clWindowText)));
    painter.drawText(QRect(at, image.size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
    return image;
}

std::vector<TEdit*> EditBoxes() {
    return {Form1->EditBoxWaveHeight, Form1->EditBoxMaxAmp, Form1->EditBoxWindDirectionRadians,
            Form1->EditBoxWindDirectionDegrees};
}

// The 1-based line of the stored layout that holds `text`.
int LineOf(const std::string& layout, const std::string& text) {
    const auto at = layout.find(text);
    return at == std::string::npos ? -1 : int(std::count(layout.begin(), layout.begin() + long(at), '\n')) + 1;
}

// A record, one operation a line, for comparing two records.
QStringList Listed(const std::vector<Op>& ops) {
    QStringList lines;
    for (const Op& op : ops)
        lines << QStringLiteral("%1 %2,%3 %4,%5 pen %6/%7 brush %8 %9 %10")
                     .arg(int(op.kind))
                     .arg(op.x)
                     .arg(op.y)
                     .arg(op.x2)
                     .arg(op.y2)
                     .arg(op.pen, 6, 16)
                     .arg(op.width)
                     .arg(op.brush, 6, 16)
                     .arg(QString::fromStdString(op.name), QString::fromStdString(op.text));
    return lines;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        watch_ = std::make_unique<ErrorBoxWatch>();
        tracer_ = std::make_unique<Recorder>();
        if (QByteArray(QTest::currentTestFunction()).startsWith("aLayoutError")) return;  // starts on its own
        testing::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), WindowWaitMs));
    }
    void cleanup() {
        testing::CloseWindow();
        tracer_.reset();
        watch_.reset();
    }

    // Each control as the window shows it: a child window at its place with
    // its caption, font and colours, or a label's caption painted on the
    // window's own surface. The rows are written by hand, not read from the
    // stored layout: a proof of correctness. The tab order is walked below.
    // clang-format off
    void everyControlShowsAsLaidOut_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<bool>("bold");
        // name, class, left/top/width/height, caption or text, font
        struct Row { const char* name; const char* kind; QRect geometry; const char* caption; int font; bool bold; };
        // clang-format off
        const Row rows[] = {
            {"LabelWaveHeight", "TLabel", {24, 464, 139, 16}, "Wave Height at Sea", 13, true},
            {"LabelMaxAmp", "TLabel", {24, 544, 226, 16}, "Maximum Wave Height On Shore", 13, true},
            {"LabelDegrees", "TLabel", {24, 420, 40, 13}, "Degrees", 11, false},
            {"LabelRadians", "TLabel", {112, 420, 39, 13}, "Radians", 11, false},
            {"LabelWindDirection", "TLabel", {24, 360, 102, 16}, "Wind Direction", 13, true},
            {"", "TLabel", {312, 320, 3, 13}, "", 11, false},
            {"ButtonPlotBeachAngles", "TButton", {608, 16, 161, 33}, "Beach and Angles", 13, true},
            {"TrackBarWaveHeight", "TTrackBar", {16, 488, 193, 33}, "", 11, false},
            {"EditBoxWaveHeight", "TEdit", {216, 488, 25, 21}, "", 11, false},
            {"EditBoxMaxAmp", "TEdit", {24, 568, 105, 21}, "", 11, false},
            {"TrackBarWindDirection", "TTrackBar", {16, 384, 225, 25}, "", 11, false},
            {"EditBoxWindDirectionRadians", "TEdit", {160, 416, 89, 21}, "", 11, false},
            {"EditBoxWindDirectionDegrees", "TEdit", {72, 416, 33, 21}, "", 11, false},
            {"ButtonClear", "TButton", {696, 56, 75, 25}, "Clear", 13, true},
        };
        // clang-format on
        int index = 0;
        for (const Row& r : rows) {
            QTest::newRow(*r.name ? r.name : "unnamed label")
                << index++ << r.name << r.kind << r.geometry << r.caption << r.font << r.bold;
        }
    }
    // clang-format on
    void everyControlShowsAsLaidOut() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(int, fontPixels);
        QFETCH(bool, bold);
        QCOMPARE(Form1->Controls().size(), std::size_t(14));
        const TControl& c = *Form1->Controls()[std::size_t(index)];  // stored order is creation order
        QCOMPARE(QString::fromStdString(c.Name), name);
        QCOMPARE(ClassOf(c), kind);
        if (!name.isEmpty()) QCOMPARE(FieldOf(c.Name), &c);
        QWidget* window = Form1->Window();

        if (kind == "TLabel") {
            // Painted on the window's own surface: no child window there, and the
            // pixels are those of the caption drawn afresh at the label's corner.
            QVERIFY(!c.Widget());
            QVERIFY(!window->childAt(geometry.center()));
            const QImage& surface = Form1->SurfaceImage();
            const QImage painted = PaintedCaption(surface, geometry.topLeft(), caption, fontPixels, bold);
            // A caption may run a pixel past its stored width, measured in another font.
            const QRect area = geometry.adjusted(-2, -2, 6, 2);
            const testing::Difference d = testing::Compare(surface, painted, area);
            QVERIFY2(d.count == 0, qPrintable(testing::Describe(d, surface, painted)));
            QCOMPARE(PixelsOf(surface, area, clWindowText) > 0, !caption.isEmpty());
            return;
        }
        QWidget* w = c.Widget();
        QVERIFY(w);
        QCOMPARE(w->objectName(), name);
        QCOMPARE(w->parentWidget(), window);
        QCOMPARE(w->geometry(), geometry);
        QVERIFY(w->isVisible());
        QWidget* shown = window->childAt(geometry.center());  // nothing covers it
        QVERIFY(shown == w || w->isAncestorOf(shown));
        QCOMPARE(w->font().pixelSize(), fontPixels);
        QCOMPARE(w->font().bold(), bold);
        QCOMPARE(w->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(w->focusPolicy(), Qt::StrongFocus);
        if (kind == "TButton") {
            auto* button = qobject_cast<QPushButton*>(w);
            QVERIFY(button);
            QCOMPARE(button->text(), caption);
            QVERIFY(!button->isDefault() && !button->autoDefault());
            QCOMPARE(button->palette().color(QPalette::ButtonText), QColor::fromRgb(ToPixel(clWindowText)));
        } else if (kind == "TEdit") {
            auto* edit = qobject_cast<QLineEdit*>(w);
            QVERIFY(edit);
            QCOMPARE(edit->text(), caption);
            QVERIFY(!edit->isReadOnly());
            QCOMPARE(edit->palette().color(QPalette::Base), QColor::fromRgb(ToPixel(clInfoBk)));
            QCOMPARE(edit->palette().color(QPalette::Text), QColor::fromRgb(ToPixel(clWindowText)));
            // On the screen, the empty box is filled in the tool-tip colour.
            const QPoint inside = geometry.topLeft() + QPoint(geometry.width() - 5, geometry.height() / 2);
            QTRY_COMPARE_WITH_TIMEOUT(testing::PixelAt(testing::OnScreen(), inside.x(), inside.y()), clInfoBk,
                                      ScaledMs(2000));
        } else {
            QVERIFY(qobject_cast<QSlider*>(w));
        }
    }

    // clang-format off
    void slidersAsStored_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("ticks");
        QTest::newRow("wave height") << "TrackBarWaveHeight" << 1 << 30 << 1 << 5;
        QTest::newRow("wind direction") << "TrackBarWindDirection" << 0 << 360 << 0 << 30;
    }
    // clang-format on
    void slidersAsStored() {
        QFETCH(QString, name);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, position);
        QFETCH(int, ticks);
        auto& bar = dynamic_cast<TTrackBar&>(*Form1->FindControl(name.toStdString()));
        QCOMPARE(bar.Min(), min);
        QCOMPARE(bar.Max(), max);
        QCOMPARE(bar.Position(), position);
        auto* slider = qobject_cast<QSlider*>(bar.Widget());
        QVERIFY(slider);
        QCOMPARE(slider->minimum(), min);
        QCOMPARE(slider->maximum(), max);
        QCOMPARE(slider->value(), position);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(slider->tickInterval(), ticks);
        QCOMPARE(slider->singleStep(), 1);
        QCOMPARE(slider->pageStep(), 2);
    }

    void tabWalksTheControlsInTheirStoredOrder() {
        const QStringList order{
            "ButtonPlotBeachAngles", "TrackBarWaveHeight",          "EditBoxWaveHeight",           "EditBoxMaxAmp",
            "TrackBarWindDirection", "EditBoxWindDirectionRadians", "EditBoxWindDirectionDegrees", "ButtonClear"};
        QWidget* window = Form1->Window();
        QWidget* first = Form1->ButtonPlotBeachAngles->Widget();

        QStringList chain;
        for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain())
            if (w->parentWidget() == window && (w->focusPolicy() & Qt::TabFocus)) chain << w->objectName();
        chain.prepend(first->objectName());
        QCOMPARE(chain, order);

        // And with the Tab key on the shown window, wrapping round to the start.
        window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), ScaledMs(5000));
        first->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), first, ScaledMs(5000));
        QStringList walked{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, order + QStringList{order.front()});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order.back());
        QCOMPARE(Form1->TrackBarWaveHeight->Position(), 1);  // Tab is no scroll key
        QCOMPARE(ShoreModel.SeaWaveHeight, 0.0);
    }

    void startsShownWithTheModelReadyAndNothingDrawn() {
        QWidget* window = Form1->Window();
        QCOMPARE(window->windowTitle(), QStringLiteral("   Vantrel"));
        QVERIFY(window->isVisible());
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(290, 146));
        // Offscreen there is no window manager (its invented frame does not count),
        // so the client area keeps the default size; a real frame is checked on X.
        QCOMPARE(window->size(), QSize(784, 625));

        QCOMPARE(Form1->TrackBarWaveHeight->Position(), 1);
        QCOMPARE(Form1->TrackBarWindDirection->Position(), 0);
        for (TEdit* edit : EditBoxes()) QCOMPARE(edit->Text(), std::string());

        // Nothing drawn: all silver but the labels' captions, in black.
        const QImage& s = Form1->SurfaceImage();
        QVERIFY(s.width() >= window->width() && s.height() >= window->height());
        // A caption in our font may run a pixel past the stored width, which
        // was measured in another font.
        int captionPixels = 0;
        for (const auto& c : Form1->Controls())
            if (const auto* label = dynamic_cast<const TLabel*>(c.get())) {
                const int advance =
                    QFontMetrics(ToQFont(label->Font)).horizontalAdvance(QString::fromStdString(label->Caption));
                const QRect area = RectOf(*label) | QRect(label->Left, label->Top, advance, label->Height);
                const int black = PixelsOf(s, area, clBlack);
                QCOMPARE(black > 0, !label->Caption.empty());
                QCOMPARE(PixelsOtherThan(s, area, {clSilver, clBlack}), 0);
                captionPixels += black;
            }
        QCOMPARE(PixelsOtherThan(s, s.rect(), {clSilver}), captionPixels);
        QCOMPARE(testing::DifferencesOutsideControls(*Form1, testing::OnScreen(), s), 0);

        // FormShow set the geometry, and no other handler ran.
        QCOMPARE(ShoreModel.PlotOffsetY, 20);
        QCOMPARE(ShoreModel.WindCentre(), (Point{90, 260}));
        QCOMPARE(ShoreModel.CoastPoints[0].x, 60);
        QCOMPARE(ShoreModel.CoastPoints[0].y + ShoreModel.PlotOffsetY, 20);
        QCOMPARE(ShoreModel.CoastPoints[31].x, 285);
        QCOMPARE(ShoreModel.CoastPoints[31].y + ShoreModel.PlotOffsetY, 595);
        QVERIFY(ShoreModel.SegmentAngleDeg[0] != 0.0);
        QCOMPARE(ShoreModel.SeaWaveHeight, 0.0);
        QCOMPARE(ShoreModel.WindDirectionDeg, 0.0);
        QCOMPARE(ShoreModel.MaxShoreWaveHeight, 0.0);
        QCOMPARE(ShoreModel.WindAngle, 0.0);
        QCOMPARE(ShoreModel.PreviousWindAngle, 0.0);
        QVERIFY(std::all_of(ShoreModel.ShoreWaveHeight.begin(), ShoreModel.ShoreWaveHeight.end(),
                            [](double h) { return h == 0.0; }));
        QCoreApplication::processEvents();
        QVERIFY(tracer_->ops.empty());  // not a line, not an edit text
        QVERIFY(watch_->Boxes().empty());
    }

    void clearWipesTheDrawingsAndNothingElse() {
        const QImage fresh = Form1->SurfaceImage().copy();
        QTest::mouseClick(Form1->ButtonClear->Widget(), Qt::LeftButton);
        QCOMPARE(Form1->SurfaceImage(), fresh);  // on a fresh window it changes nothing
        QCOMPARE(tracer_->Only(Op::Repaint).size(), std::size_t(1));

        QTest::mouseClick(Form1->ButtonPlotBeachAngles->Widget(), Qt::LeftButton);
        Form1->TrackBarWaveHeight->DragTo(10);
        Form1->TrackBarWindDirection->DragTo(90);
        QCoreApplication::processEvents();
        QVERIFY(Form1->SurfaceImage() != fresh);
        const TShoreModel model = ShoreModel;
        std::vector<std::string> texts;
        for (TEdit* edit : EditBoxes()) {
            texts.push_back(edit->Text());
            QVERIFY(!texts.back().empty());
        }
        const TCanvas& canvas = *Form1->Canvas;
        const TPen pen = canvas.Pen;
        const TBrush brush = canvas.Brush;
        const TPoint position = canvas.PenPos();

        QTest::mouseClick(Form1->ButtonClear->Widget(), Qt::LeftButton);
        QCOMPARE(Form1->SurfaceImage(), fresh);
        // The screen shows it before the handler returns, not at some later paint.
        QCOMPARE(testing::DifferencesOutsideControls(*Form1, testing::OnScreen(), fresh), 0);
        QVERIFY(SameModel(ShoreModel, model));
        for (std::size_t i = 0; i < texts.size(); ++i) QCOMPARE(EditBoxes()[i]->Text(), texts[i]);
        QCOMPARE(Form1->TrackBarWaveHeight->Position(), 10);
        QCOMPARE(Form1->TrackBarWindDirection->Position(), 90);
        QCOMPARE(canvas.Pen.Color, pen.Color);
        QCOMPARE(canvas.Pen.Width, pen.Width);
        QCOMPARE(canvas.Brush.Color, brush.Color);
        QCOMPARE(canvas.PenPos(), position);
        QCOMPARE(tracer_->Only(Op::Repaint).size(), std::size_t(2));
        QVERIFY(watch_->Boxes().empty());
    }

    // Nothing of a closed window's drawings outlives it: the same actions on a
    // window opened afterwards draw exactly what they drew on the first,
    // operation for operation (a column erasing the boxes of the window before
    // would add fills to the second record).
    void aWindowOpenedAfterAnotherRunsAsTheFirstDid() {
        const QString script = "beach wave=10 wind=45 wave=3 wind=200";
        testing::Drive(script);
        const QStringList first = Listed(tracer_->ops);
        const QImage firstSurface = testing::Surface();

        testing::ReopenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), WindowWaitMs));
        tracer_->ops.clear();
        testing::Drive(script);
        QCOMPARE(Listed(tracer_->ops), first);
        QCOMPARE(testing::Surface(), firstSurface);
    }

    // clang-format off
    void aLayoutErrorAtStartUpReachesTheErrorBox_data() {
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("with");
        QTest::addColumn<QString>("message");  // as the box shows it
        QTest::newRow("unknown window property") << "  Color = clSilver\n  Font.Charset = 1\n  Font.Color"
                                                 << "  Colour = clSilver\n  Font.Charset = 1\n  Font.Color"
                                                 << "unknown property 'Colour' of Form1.";
        QTest::newRow("bad value in a control") << "  TabOrder = 7" << "  TabOrder = seven"
                                                << "property 'TabOrder' takes a whole number.";
        QTest::newRow("unknown handler") << "OnClick = ButtonClearClick" << "OnClick = ButtonClearClicked"
                                         << "unknown handler 'ButtonClearClicked'";  // ends in a quote: no stop
        QTest::newRow("control that is no field") << "TEdit EditBoxMaxAmp" << "TEdit EditBoxMinAmp"
                                                  << "TForm1 has no field 'EditBoxMinAmp'";
        QTest::newRow("field of another class") << "TEdit EditBoxMaxAmp" << "TLabel EditBoxMaxAmp"
                                                << "field 'EditBoxMaxAmp' has another class.";
        QTest::newRow("no stored layout") << "" << "" << "Resource TForm1 not found.";
    }
    // clang-format on
    void aLayoutErrorAtStartUpReachesTheErrorBox() {
        QFETCH(QString, replace);
        QFETCH(QString, with);
        QFETCH(QString, message);
        std::string layout = CompiledInLayout("TForm1");
        QString expected = message;
        if (!replace.isEmpty()) {
            const auto at = layout.find(replace.toStdString());
            QVERIFY(at != std::string::npos);
            layout.replace(at, std::size_t(replace.size()), with.toStdString());
            expected = QStringLiteral("Layout line %1: %2").arg(LineOf(layout, with.toStdString())).arg(message);
            TForm::SetLayoutSource([layout](const std::string&) { return layout; });
        } else {
            TForm::SetLayoutSource(
                [](const std::string&) -> std::string { throw Exception("Resource TForm1 not found"); });
        }

        // The entry's path: whatever escapes start-up goes to the error box.
        try {
            testing::OpenWindow();
            QFAIL("start-up went through");
        } catch (const std::exception& error) {
            Application->ShowException(error);
        }
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
        QCOMPARE(watch_->Boxes().front().text, expected);
        QCOMPARE(watch_->Boxes().front().title, OurTitle);
        QCOMPARE(watch_->Boxes().front().icon, QMessageBox::Critical);
        QVERIFY(Form1 == nullptr);
        QVERIFY(Application->MainForm() == nullptr);
        QCOMPARE(ShoreModel.PlotOffsetY, 0);  // FormShow never ran
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!w->isVisible());
    }

private:
    std::unique_ptr<ErrorBoxWatch> watch_;
    std::unique_ptr<Recorder> tracer_;
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
