// The built vantrel started where the process cannot have what its window
// needs: one line on standard error with what and the system's reason,
// exit status 1, and not the line that blames the window system. The lines
// expected are written out here by hand.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/ProcessRun.h"

namespace {

using vantrel::testing::Finished;
using vantrel::testing::RunProgramIn;
using vantrel::testing::TemporaryFolder;

// The window without a screen, run by the shell after `limits`: a
// window that starts would run until the test's time is up.
Finished RunWindow(const std::vector<std::string>& changes, const std::string& limits) {
    return RunProgramIn(changes, "/bin/sh", {"-c", limits + "exec \"$0\" -platform offscreen", VANTREL_PATH});
}

}  // namespace

TEST(MissingResource, TooFewDescriptorsToStartTheToolkit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers take descriptors of their own: UndefinedBehaviorSanitizer's check of a "
                    "type opens a pipe, and reports a false fault where it cannot";
#endif
    const Finished run = RunWindow({"XDG_RUNTIME_DIR"}, "ulimit -n 4 && ");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "vantrel: cannot start the toolkit: Too many open files\n");
}

TEST(MissingResource, NoFontToDrawWith) {
    const TemporaryFolder folder("vantrel-no-font");
    const std::string config = folder / "fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const Finished run = RunWindow({"XDG_RUNTIME_DIR", "FONTCONFIG_FILE=" + config}, "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "vantrel: cannot load the font \"Liberation Sans\": no file of it, or of a face in its place, can be "
              "read\n");
}
