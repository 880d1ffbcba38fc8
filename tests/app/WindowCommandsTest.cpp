// What the main window tells and does besides drawing: the tooltip of the
// segment under the pointer, the context menu and the window's keys, the
// tables and pictures they copy and save, the About box and Quit. None of it
// may leave a pixel of the client area changed.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <memory>
#include <unistd.h>

#include "platform/forms/Application.h"
#include "tests/kit/ErrorBoxWatch.h"
#include "coast/CoastFile.h"
#include "tests/kit/MainWindow.h"
#include "platform/pictures/Pictures.h"
#include "model/ShoreModel.h"
#include "tests/kit/ShownReference.h"
#include "tests/tools/TextReaders.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"
#include "cli/Version.h"

using namespace vantrel;
using vantrel::testing::ErrorBoxWatch;
using vantrel::testing::ScaledMs;
using vantrel::testing::WindowWaitMs;

namespace {

// Acts on a window once `find` returns it shown and the window system has
// given it the focus, from inside whatever modal loop is then running; after
// a few seconds without that, closes every popup and modal window, so that a
// test fails instead of hanging. Acted on sooner, a window could close before
// the window system's word that it has the focus arrives: the closed window
// would then become the active one, leaving the main window without focus.
void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(qApp);  // ends with the application should the window never show
    auto focused = std::make_shared<QSet<const QWindow*>>();
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, timer,
                     [focused](QWindow* window) { focused->insert(window); });
    const QDeadlineTimer deadline(ScaledMs(5000));
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* w = find();
        const bool ready = w && w->isVisible() && focused->contains(w->windowHandle());
        if (!ready && !deadline.hasExpired()) return;
        timer->stop();
        timer->deleteLater();
        if (ready) return act(w);
        qWarning("no window was shown with the focus in time");
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
    });
    timer->start(5);
}

QWidget* Popup() { return QApplication::activePopupWidget(); }

// Presses a key in a dialog, where its focus is.
void KeyIn(QWidget* dialog, Qt::Key key) {
    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
}
QWidget* Modal() { return QApplication::activeModalWidget(); }

// Walks the open menu down with the arrow key to the item, then presses Return.
void ChooseByKeyboard(QWidget* popup, const QString& item) {
    auto* menu = qobject_cast<QMenu*>(popup);
    QVERIFY(menu);
    for (int i = 0; i < 10 && (!menu->activeAction() || menu->activeAction()->text() != item); ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->text(), item);
    QTest::keyClick(menu, Qt::Key_Return);
}

QWidget* Window() { return Form1->Window(); }

// Until the main window is the application's active window, the one whose
// widgets take the focus and the keys. Its own QWindow counts as active
// while a popup or a box over it is, so QTest's wait for that proves less.
bool BecomesActive() {
    return QTest::qWaitFor([] { return QApplication::activeWindow() == Window(); }, WindowWaitMs);
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* at = nullptr) {
    QTest::keyClick(at                            ? at
                    : QApplication::focusWidget() ? QApplication::focusWidget()
                                                  : Window(),
                    static_cast<Qt::Key>(key), modifiers);
}

// The tooltip the window shows when the pointer rests at (x, y); empty for none.
QString ToolTipAt(int x, int y) {
    QToolTip::hideText();
    QHelpEvent rest(QEvent::ToolTip, QPoint(x, y), Window()->mapToGlobal(QPoint(x, y)));
    QApplication::sendEvent(Window(), &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QWidget* ToolTipWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return w;
    return nullptr;
}

// A program of the build run as a user runs it; its standard output.
QByteArray Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(ScaledMs(60000)) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        qWarning() << program << args << "failed:" << process.readAllStandardError();
    return process.readAllStandardOutput();
}

// What the clipboard holds in that format; empty when nothing.
QByteArray Clipped(const QString& format) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data ? data->data(format) : QByteArray();
}

QByteArray Table(const QStringList& args) { return Run(VANTREL_TABLE_PATH, args); }

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Types the name into the file dialog once it shows, and presses Return.
void AnswerFileDialog(const QString& path) {
    WhenShown(Modal, [path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        KeyIn(dialog, Qt::Key_Return);
    });
}

// Saves the picture through Ctrl+S and the file dialog.
void SaveByKeyboard(const QString& path) {
    AnswerFileDialog(path);
    Key(Qt::Key_S, Qt::ControlModifier, Window());
}

// The right button at a point of the surface: the context menu's request.
void RightClick(QPoint at = QPoint(500, 300)) {
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, Window()->mapToGlobal(at));
    QApplication::sendEvent(Window(), &right);
}

// Opens the menu with the right button at a point of the surface and chooses the item by the keyboard.
void ChooseFromMenu(const QString& item, QPoint at = QPoint(500, 300)) {
    WhenShown(Popup, [item](QWidget* popup) { ChooseByKeyboard(popup, item); });
    RightClick(at);
}

// What a screen reader is told of the highlighted item: the menu's focus
// event names the menu and the item's place in it, and the AT-SPI bridge
// speaks the accessible child found there, or nothing when that child is
// no longer valid.
QString Announced(QMenu* menu) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menu);
    QAccessibleInterface* item = list->child(int(menu->actions().indexOf(menu->activeAction())));
    if (!item || !item->isValid()) return QStringLiteral("<nothing>");
    QString said = item->text(QAccessible::Name);
    if (item->parent() != list) said += QStringLiteral(" <in another menu>");
    if (!item->state().focused) said += QStringLiteral(" <not focused>");
    if (!list->rect().contains(item->rect())) said += QStringLiteral(" <outside the menu>");
    return said;
}

// A small coast of its own for --coast.
const QByteArray OwnCoast = "x,y\n40,0\n90,60\n120,200\n100,330\n160,420\n";
// In longitude and latitude, the fourth position on the third's pixel
// (tests/model): the window's segments are those of the other four.
const QByteArray GeographicCoast =
    R"({"type": "LineString", "coordinates": [[0, 59], [1, 59.7], [3, 61], [3.0001, 61], [4, 60.2]]})";

// The window reopened on GeographicCoast, written to path; whether it is shown.
bool ReopenOnGeographicCoast(const QString& path) {
    WriteFile(path, GeographicCoast);
    coast::CoastFileResult read = coast::ReadCoastFile(path.toStdString());
    if (!read) return false;
    SetGivenCoast(std::move(*read));
    testing::ReopenWindow();
    return QTest::qWaitForWindowExposed(Window(), WindowWaitMs);
}

}  // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        watch_ = std::make_unique<ErrorBoxWatch>();
        testing::OpenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Window(), WindowWaitMs));
        QVERIFY(BecomesActive());
        QApplication::clipboard()->clear();
    }
    void cleanup() {
        QToolTip::hideText();
        testing::CloseWindow();
        ResetGivenCoast();
        watch_.reset();
    }

    // Points in window pixels worked out by hand from the built-in coast: the
    // texts stand 20, 130, 235 and 345 pixels right of each midpoint, 5 above
    // it, plus the offset 20; rows 2/3 and 28 to 30 overlap. The expected
    // texts come from the independent reference.
    // clang-format off
    void toolTipTellsTheSegmentUnderThePointer_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("segment");  // -1: no tooltip
        QTest::addColumn<bool>("update");  // the difference and height columns shown
        const QString both = "beach wave=10";
        QTest::newRow("radians row 0") << both << QPoint(84, 18) << 0 << true;
        QTest::newRow("degrees row 0") << both << QPoint(194, 18) << 0 << true;
        QTest::newRow("difference row 0") << both << QPoint(299, 18) << 0 << true;
        QTest::newRow("wave height row 0") << both << QPoint(409, 18) << 0 << true;
        QTest::newRow("row 2 alone") << both << QPoint(120, 55) << 2 << true;
        QTest::newRow("rows 2 and 3: 3 on top") << both << QPoint(130, 61) << 3 << true;
        QTest::newRow("row 28 alone") << both << QPoint(305, 576) << 28 << true;
        QTest::newRow("rows 28 and 29: 29 on top") << both << QPoint(305, 583) << 29 << true;
        QTest::newRow("rows 29 and 30: 30 on top") << both << QPoint(305, 590) << 30 << true;
        QTest::newRow("on the coast of segment 4") << both << QPoint(142, 115) << 4 << true;
        QTest::newRow("a vertex: the higher segment") << both << QPoint(172, 160) << 5 << true;
        QTest::newRow("beach line only") << QString("beach") << QPoint(142, 115) << 4 << false;
        QTest::newRow("6 pixels off the coast") << both << QPoint(137, 115) << -1 << false;
        QTest::newRow("on nothing") << both << QPoint(700, 300) << -1 << false;
        QTest::newRow("before anything is drawn") << QString() << QPoint(84, 18) << -1 << false;
        QTest::newRow("after Clear") << both + " clear" << QPoint(84, 18) << -1 << false;
        QTest::newRow("after Clear, only the beach again") << both + " clear beach" << QPoint(84, 18) << 0 << false;
    }
    // clang-format on
    void toolTipTellsTheSegmentUnderThePointer() {
        QFETCH(QString, script);
        QFETCH(QPoint, at);
        QFETCH(int, segment);
        QFETCH(bool, update);
        testing::Drive(script);
        const QString shown = ToolTipAt(at.x(), at.y());
        if (segment < 0) {
            QCOMPARE(shown, QString());
            return;
        }
        const testing::ReferenceBeach beach = testing::ReferenceBeachColumns();
        QString expected = QString("Segment %1\nRadians: %2\nDegrees: %3")
                               .arg(segment)
                               .arg(beach.radians[segment], beach.degrees[segment]);
        if (update) {
            const testing::ReferenceUpdate u = testing::ReferenceUpdateOf(10, 0);
            expected += QString("\nDifference: %1\nWave height: %2").arg(u.differences[segment], u.heights[segment]);
        }
        QCOMPARE(shown, expected);
        QWidget* tip = ToolTipWindow();
        QVERIFY(tip);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(tip);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::ToolTip);
    }

    // On a coast in longitude and latitude the tooltip tells the segments the
    // picture draws, with the numbers vantrel-table prints for the same file.
    // The fit (tests/model) puts the kept points at (60, 400), (116, 321),
    // (229, 175) and (285, 265): the radians texts stand 20 right of the
    // midpoints (88, 360), (172, 248) and (257, 220), 5 above them, plus the
    // offset 20.
    void toolTipTellsTheSegmentsOfACoastInLongitudeAndLatitude() {
        QTemporaryDir dir;
        const QString coast = dir.filePath("coast.geojson");
        QVERIFY(ReopenOnGeographicCoast(coast));
        testing::Drive("beach wave=10");
        const auto rows = testing::ParseCsv(
            Table({"--coast", coast, "--wave", "10", "--wind", "0", "--format", "csv"}).toStdString());
        QVERIFY(rows);
        const QPoint texts[] = {{110, 377}, {194, 265}, {279, 237}};
        QCOMPARE(rows->size(), 1 + std::size(texts));
        for (std::size_t j = 0; j < std::size(texts); ++j) {
            const auto field = [&](std::size_t column) { return QString::fromStdString((*rows)[j + 1][column]); };
            QCOMPARE(ToolTipAt(texts[j].x(), texts[j].y()),
                     QString("Segment %1\nRadians: %2\nDegrees: %3\nDifference: %4\nWave height: %5")
                         .arg(j)
                         .arg(field(3), field(4), field(5), field(6)));
        }
    }

    // A caption drawn over a row answers for its column, not for the row's
    // segment. On this coast the captions stand under segment 2's midpoint
    // (115, 109), 20 below it plus the offset 20, and segment 1's row at
    // (.., 130) reaches under them.
    // clang-format off
    void aCaptionOnTopAnswersForItsColumn_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Radians") << QPoint(140, 151) << "Radians column";
        QTest::newRow("Degrees") << QPoint(250, 151) << "Degrees column";
        QTest::newRow("Difference") << QPoint(355, 151) << "Difference column";
        QTest::newRow("Wave Height") << QPoint(465, 151) << "Wave height column";
    }
    // clang-format on
    void aCaptionOnTopAnswersForItsColumn() {
        QFETCH(QPoint, at);
        QFETCH(QString, expected);
        SetGivenCoast({{100, 150}, {110, 152}, {120, 108}, {110, 110}});
        testing::ReopenWindow();
        QVERIFY(QTest::qWaitForWindowExposed(Window(), WindowWaitMs));
        testing::Drive("beach wave=12 wind=330");
        QCOMPARE(ToolTipAt(at.x(), at.y()), expected);
        // Just above the caption, the row still answers.
        QVERIFY(ToolTipAt(at.x(), at.y() - 4).startsWith("Segment 1\n"));
    }

    // The menu opens from the keyboard wherever the focus is, lists every
    // command with its key, and lets the arrow keys reach each one.
    // clang-format off
    void theMenuOpensFromTheKeyboardAnywhere_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::newRow("Shift+F10 on a slider") << "TrackBarWaveHeight" << int(Qt::Key_F10);
        QTest::newRow("Menu key in an edit box") << "EditBoxWaveHeight" << int(Qt::Key_Menu);
        QTest::newRow("Menu key on a button") << "ButtonClear" << int(Qt::Key_Menu);
    }
    // clang-format on
    void theMenuOpensFromTheKeyboardAnywhere() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QWidget* control = Form1->FindControl(focus.toStdString())->Widget();
        control->setFocus();
        QCOMPARE(QApplication::focusWidget(), control);
        QStringList items;
        QStringList keys;
        bool copyTableEnabled = true;
        WhenShown(Popup, [&](QWidget* popup) {
            for (QAction* a : qobject_cast<QMenu*>(popup)->actions()) {
                items << a->text();
                keys << a->shortcut().toString(QKeySequence::PortableText);
                if (a->text() == "Copy Table") copyTableEnabled = a->isEnabled();
            }
            QTest::keyClick(popup, Qt::Key_Escape);
        });
        Key(key, key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier, control);
        QCOMPARE(items, QStringList({"Save Picture As...", "Copy Picture", "Copy Table", "About Vantrel", "Quit"}));
        QCOMPARE(keys, QStringList({"Ctrl+S", "", "Ctrl+C", "F1", "Ctrl+Q"}));
        QVERIFY(!copyTableEnabled);  // no slider has reported yet
        QVERIFY(!Popup());
        QCOMPARE(QApplication::focusWidget(), control);
    }

    // Each opening, by each way, speaks its items as the highlight reaches
    // them, not only the first opening.
    void theMenuTellsAScreenReaderItsItemsOnEveryOpening() {
        testing::Drive("beach wave=10");  // every command enabled
        const QStringList items{"Save Picture As...", "Copy Picture", "Copy Table", "About Vantrel", "Quit"};
        for (const QString way : {"Shift+F10", "Menu key", "right button", "Shift+F10", "Menu key"}) {
            QStringList announced;
            WhenShown(Popup, [&](QWidget* popup) {
                auto* menu = qobject_cast<QMenu*>(popup);
                for (qsizetype i = 0; i < items.size(); ++i) {
                    QTest::keyClick(menu, Qt::Key_Down);
                    announced << Announced(menu);
                }
                QTest::keyClick(menu, Qt::Key_Escape);
            });
            if (way == "right button") {
                RightClick();
            } else {
                Key(way == "Menu key" ? Qt::Key_Menu : Qt::Key_F10,
                    way == "Menu key" ? Qt::NoModifier : Qt::ShiftModifier);
            }
            QVERIFY2(announced == items, qPrintable(way + ": " + announced.join(", ")));
        }
    }

    // The right button on the surface opens the same menu; About chosen from
    // it by the keyboard.
    void aboutShowsTheVersionAndTheLicence() {
        QString title, licence, licenceName;
        QStringList lines, shownLines;
        bool licenceFocused = false, closed = false, wrapped = false, cut = true;
        WhenShown([] { return Modal() && Modal()->objectName() == "AboutBox" ? Modal() : nullptr; },
                  [&](QWidget* box) {
                      title = box->windowTitle();
                      for (QLabel* label : box->findChildren<QLabel*>()) lines << label->text();
                      auto* text = box->findChild<QPlainTextEdit*>();
                      licence = text ? text->toPlainText() : QString();
                      licenceFocused = text && box->focusWidget() == text && text->isReadOnly() &&
                                       (text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
                      if (text) {
                          licenceName = QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name);
                          // Each line of the file on a line of its own, whole in view, none wrapped again.
                          for (QTextBlock line = text->document()->begin(); line.isValid(); line = line.next()) {
                              shownLines << line.text();
                              wrapped = wrapped || (line.layout() && line.layout()->lineCount() > 1);
                          }
                          cut = text->horizontalScrollBar()->maximum() > 0;
                      }
                      KeyIn(box, Qt::Key_Escape);
                      closed = !box->isVisible();
                  });
        ChooseFromMenu("About Vantrel");
        QCOMPARE(title, QString("About Vantrel"));
        QVERIFY(lines.contains(QString::fromStdString(cli::VersionLine("vantrel"))));
        QVERIFY(lines.contains("Copyright (c) 2026 The Vantrel developers"));
        QVERIFY(lines.contains("See how waves raised by a wind reach a stretch of coast"));  // the desktop entry's
        QCOMPARE(licence, QString::fromUtf8(ReadFile(VANTREL_LICENSE_PATH)));
        QCOMPARE(shownLines, QString::fromUtf8(ReadFile(VANTREL_LICENSE_PATH)).split('\n'));
        QVERIFY(!wrapped);
        QVERIFY(!cut);
        QCOMPARE(licenceName, QString("Licence"));
        QVERIFY(licenceFocused);
        QVERIFY(closed);
        QVERIFY(watch_->Boxes().empty());
    }

    void f1OpensAbout() {
        QString title;
        WhenShown(Modal, [&](QWidget* box) {
            title = box->windowTitle();
            KeyIn(box, Qt::Key_Escape);
        });
        Key(Qt::Key_F1);
        QCOMPARE(title, QString("About Vantrel"));
    }

    // Ctrl+Q closes the window as its close box does: the application's last
    // window closes, which ends the message loop with status 0. A loop still
    // running after ten seconds (by the time factor) ends with 1.
    void quitClosesTheWindowAndEndsTheLoop() {
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer::singleShot(0, [] { Key(Qt::Key_Q, Qt::ControlModifier); });
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(ScaledMs(10000));
        QCOMPARE(platform::Application->Loop(), 0);
        QVERIFY(!Window()->isVisible());
        QCOMPARE(lastClosed.size(), 1);
    }

    // The expectation is vantrel-table run as a process with the same
    // arguments; the tab form is the same rows with tabs between the fields.
    // clang-format off
    void copyTableIsWhatTheTablePrints_data() {
        QTest::addColumn<QString>("coastFile");  // empty for the built-in coast
        QTest::addColumn<QByteArray>("coastText");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("wave");
        QTest::addColumn<int>("wind");
        const QByteArray c("C.UTF-8"), german("de_DE.UTF-8");
        QTest::newRow("built-in coast") << "" << QByteArray() << c << "wave=10 wind=45" << 10 << 45;
        QTest::newRow("wind slider only") << "" << QByteArray() << c << "wind=200" << 0 << 200;
        QTest::newRow("own coast") << "coast.csv" << OwnCoast << c << "wind=90 wave=3" << 3 << 90;
        QTest::newRow("longitude and latitude") << "coast.geojson" << GeographicCoast << c << "wind=90 wave=3" << 3 << 90;
        QTest::newRow("decimal comma, in quotes") << "" << QByteArray() << german << "wave=10 wind=45" << 10 << 45;
    }
    // clang-format on
    void copyTableIsWhatTheTablePrints() {
        QFETCH(QString, coastFile);
        QFETCH(QByteArray, coastText);
        QFETCH(QByteArray, locale);
        QFETCH(QString, script);
        QFETCH(int, wave);
        QFETCH(int, wind);
        QTemporaryDir dir;
        const QString coast = dir.filePath(coastFile);
        const QString separator = locale.startsWith("de") ? "," : ".";
        QStringList args{"--wave", QString::number(wave), "--wind", QString::number(wind), "--format",
                         "csv",    "--separator",         separator};
        testing::CloseWindow();
        if (!coastFile.isEmpty()) {
            WriteFile(coast, coastText);
            coast::CoastFileResult read = coast::ReadCoastFile(coast.toStdString());
            QVERIFY2(read, read ? "" : read.error().c_str());
            SetGivenCoast(std::move(*read));
            args << "--coast" << coast;
        }
        testing::OpenWindow(locale.constData());
        QVERIFY(BecomesActive());
        Key(Qt::Key_C, Qt::ControlModifier, Form1->ButtonClear->Widget());
        QCOMPARE(Clipped("text/csv"), QByteArray());  // nothing to copy yet

        testing::Drive(script);
        Form1->TrackBarWindDirection->Widget()->setFocus();
        Key(Qt::Key_C, Qt::ControlModifier);
        const QByteArray csv = Table(args);
        QVERIFY(!csv.isEmpty());
        QCOMPARE(Clipped("text/csv"), csv);
        // The tab form: the rows and fields as a CSV reader reads them.
        const auto rows = testing::ParseCsv(csv.toStdString());
        QVERIFY(rows);
        QString tabs;
        for (const auto& row : *rows) {
            QStringList fields;
            for (const std::string& field : row) fields << QString::fromStdString(field);
            tabs += fields.join('\t') + '\n';
        }
        QCOMPARE(QApplication::clipboard()->text(), tabs);
        if (coastText == GeographicCoast) QCOMPARE(rows->size(), std::size_t{1 + 3});  // the header, 3 segments
        if (separator == ",") QVERIFY(csv.contains("\"4,"));  // the quoted case is the one under test
    }

    // An edit box keeps Ctrl+C for copying its own text.
    void ctrlCInAnEditBoxCopiesItsText() {
        testing::Drive("wave=10");
        auto* edit = qobject_cast<QLineEdit*>(Form1->EditBoxMaxAmp->Widget());
        edit->setFocus();
        edit->selectAll();
        Key(Qt::Key_C, Qt::ControlModifier, edit);
        QCOMPARE(QApplication::clipboard()->text(), edit->text());
        QCOMPARE(Clipped("text/csv"), QByteArray());
    }

    // The PNG saved is what vantrel-replay --png writes after the same
    // actions, the SVG what --svg writes and the picture's own SVG; the
    // clipboard gets that PNG. On a coast in longitude and latitude with a
    // point the fit drops, both are drawn on the segments the replay draws.
    // The window is the active one, as the replay's is: an inactive window
    // draws the sliders' ticks in another colour.
    void savedAndCopiedPicturesAreTheWindows_data() {
        QTest::addColumn<bool>("geographic");  // GeographicCoast, or the built-in one
        QTest::newRow("built-in coast") << false;
        QTest::newRow("longitude and latitude") << true;
    }
    void savedAndCopiedPicturesAreTheWindows() {
        QFETCH(bool, geographic);
        QTemporaryDir dir;
        QStringList replay;
        if (geographic) {
            const QString coast = dir.filePath("coast.geojson");
            QVERIFY(ReopenOnGeographicCoast(coast));
            QVERIFY(BecomesActive());
            replay << "--coast" << coast;
        }
        testing::Drive("beach wave=10 wind=45");
        const QString png = dir.filePath("window.png"), svg = dir.filePath("window.SVG");
        SaveByKeyboard(png);
        AnswerFileDialog(svg);
        ChooseFromMenu("Save Picture As...");
        QVERIFY(watch_->Boxes().empty());
        const QString replayed = dir.filePath("replayed.png"), replayedSvg = dir.filePath("replayed.svg");
        Run(VANTREL_REPLAY_PATH,
            replay + QStringList{"--png", replayed, "--svg", replayedSvg, "beach", "wave=10", "wind=45"});
        QVERIFY(!ReadFile(replayed).isEmpty());
        QCOMPARE(ReadFile(png), ReadFile(replayed));
        QCOMPARE(ReadFile(svg), ReadFile(replayedSvg));
        QCOMPARE(ReadFile(svg), QByteArray::fromStdString(platform::PictureAsSvg(*Form1)));

        ChooseFromMenu("Copy Picture");
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QCOMPARE(copied->data("image/png"), ReadFile(replayed));
        QCOMPARE(qvariant_cast<QImage>(copied->imageData()).convertToFormat(QImage::Format_RGB32),
                 QImage::fromData(ReadFile(replayed)).convertToFormat(QImage::Format_RGB32));
    }

    // The picture is the client area the window was made for, 784 x 625, as
    // vantrel-replay writes it, whatever size the window is given: a window
    // manager's thinner frame leaves the window larger, and a user may shrink
    // it, when only the part it shows is there.
    void thePictureIsTheAreaTheWindowWasMadeFor_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("openbox's frame") << QSize(798, 638);
        QTest::newRow("larger both ways") << QSize(1000, 700);
        QTest::newRow("narrower and lower") << QSize(584, 525);
        QTest::newRow("narrower, taller") << QSize(700, 800);
    }
    void thePictureIsTheAreaTheWindowWasMadeFor() {
        QFETCH(QSize, size);
        testing::Drive("beach wave=10 wind=45");
        Window()->resize(size);
        QTRY_COMPARE_WITH_TIMEOUT(Window()->size(), size, ScaledMs(5000));
        QTemporaryDir dir;
        const QString png = dir.filePath("window.png"), replayed = dir.filePath("replayed.png");
        SaveByKeyboard(png);
        ChooseFromMenu("Copy Picture");
        QVERIFY(watch_->Boxes().empty());
        Run(VANTREL_REPLAY_PATH, {"--png", replayed, "beach", "wave=10", "wind=45"});
        const QImage expected = QImage(replayed).copy(QRect(QPoint(0, 0), size.boundedTo(QSize(784, 625))));
        QCOMPARE(QImage(png), expected);
        QCOMPARE(QImage::fromData(QApplication::clipboard()->mimeData()->data("image/png")), expected);
        const QString svg = QString::fromStdString(platform::PictureAsSvg(*Form1));
        QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg(expected.width()).arg(expected.height())));
    }

    // Each failure: one message naming the file and the system's reason, the
    // file there before intact, and nothing else left in its folder. A name
    // that exists is first confirmed in the dialog's question.
    // clang-format off
    void aPictureThatCannotBeWrittenSaysWhy_data() {
        QTest::addColumn<QString>("name");  // in the test's folder
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder that does not exist") << "missing/window.png" << QString(std::strerror(ENOENT));
        QTest::newRow("read-only folder") << "locked/window.png" << QString(std::strerror(EACCES));
        QTest::newRow("full device through a link") << "full.png" << QString(std::strerror(ENOSPC));
        QTest::newRow("neither png nor svg") << "window.jpg" << "the name must end in .png or .svg";
    }
    // clang-format on
    void aPictureThatCannotBeWrittenSaysWhy() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        testing::Drive("beach");
        QTemporaryDir dir;
        const QByteArray earlier = "an earlier file";
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        WriteFile(dir.filePath("locked/window.png"), earlier);
        QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (name.startsWith("locked") && access(dir.filePath("locked").toLocal8Bit(), W_OK) == 0) {
            QFile::setPermissions(dir.filePath("locked"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user can write to a read-only folder");
        }
        QVERIFY(QFile::link("/dev/full", dir.filePath("full.png")));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        const QString path = dir.filePath(name);
        const bool exists = QFileInfo(path).exists();
        watch_->AnswerQuestions(QMessageBox::Yes);
        SaveByKeyboard(path);
        QFile::setPermissions(dir.filePath("locked"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const auto& boxes = watch_->Boxes();
        QCOMPARE(boxes.size(), std::size_t(exists ? 2 : 1));
        if (exists) QVERIFY(boxes.front().buttons & QMessageBox::Yes);
        QCOMPARE(boxes.back().text, QString("cannot write \"%1\": %2").arg(path, reason));
        QCOMPARE(boxes.back().icon, QMessageBox::Warning);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QCOMPARE(QDir(dir.filePath("locked")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"window.png"});
        QCOMPARE(ReadFile(dir.filePath("locked/window.png")), earlier);
        QVERIFY(QFileInfo(dir.filePath("full.png")).isSymLink());
    }

    // A file that exists is replaced only once the user says so; a name typed
    // without an extension takes the chosen filter's. The expectation is the
    // replay's picture of the same actions.
    void replacingAFileAsksFirstAndABareNameIsAPng() {
        testing::Drive("beach");
        QTemporaryDir dir;
        const QString path = dir.filePath("window.png");
        const QByteArray earlier = "an earlier file";
        WriteFile(path, earlier);

        watch_->AnswerQuestions(QMessageBox::No);
        // After "No" the dialog asks for a name again: cancelled then.
        WhenShown([this] { return watch_->Boxes().empty() ? nullptr : qobject_cast<QFileDialog*>(Modal()); },
                  [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        SaveByKeyboard(path);
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));
        QVERIFY(!Modal());
        QVERIFY(watch_->Boxes()[0].buttons & QMessageBox::No);
        QCOMPARE(ReadFile(path), earlier);

        watch_->Forget();
        watch_->AnswerQuestions(QMessageBox::Yes);
        // The window's keys reach it once it is the active window again.
        QVERIFY(BecomesActive());
        SaveByKeyboard(path);
        QVERIFY(BecomesActive());
        SaveByKeyboard(dir.filePath("bare"));
        const QString replayed = dir.filePath("replayed.png");
        Run(VANTREL_REPLAY_PATH, {"--png", replayed, "beach"});
        QCOMPARE(watch_->Boxes().size(), std::size_t(1));  // the question, answered yes
        QCOMPARE(ReadFile(path), ReadFile(replayed));
        QCOMPARE(ReadFile(dir.filePath("bare.png")), ReadFile(replayed));
    }

    // Against the surface and the screen as they were before: the tooltip,
    // the menu and the About box are windows of their own.
    void theClientAreaIsAsItWasAfterwards() {
        testing::Drive("beach wave=10 wind=45");
        QCoreApplication::processEvents();
        const QImage surface = testing::Surface(), screen = testing::OnScreen();

        QVERIFY(!ToolTipAt(84, 18).isEmpty());
        QToolTip::hideText();
        WhenShown(Popup, [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Escape); });
        Key(Qt::Key_F10, Qt::ShiftModifier);
        WhenShown(Modal, [](QWidget* box) { KeyIn(box, Qt::Key_Escape); });
        Key(Qt::Key_F1);
        QTRY_VERIFY_WITH_TIMEOUT(!ToolTipWindow(), ScaledMs(5000));
        QCoreApplication::processEvents();

        QCOMPARE(testing::Surface(), surface);
        QCOMPARE(testing::OnScreen(), screen);
        QCOMPARE(testing::ScreenDifferences(), 0);
    }

private:
    std::unique_ptr<ErrorBoxWatch> watch_;
};

QTEST_MAIN(WindowCommandsTest)
#include "WindowCommandsTest.moc"
