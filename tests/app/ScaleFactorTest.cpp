// A scale factor forced on the environment is rounded as the automatic one
// is, so every logical pixel of the window is a whole block of device
// pixels. Qt reads the factors once, when the application starts, so each
// case runs the window in a process of its own: this program again, started
// with --window, opening the main window as the entry does and reporting
// how it paints. The factors expected are written out by hand; the
// blocks are checked against the window's own surface.
#include <QCoreApplication>
#include <QProcess>
#include <QRegion>
#include <QtTest>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/forms/Form.h"
#include "tests/kit/MainWindow.h"
#include "tests/kit/TimeLimit.h"
#include "app/Unit1.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

const char* const WindowMode = "--window";

// Logical pixels outside the controls whose block of ratio x ratio device
// pixels in `painted` is not all the surface's colour.
long unevenPixels(const QImage& painted, const QImage& surface, int ratio) {
    QRegion controls;
    for (const auto& c : Form1->Controls())
        if (c->Widget()) controls += c->Widget()->geometry();
    long uneven = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            if (controls.contains(QPoint(x, y))) continue;
            const QRgb want = surface.pixel(x, y) & 0xFFFFFFu;
            bool even = true;
            for (int dy = 0; dy < ratio && even; ++dy)
                for (int dx = 0; dx < ratio && even; ++dx)
                    even = (painted.pixel(x * ratio + dx, y * ratio + dy) & 0xFFFFFFu) == want;
            uneven += even ? 0 : 1;
        }
    return uneven;
}

// The child: prints "ratio R uneven N", N being "-" where R is not whole.
int showWindow() {
    OpenWindow();
    if (!QTest::qWaitForWindowExposed(Form1->Window(), WindowWaitMs)) return 2;
    Drive("beach wave=10 wind=45");
    const double ratio = Form1->Window()->devicePixelRatioF();
    const int whole = static_cast<int>(std::lround(ratio));
    QString uneven = QStringLiteral("-");
    if (ratio == whole) {
        const QImage surface = Surface();
        const QSize device = surface.size() * whole;
        // What the window paints at that ratio, Qt drawing it as for the
        // screen (the offscreen screen's own grab keeps only the logical size).
        const QImage painted = Form1->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        uneven = painted.size() == device ? QString::number(unevenPixels(painted, surface, whole))
                                          : QStringLiteral("painted %1x%2").arg(painted.width()).arg(painted.height());
    }
    std::printf("ratio %g uneven %s\n", ratio, qPrintable(uneven));
    CloseWindow();
    return 0;
}

}  // namespace

class ScaleFactorTest : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void aForcedFactorIsRoundedAsTheAutomaticOneIs_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << QStringList{} << "ratio 1 uneven 0";
        QTest::newRow("1.5 rounds to 2") << QStringList{"QT_SCALE_FACTOR=1.5"} << "ratio 2 uneven 0";
        QTest::newRow("1.4 rounds to 1") << QStringList{"QT_SCALE_FACTOR=1.4"} << "ratio 1 uneven 0";
        QTest::newRow("2.5 rounds to 3") << QStringList{"QT_SCALE_FACTOR=2.5"} << "ratio 3 uneven 0";
        QTest::newRow("2 stays") << QStringList{"QT_SCALE_FACTOR= 2 "} << "ratio 2 uneven 0";
        QTest::newRow("0.5 is raised to 1") << QStringList{"QT_SCALE_FACTOR=0.5"} << "ratio 1 uneven 0";
        QTest::newRow("0 is raised to 1") << QStringList{"QT_SCALE_FACTOR=0"} << "ratio 1 uneven 0";
        QTest::newRow("-2 is raised to 1") << QStringList{"QT_SCALE_FACTOR=-2"} << "ratio 1 uneven 0";
        QTest::newRow("inf is 1") << QStringList{"QT_SCALE_FACTOR=inf"} << "ratio 1 uneven 0";
        QTest::newRow("no number, Qt passes over it") << QStringList{"QT_SCALE_FACTOR=large"} << "ratio 1 uneven 0";
        QTest::newRow("per screen, 1.5 rounds to 2") << QStringList{"QT_SCREEN_SCALE_FACTORS=1.5"} << "ratio 2 uneven 0";
        QTest::newRow("per screen, a list") << QStringList{"QT_SCREEN_SCALE_FACTORS=2.6;1.5"} << "ratio 3 uneven 0";
        QTest::newRow("both, each rounded") << QStringList{"QT_SCALE_FACTOR=1.5", "QT_SCREEN_SCALE_FACTORS=1.5"}
                                            << "ratio 4 uneven 0";
        QTest::newRow("the policy Floor, for both") << QStringList{"QT_SCALE_FACTOR=2.9", "QT_SCALE_FACTOR_ROUNDING_POLICY=Floor"}
                                                    << "ratio 2 uneven 0";
        QTest::newRow("PassThrough lets it through")
            << QStringList{"QT_SCALE_FACTOR=1.5", "QT_SCALE_FACTOR_ROUNDING_POLICY=passthrough"} << "ratio 1.5 uneven -";
    }
    // clang-format on
    void aForcedFactorIsRoundedAsTheAutomaticOneIs() {
        QFETCH(QStringList, environment);
        QFETCH(QString, shown);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                                 "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString& setting : environment) env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        QProcess window;
        window.setProcessEnvironment(env);
        window.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(WindowMode)});
        QVERIFY(window.waitForFinished(ScaledMs(60000)));
        QCOMPARE(window.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(window.readAllStandardOutput()).trimmed(), shown);
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], WindowMode) == 0) return showWindow();
    QCoreApplication app(argc, argv);
    ScaleFactorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScaleFactorTest.moc"
