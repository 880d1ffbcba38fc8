// The framework layer's rules that need no drawing: the error box's text and
// title, the stored layout's errors with their line, where a handler's
// exception goes, the decimal symbol read from the environment's locale,
// what a shutdown puts back, and why no window system opens.
#include <QApplication>
#include <QScopeGuard>
#include <QtTest>
#include <optional>

#include "platform/forms/Application.h"
#include "platform/components/Exception.h"
#include "platform/forms/LayoutReader.h"
#include "platform/system/RegionalSettings.h"
#include "TestForm.h"
#include "platform/system/WindowSystem.h"

using namespace vantrel::platform;
using vantrel::testing::TTestForm;

namespace {

// Sets or unsets a variable for the life of the object, then puts it back.
class ScopedVariable {
public:
    // A null value unsets the variable and any other value sets it; the old value is kept only if
    // the variable was set, so the destructor can tell set from unset.
    ScopedVariable(const char* name, const QByteArray& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    // Puts back the old value or unsets the variable, so each test leaves the environment as it
    // found it, even when a QCOMPARE leaves the test early.
    ~ScopedVariable() {
        if (old_) qputenv(name_, *old_);
        else qunsetenv(name_);
    }
    // Copies are forbidden, since two objects would each restore the same variable.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Held as a pointer, so the name must outlive the object; every use here passes a string
    // literal.
    const char* name_;
    // Empty when the variable was unset, which differs from being set to an empty value.
    std::optional<QByteArray> old_;
};

// "<unset>" in a table row leaves the variable unset.
QByteArray OrUnset(const QString& value) { return value == QStringLiteral("<unset>") ? QByteArray() : value.toUtf8(); }

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills a table, and the slot of
// the same name runs once per row, reading it with QFETCH.
class FrameworkTest : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void errorBoxAddsAFullStopUnlessTheMessageEndsAtOrBeforeOne_data() {
        // The rows place the rule at the full stop's character code: a blank, '!', ',' and '-'
        // sort before '.', so the message is shown as it is, while '/' sorts just after it and
        // gets a stop, as do digits and letters; an empty message stays empty.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("letter") << "abc" << "abc.";
        QTest::newRow("full stop") << "abc." << "abc.";
        QTest::newRow("exclamation mark") << "abc!" << "abc!";
        QTest::newRow("comma") << "abc," << "abc,";
        QTest::newRow("hyphen, just before the stop") << "abc-" << "abc-";
        QTest::newRow("slash, just after the stop") << "abc/" << "abc/.";
        QTest::newRow("digit") << "line 3" << "line 3.";
        QTest::newRow("trailing blank") << "a b " << "a b ";
        QTest::newRow("accented letter") << "\u00e9" << "\u00e9.";
    }
    // clang-format on
    void errorBoxAddsAFullStopUnlessTheMessageEndsAtOrBeforeOne() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // Both ways pass through std::string as UTF-8, so the accented row checks a multi-byte
        // last character.
        QCOMPARE(QString::fromStdString(ErrorBoxText(message.toStdString())), shown);
    }

    // clang-format off
    void titleComesFromTheExecutableName_data() {
        // The title is the file name without folders, cut at its first full stop, with its first
        // character kept and the rest lower-cased: "/x/VANTREL.bin.x" gives "VANTREL", then
        // "Vantrel"; a stop in a folder, as in v1.2, is not cut.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("installed") << "/usr/bin/vantrel" << "vantrel";
        QTest::newRow("with an extension") << "/x/Project1.exe" << "Project1";
        QTest::newRow("upper case, two stops") << "/x/VANTREL.bin.x" << "Vantrel";
        QTest::newRow("no folder") << "Vantrel" << "Vantrel";
        QTest::newRow("stop in a folder") << "/opt/v1.2/MyTool" << "Mytool";
        QTest::newRow("mixed case") << "./build/vanTrel-Replay" << "vantrel-replay";
        QTest::newRow("non-ASCII capitals") << QString::fromUtf8("/x/V\u00c4NTREL") << QString::fromUtf8("V\u00e4ntrel");
        QTest::newRow("non-ASCII first letter kept") << QString::fromUtf8("\u00c9COLE.bin") << QString::fromUtf8("\u00c9cole");
        QTest::newRow("Greek") << QString::fromUtf8("/x/\u0394\u0395\u039b\u03a4\u0391") << QString::fromUtf8("\u0394\u03b5\u03bb\u03c4\u03b1");
        // The first character is one code point outside the BMP, two UTF-16 units, and must be
        // kept whole while the second is lower-cased.
        QTest::newRow("a letter beyond the BMP first") << QString::fromUtf8("\U00010400\U00010400") << QString::fromUtf8("\U00010400\U00010428");
    }
    // clang-format on
    void titleComesFromTheExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(TitleFromExecutable(path.toStdString())), title);
    }

    // clang-format off
    void layoutErrorsNameTheirLine_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("message");
        const QString form = QStringLiteral("TTestForm TestForm\n  Left = 100\n");
        QTest::newRow("unknown property") << form + "  Colour = clRed\n"
                                          << "Layout line 3: unknown property 'Colour' of TestForm";
        QTest::newRow("bad value") << form + "  Top = left\n" << "Layout line 3: property 'Top' takes a whole number";
        QTest::newRow("bad number") << form + "  Top = 12px\n" << "Layout line 3: bad number '12px'";
        QTest::newRow("bad colour") << form + "\nTLabel Label\n  Color = clPurple\n"
                                    << "Layout line 5: property 'Color' takes a colour";
        QTest::newRow("bad boolean") << form + "TLabel Label\n  ParentFont = Yes\n"
                                     << "Layout line 4: property 'ParentFont' takes True or False";
        QTest::newRow("unknown handler") << form + "TButton ButtonDraw\n  Caption = \"Draw\"\n  OnClick = ButtonDrawClicked\n"
                                         << "Layout line 5: unknown handler 'ButtonDrawClicked'";
        QTest::newRow("unknown event") << form + "TButton ButtonDraw\n  OnDblClick = ButtonDrawClick\n"
                                       << "Layout line 4: unknown event 'OnDblClick' of ButtonDraw";
        QTest::newRow("event given a number") << form + "  OnShow = 5\n"
                                              << "Layout line 3: event 'OnShow' takes a handler's name";
        QTest::newRow("unknown class") << form + "# a comment\nTCheckBox Box\n" << "Layout line 4: unknown class 'TCheckBox'";
        QTest::newRow("unknown field") << form + "TButton ButtonNone\n"
                                       << "Layout line 3: TTestForm has no field 'ButtonNone'";
        QTest::newRow("label for nobody") << form + "TLabel Label\n  FocusControl = ButtonNone\n"
                                          << "Layout line 4: no component named 'ButtonNone'";
        QTest::newRow("label for a label") << form + "TLabel Label\n  FocusControl = Label\n"
                                           << "Layout line 4: property 'FocusControl' takes a control with a window "
                                              "of its own, not Label";
        QTest::newRow("label for a text") << form + "TLabel Label\n  FocusControl = \"ButtonDraw\"\n"
                                          << "Layout line 4: property 'FocusControl' takes a component's name";
        QTest::newRow("unterminated text") << form + "  Caption = \"Platform test\n"
                                           << "Layout line 3: text must end with a closing quote";
        QTest::newRow("text with a tail") << form + "  Caption = \"a\" b\n"
                                          << "Layout line 3: text must end with a closing quote";
        QTest::newRow("unknown escape") << form + "  Caption = \"a\\n\"\n" << "Layout line 3: unknown escape in text";
        QTest::newRow("property before component") << "# the form follows\n  Left = 1\nTTestForm TestForm\n"
                                                   << "Layout line 2: property before any component";
        QTest::newRow("missing equals sign") << form + "  Left 1\n" << "Layout line 3: expected 'Property = value'";
        QTest::newRow("missing value") << form + "  Left =\n" << "Layout line 3: missing value";
        QTest::newRow("three words") << form + "TButton ButtonDraw extra\n"
                                     << "Layout line 3: expected a class and an optional name";
        QTest::newRow("form not first") << "\nTButton ButtonDraw\n"
                                        << "Layout line 2: the layout must start with the form TTestForm";
        QTest::newRow("empty layout") << "" << "Layout line 1: the layout must start with the form TTestForm";
        QTest::newRow("bad set item") << form + "  Font.Style = [fsBold, 3]\n" << "Layout line 3: bad set item '3'";
        QTest::newRow("unknown style") << form + "  Font.Style = [fsItalic]\n"
                                       << "Layout line 3: property 'Font.Style' knows only fsBold, not 'fsItalic'";
        QTest::newRow("windows line ends") << "TTestForm TestForm\r\n  Left = 1\r\n  Colour = 2\r\n"
                                           << "Layout line 3: unknown property 'Colour' of TestForm";
    }
    // clang-format on
    void layoutErrorsNameTheirLine() {
        QFETCH(QString, layout);
        QFETCH(QString, message);
        TTestForm form(nullptr);
        // Every row must throw an Exception; a layout that loads fails the row.
        try {
            form.LoadLayout(layout.toStdString());
            QFAIL("the layout loaded");
        } catch (const Exception& e) {
            QCOMPARE(QString::fromStdString(e.Message()), message);
        }
    }

    // Loads the stored layout: the caption, four controls with ButtonDraw second, handlers for the
    // button's click and the form's OnShow, and both track bars' positions.
    void theStoredLayoutLoadsInOrderWithEventsLast() {
        TTestForm form(nullptr);
        form.LoadLayout(vantrel::testing::TestFormLayout);
        QCOMPARE(form.Caption, std::string("Platform test"));
        QCOMPARE(form.Controls().size(), std::size_t(4));
        QCOMPARE(form.Controls()[1]->Name, std::string("ButtonDraw"));
        QVERIFY(form.ButtonDraw && form.ButtonDraw->OnClick && form.OnShow);
        QCOMPARE(form.TrackBarClamped->Position(), 1);
        QCOMPARE(form.ClampedReports, 0);  // its handler came first in the text, yet was connected last
        QCOMPARE(form.TrackBar->Position(), 10);
        // No report was recorded while the layout set the positions.
        QVERIFY(form.Reports.empty());
    }

    // A handler's exception goes up the owners to the application, which
    // shows it (CanvasTest); with no application above, it goes on to the
    // caller of the handler.
    void anExceptionNoOwnerTakesGoesOnToTheCaller() {
        // With no owner and no application above the form, the Exception thrown in the handler
        // leaves Click and is caught here.
        TTestForm form(nullptr);
        form.LoadLayout(vantrel::testing::TestFormLayout);
        form.OnDraw = [] { throw Exception("nobody takes this"); };
        try {
            form.ButtonDraw->Click();
            QFAIL("the exception was taken");
        } catch (const Exception& e) {
            QCOMPARE(QString::fromStdString(e.Message()), QStringLiteral("nobody takes this"));
        }
        // DrawRuns of 1 shows the click reached OnDraw once before the exception left.
        QCOMPARE(form.DrawRuns, 1);
    }

    // A shutdown puts the process-wide settings back as a process starts, so
    // that the next start reads them afresh: the decimal symbol, and the
    // compiled-in layouts, which hold none for the test form.
    void aShutdownPutsTheProcessWideSettingsBack() {
        // LC_NUMERIC and LANG are unset so LC_ALL alone decides, and German gives a comma; the
        // variables are put back only when the test ends, after the shutdown.
        const ScopedVariable numeric("LC_NUMERIC", QByteArray()), lang("LANG", QByteArray()),
            german("LC_ALL", "de_DE.UTF-8");
        vantrel::testing::StartTestForm();
        QCOMPARE(DecimalSeparator(), std::string(","));
        vantrel::testing::StopTestForm();
        // The environment still names German, so this full stop is the start value, not a fresh
        // reading.
        QCOMPARE(DecimalSeparator(), std::string("."));
        TTestForm form(nullptr);
        try {
            // The shutdown also empties the compiled-in layouts, so the test form's stored layout
            // is no longer found.
            form.LoadStoredLayout();
            QFAIL("the test layout outlived the shutdown");
        } catch (const Exception& e) {
            QCOMPARE(QString::fromStdString(e.Message()), QStringLiteral("Resource TTestForm not found"));
        }
    }

    // clang-format off
    void decimalSymbolComesFromTheLocale_data() {
        // The rows fix the order LC_ALL, then LC_NUMERIC, then LANG; an empty LC_ALL counts as
        // unset, a modifier such as @euro is ignored, and a name that is no locale gives '.'
        // without falling back to the next variable.
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcNumeric");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("symbol");
        const QString unset = QStringLiteral("<unset>");
        QTest::newRow("nothing set") << unset << unset << unset << ".";
        QTest::newRow("German") << unset << unset << "de_DE.UTF-8" << ",";
        QTest::newRow("US English") << unset << unset << "en_US.UTF-8" << ".";
        QTest::newRow("C") << unset << unset << "C" << ".";
        QTest::newRow("POSIX") << unset << unset << "POSIX" << ".";
        QTest::newRow("modifier") << unset << unset << "de_DE@euro" << ",";
        QTest::newRow("LC_ALL over LANG") << "de_DE.UTF-8" << unset << "en_US.UTF-8" << ",";
        QTest::newRow("LC_ALL over LC_NUMERIC") << "en_US.UTF-8" << "de_DE.UTF-8" << unset << ".";
        QTest::newRow("LC_NUMERIC over LANG") << unset << "fr_FR.UTF-8" << "en_GB.UTF-8" << ",";
        QTest::newRow("empty LC_ALL is unset") << "" << unset << "de_DE.UTF-8" << ",";
        QTest::newRow("garbage") << unset << unset << "no such place" << ".";
        QTest::newRow("garbage in LC_ALL") << "%%%" << unset << "de_DE.UTF-8" << ".";
    }
    // clang-format on
    void decimalSymbolComesFromTheLocale() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcNumeric);
        QFETCH(QString, lang);
        QFETCH(QString, symbol);
        // ReadDecimalSeparator reads the environment on each call, unlike DecimalSeparator, which
        // keeps what was read at start-up or on a locale change.
        const ScopedVariable a("LC_ALL", OrUnset(lcAll)), n("LC_NUMERIC", OrUnset(lcNumeric)), l("LANG", OrUnset(lang));
        QCOMPARE(QString::fromStdString(ReadDecimalSeparator()), symbol);
    }

    // The reasons of the platforms the process tests do not start.
    // clang-format off
    void noWindowSystemNamesWhatIsMissing_data() {
        // The reason names what is missing for the window system QT_QPA_PLATFORM asks for; only
        // the first entry of a semicolon list counts, and unset or empty means the default, which
        // looks at both DISPLAY and WAYLAND_DISPLAY, with an empty DISPLAY counted as not set.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("reason");
        const QString unset = QStringLiteral("<unset>");
        QTest::newRow("X asked for, no DISPLAY") << "xcb" << unset << "wayland-0" << "DISPLAY is not set";
        QTest::newRow("Wayland asked for, no socket named") << "wayland" << ":0" << unset << "WAYLAND_DISPLAY is not set";
        // The EGL variant counts as Wayland: a socket is named, so the reason is that no
        // compositor answers there.
        QTest::newRow("Wayland's EGL plugin")
            << "wayland-egl" << unset << "wayland-1" << "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-1";
        QTest::newRow("a list: its first") << "bogus;xcb" << ":3" << unset
                                           << "QT_QPA_PLATFORM=bogus names no window system that Qt can open here";
        QTest::newRow("default, only Wayland named")
            << unset << unset << "wayland-0" << "no Wayland compositor answers at WAYLAND_DISPLAY=wayland-0";
        QTest::newRow("default, empty DISPLAY") << "" << "" << unset << "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    // clang-format on
    void noWindowSystemNamesWhatIsMissing() {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, reason);
        const ScopedVariable p("QT_QPA_PLATFORM", OrUnset(platform)), d("DISPLAY", OrUnset(display)),
            w("WAYLAND_DISPLAY", OrUnset(wayland));
        QCOMPARE(QString::fromStdString(NoWindowSystemReason()), reason);
    }

    void aLocaleChangeReadsTheSymbolAgain() {
        const ScopedVariable numeric("LC_NUMERIC", QByteArray()), lang("LANG", QByteArray());
        ScopedVariable english("LC_ALL", "en_US.UTF-8");
        vantrel::testing::StartTestForm();
        // The guard stops the test form even when a QCOMPARE leaves early, and being declared last
        // it runs before the ScopedVariables restore the environment.
        const auto stop = qScopeGuard([] { vantrel::testing::StopTestForm(); });
        QCOMPARE(DecimalSeparator(), std::string("."));
        {
            const ScopedVariable german("LC_ALL", "de_DE.UTF-8");
            QCOMPARE(DecimalSeparator(), std::string("."));  // read at start-up, not on every use
            // A LocaleChange event sent to the test form's window makes the symbol be read again,
            // now from German.
            QEvent change(QEvent::LocaleChange);
            QCoreApplication::sendEvent(vantrel::testing::TestForm->Window(), &change);
            QCOMPARE(DecimalSeparator(), std::string(","));
        }
        // Once german's scope ends LC_ALL is English again, and a second event brings back the
        // full stop.
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(vantrel::testing::TestForm->Window(), &change);
        QCOMPARE(DecimalSeparator(), std::string("."));
    }
};

// QTEST_MAIN supplies main, which creates the application and runs the slots in order; the moc
// file holds the meta-object code for this Q_OBJECT class.
QTEST_MAIN(FrameworkTest)
#include "FrameworkTest.moc"
