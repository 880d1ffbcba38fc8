// The built vantrel where no window can be opened: one line on standard error
// that says why and what to do instead, exit status 1, no abort. The lines
// expected are written out here by hand: a proof of correctness.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/ProcessRun.h"

namespace {

using vantrel::testing::Finished;
using vantrel::testing::RunProgramIn;

const std::string Advice = "; vantrel-replay draws the window's pictures without a screen (vantrel-replay --help)\n";

// A DISPLAY where no X server answers.
std::string FreeDisplay() { return ":" + std::to_string(vantrel::testing::FreeDisplayNumber()); }

// Nothing from the test's own session may choose a window system.
std::vector<std::string> Bare(std::vector<std::string> changes) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        changes.insert(changes.begin(), name);
    return changes;
}

}  // namespace

TEST(NoWindow, SaysWhyOnOneLineAndEndsWithStatusOne) {
    const std::string dead = FreeDisplay();
    struct Case {
        const char* name;
        std::vector<std::string> changes;
        std::string reason;
    };
    // clang-format off
    const Case cases[] = {
        {"no DISPLAY", Bare({}), "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a DISPLAY with no server", Bare({"DISPLAY=" + dead}), "the X server on DISPLAY=" + dead + " does not answer"},
        {"an unknown platform plugin", Bare({"QT_QPA_PLATFORM=bogus", "DISPLAY=" + dead}),
         "QT_QPA_PLATFORM=bogus names no window system that Qt can open here"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Finished run = RunProgramIn(c.changes, VANTREL_PATH, {});
        EXPECT_EQ(run.exitCode, 1) << c.name << " (134 is an abort)";
        EXPECT_EQ(run.err, "vantrel: cannot open a window: " + c.reason + Advice) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
    }
}
