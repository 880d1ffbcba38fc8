// The mend of a rewritten column paints the window colour only over what its
// own last texts still show: whatever "Clear" wiped or a later drawing covered
// keeps what was drawn since. On coasts whose rows of one column lie over
// another column's place, the window then equals a fresh one driven straight
// to the same final drawing.
#include <QTest>
#include <cstdint>
#include <vector>

#include "tests/kit/MainWindow.h"
#include "tests/kit/Pixels.h"
#include "tests/model/RandomCoast.h"
#include "model/ShoreModel.h"

using namespace vantrel;
using vantrel::testing::Compare;
using vantrel::testing::Describe;
using vantrel::testing::Difference;
using vantrel::testing::Drive;
using vantrel::testing::Surface;

namespace {

// Segment 1's degrees stand where segment 0's difference was.
const std::vector<Point> AuditCoast = {{-10, 100}, {10, 100}, {214, 100}};

// A random coast brought onto the drawing, so that its rows meet one another.
std::vector<Point> RandomOnScreen(std::uint64_t seed) {
    constexpr int Shrink = 4000, Across = 300;  // ±1,000,000 becomes 50 to 550
    std::vector<Point> coast;
    for (const Point& p : testing::RandomCoast(12, seed)) {
        const Point q{p.x / Shrink + Across, p.y / Shrink + Across};
        if (coast.empty() || coast.back() != q) coast.push_back(q);
    }
    return coast;
}

// Empty: the built-in coast.
std::vector<std::vector<Point>> Coasts() {
    std::vector<std::vector<Point>> coasts = {{}, AuditCoast};
    for (std::uint64_t seed = 1; seed <= 8; ++seed) coasts.push_back(RandomOnScreen(seed));
    return coasts;
}

}  // namespace

class MendTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        testing::CloseWindow();
        ResetGivenCoast();
    }

    // clang-format off
    void whatWasDrawnSinceStays_data() {
        QTest::addColumn<int>("coast");
        QTest::addColumn<QString>("driven");
        QTest::addColumn<QString>("fresh");
        const std::vector<std::vector<Point>> coasts = Coasts();
        for (int c = 0; c < static_cast<int>(coasts.size()); ++c) {
            const QByteArray name = c == 0 ? "built-in" : c == 1 ? "audit" : "random " + QByteArray::number(c - 1);
            QTest::newRow(name + ": an update, Clear") << c << "wind=45 clear beach wind=0" << "beach wind=0";
            QTest::newRow(name + ": an update under the beach") << c << "wind=45 beach wind=0" << "beach wind=0";
            QTest::newRow(name + ": updates under the beach") << c << "wave=10 wind=45 beach wind=0"
                                                              << "wave=10 beach wind=0";
        }
    }
    // clang-format on
    void whatWasDrawnSinceStays() {
        QFETCH(int, coast);
        QFETCH(QString, driven);
        QFETCH(QString, fresh);
        const std::vector<Point> vertices = Coasts()[static_cast<std::size_t>(coast)];
        if (!vertices.empty()) SetGivenCoast(vertices);
        testing::OpenWindow();
        Drive(driven);
        const QImage mended = Surface();
        testing::ReopenWindow();
        Drive(fresh);
        const QImage straight = Surface();
        const Difference d = Compare(mended, straight, mended.rect());
        QVERIFY2(d.count == 0, qPrintable(Describe(d, mended, straight)));
    }
};

QTEST_MAIN(MendTest)
#include "MendTest.moc"
