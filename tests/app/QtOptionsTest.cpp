// The built vantrel takes Qt's own options beside its own and passes them on
// to Qt. Where no display answers, "-platform offscreen" still brings it to
// its window, which Qt's painting log shows painted, and it runs until a
// signal ends it; an option's value reaches Qt whole, as Qt's own warning
// about a style it lacks shows. The lines expected, Qt's and ours, are
// written out here by hand.
#include <signal.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/ProcessRun.h"

namespace {

using vantrel::testing::Finished;
using vantrel::testing::Running;

const std::string Painted = "qt.widgets.painting: Painting and flushing dirty top level";
const std::string NoStyle = "QApplication: invalid style override 'NoSuchStyle' passed, ignoring it.";
const std::string Advice = "; vantrel-replay draws the window's pictures without a screen (vantrel-replay --help)\n";

// A DISPLAY where no X server answers.
std::string FreeDisplay() { return ":" + std::to_string(vantrel::testing::FreeDisplayNumber()); }

// A private runtime folder, as Qt wants one, and nothing from the test's own
// session that could choose a window system.
class Session {
public:
    std::vector<std::string> With(std::vector<std::string> changes) const {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
            changes.insert(changes.begin(), name);
        changes.push_back("XDG_RUNTIME_DIR=" + runtime_.Path());
        changes.push_back("QT_LOGGING_RULES=qt.widgets.painting=true");
        return changes;
    }

private:
    vantrel::testing::TemporaryFolder runtime_{"vantrel-qt-options"};
};

}  // namespace

TEST(QtOptions, ReachQtAndTheWindowOpensOnThePlatformTheyName) {
    const Session session;
    const std::string dead = FreeDisplay();
    struct Case {
        const char* name;
        std::vector<std::string> changes, args;
        std::string qtSays;  // besides the painting
    };
    // clang-format off
    const Case cases[] = {
        {"-platform offscreen where no X server answers", {"DISPLAY=" + dead}, {"-platform", "offscreen"}, ""},
        {"a style as the next argument", {"DISPLAY=" + dead}, {"-platform", "offscreen", "-style", "NoSuchStyle"}, NoStyle},
        {"a style after =", {"QT_QPA_PLATFORM=offscreen"}, {"-style=NoSuchStyle", "-reverse"}, NoStyle},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running vantrel(session.With(c.changes), VANTREL_PATH, c.args);
        const bool shown = vantrel.CollectUntil([&] {
            return vantrel.Err().find(Painted) != std::string::npos &&
                   vantrel.Err().find(c.qtSays) != std::string::npos;
        });
        kill(vantrel.Pid(), SIGTERM);
        const Finished run = vantrel.Wait();
        EXPECT_TRUE(shown);
        EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.err;
        EXPECT_EQ(run.err.find("cannot open a window"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(QtOptions, APlatformOrDisplayThatCannotBeOpenedIsExplainedAsItsVariableWouldBe) {
    const Session session;
    const std::string dead = FreeDisplay();
    const Finished display =
        vantrel::testing::RunProgramIn(session.With({"QT_QPA_PLATFORM=xcb"}), VANTREL_PATH, {"-display", dead});
    EXPECT_EQ(display.exitCode, 1);
    EXPECT_EQ(display.err,
              "vantrel: cannot open a window: the X server on DISPLAY=" + dead + " does not answer" + Advice);
    const Finished platform =
        vantrel::testing::RunProgramIn(session.With({"DISPLAY=" + dead}), VANTREL_PATH, {"-platform", "bogus"});
    EXPECT_EQ(platform.exitCode, 1);
    EXPECT_EQ(
        platform.err,
        "vantrel: cannot open a window: QT_QPA_PLATFORM=bogus names no window system that Qt can open here" + Advice);
}

TEST(QtOptions, AreTakenOnlyInTheFormsQtReadsThem) {
    const Session session;
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string platformAccepts = "; accepts the name of a Qt platform plugin, as the next argument\n";
    // clang-format off
    const Case cases[] = {
        {{"-platform"}, "vantrel: -platform: missing value" + platformAccepts},
        {{"-platform=offscreen"}, R"(vantrel: -platform: takes its value as the next argument, not after "=")" + platformAccepts},
        {{"-qmljsdebugger", "port:1"},
         R"(vantrel: -qmljsdebugger: missing value after "="; accepts port:PORT[,block] after "=")" "\n"},
        {{"-reverse=yes"}, "vantrel: -reverse: takes no value; accepts no value\n"},
        // Qt's spelling with two dashes is no option of Qt's documentation.
        {{"--platform", "offscreen"},
         R"(vantrel: unknown option "--platform"; accepts --coast, --feature, --simplify, -h, --help, --version and Qt's options (vantrel --help lists them))" "\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Finished run =
            vantrel::testing::RunProgramIn(session.With({"QT_QPA_PLATFORM=offscreen"}), VANTREL_PATH, c.args);
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "");
    }
}
