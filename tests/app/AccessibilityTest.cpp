// What a screen reader learns of the main window through Qt's accessibility
// interfaces, the ones Qt's AT-SPI bridge reads: each slider and edit box
// named by the label painted beside it (the box without a label by a name of
// its own), the window named and described, and the sliders' values and the
// boxes' texts current after every handler. (That the changes are announced
// is seen end to end through AT-SPI: Qt's offscreen platform has no bridge to
// send events to.) The
// expectations are written out by hand from the window as a sighted user
// reads it, so these tests prove correctness, not mere consistency.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QRegularExpression>
#include <QtTest>

#include "tests/kit/ErrorBoxWatch.h"
#include "tests/kit/MainWindow.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"

using namespace vantrel;
using platform::TEdit;
using platform::TTrackBar;
using vantrel::testing::WindowWaitMs;

namespace {

QAccessibleInterface* Accessible(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }

QString TextOf(QWidget* widget) {
    QAccessibleTextInterface* text = Accessible(widget)->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

// A role and a name as a screen reader would speak them.
QString Spoken(QAccessibleInterface* item) {
    const QAccessible::Role role = item->role();
    const QString kind = role == QAccessible::Button         ? QStringLiteral("button")
                         : role == QAccessible::Slider       ? QStringLiteral("slider")
                         : role == QAccessible::EditableText ? QStringLiteral("text")
                                                             : QStringLiteral("role %1").arg(int(role));
    return kind + QStringLiteral(" \"") + item->text(QAccessible::Name) + QStringLiteral("\"");
}

int ValueOf(QWidget* widget) {
    QAccessibleValueInterface* value = Accessible(widget)->valueInterface();
    return value ? value->currentValue().toInt() : -1;
}

// Runs a script of user actions: wave=N and wind=D drag a thumb there and
// release it; key:wind:Right presses and releases that key on the slider.
void Perform(const QString& script) {
    for (const QString& action : script.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = action.split(QRegularExpression("[=:]"));
        const bool key = parts[0] == "key";
        TTrackBar* slider = parts[key ? 1 : 0] == "wave" ? Form1->TrackBarWaveHeight : Form1->TrackBarWindDirection;
        if (key) QTest::keyClick(slider->Widget(), parts[2] == "Right" ? Qt::Key_Right : Qt::Key_Left);
        else slider->DragTo(parts[1].toInt());
    }
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        watch_ = std::make_unique<testing::ErrorBoxWatch>();
        testing::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Window(), WindowWaitMs));
    }
    void cleanup() {
        testing::CloseWindow();
        watch_.reset();
    }

    // What a screen reader lists when it walks the window: every control by
    // a name of its own, in the order Tab visits them.
    void theWindowsControlsAreNamedByTheirLabels() {
        QAccessibleInterface* window = Accessible(Form1->Window());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Vantrel"));
        QCOMPARE(window->text(QAccessible::Description),
                 QStringLiteral("A drawing of the coast, the wind needle and the wave heights that reach the shore; "
                                "the edit boxes hold the numbers"));
        const QStringList expected{
            R"(button "Beach and Angles")",
            R"(slider "Wave Height at Sea")",
            R"(text "Wave height at sea, value")",
            R"(text "Maximum Wave Height On Shore")",
            R"(slider "Wind Direction")",
            R"(text "Radians")",
            R"(text "Degrees")",
            R"(button "Clear")",
        };
        QStringList listed;
        for (int i = 0; i < window->childCount(); ++i) listed << Spoken(window->child(i));
        QCOMPARE(listed, expected);
    }

    void slidersSpeakTheirRange() {
        QAccessibleValueInterface* wave = Accessible(Form1->TrackBarWaveHeight->Widget())->valueInterface();
        QAccessibleValueInterface* wind = Accessible(Form1->TrackBarWindDirection->Widget())->valueInterface();
        QVERIFY(wave && wind);
        QCOMPARE(wave->minimumValue().toInt(), 1);
        QCOMPARE(wave->maximumValue().toInt(), 30);
        QCOMPARE(wind->minimumValue().toInt(), 0);
        QCOMPARE(wind->maximumValue().toInt(), 360);
    }

    // The numbers are those the model tests check against the high-precision
    // reference; the model's wave height at sea stays 0 until its own slider
    // reports.
    // clang-format off
    void valuesAndTextsAreCurrentAfterEveryHandler_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("wave");
        QTest::addColumn<int>("wind");
        QTest::addColumn<QStringList>("boxes");  // wave height, largest on shore, radians, degrees
        QTest::newRow("fresh") << "" << 1 << 0 << QStringList{"", "", "", ""};
        QTest::newRow("wave dragged") << "wave=10" << 10 << 0 << QStringList{"10", "4.91934955049954", "", ""};
        QTest::newRow("wind dragged") << "wind=90" << 1 << 90
                                      << QStringList{"", "0", "1.5707963267949", "90"};
        QTest::newRow("both, then a key") << "wave=10 wind=90 key:wind:Right" << 10 << 91
                                          << QStringList{"10", "4.9823613676836", "1.58824961931484", "91"};
    }
    // clang-format on
    void valuesAndTextsAreCurrentAfterEveryHandler() {
        QFETCH(QString, script);
        QFETCH(int, wave);
        QFETCH(int, wind);
        QFETCH(QStringList, boxes);
        Perform(script);
        QCOMPARE(ValueOf(Form1->TrackBarWaveHeight->Widget()), wave);
        QCOMPARE(ValueOf(Form1->TrackBarWindDirection->Widget()), wind);
        const TEdit* edits[] = {Form1->EditBoxWaveHeight, Form1->EditBoxMaxAmp, Form1->EditBoxWindDirectionRadians,
                                Form1->EditBoxWindDirectionDegrees};
        for (int i = 0; i < 4; ++i) QCOMPARE(TextOf(edits[i]->Widget()), boxes[i]);
        QVERIFY(watch_->Boxes().empty());
    }

private:
    std::unique_ptr<testing::ErrorBoxWatch> watch_;
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
