// The built vantrel as from a root shell (no XDG_RUNTIME_DIR) with a TMPDIR
// that names no folder: Qt makes its fallback runtime folder in /tmp, as it
// does without TMPDIR, and never at the root of the file system. The line
// expected is Qt's own warning, written out here by hand.
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ProcessRun.h"

namespace {

namespace fs = std::filesystem;

std::string UserName() {
    const passwd* user = getpwuid(geteuid());
    return user ? user->pw_name : std::to_string(geteuid());
}

}  // namespace

TEST(TemporaryFolder, ATmpdirThatNamesNoFolderKeepsQtOffTheRoot) {
    const std::string user = UserName(), atRoot = "/runtime-" + user, inTmp = "/tmp/runtime-" + user;
    ASSERT_FALSE(fs::exists(atRoot)) << atRoot << " is there from before, so the test cannot tell";
    const bool inTmpBefore = fs::exists(inTmp);
    std::string tree = ::testing::TempDir() + "vantrel-tmpdir-test-XXXXXX";
    ASSERT_TRUE(mkdtemp(tree.data()));

    const std::string warning = "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '";
    vantrel::testing::Running vantrel(
        {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM=offscreen", "TMPDIR=" + tree + "/missing"},
        VANTREL_PATH, {});
    const bool warned = vantrel.CollectUntil([&] {
        const std::size_t at = vantrel.Err().find(warning);
        return at != std::string::npos && vantrel.Err().find('\n', at) != std::string::npos;
    });
    kill(vantrel.Pid(), SIGTERM);
    const std::string err = vantrel.Wait().err;

    EXPECT_TRUE(warned);
    EXPECT_NE(err.find(warning + inTmp + "'\n"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(atRoot));
    EXPECT_TRUE(fs::is_empty(tree)) << "something was made in TMPDIR's place";
    // Only what this run made, and only when empty: the next run can tell again.
    std::error_code ignored;
    fs::remove(atRoot, ignored);
    if (!inTmpBefore) fs::remove(inTmp, ignored);
    fs::remove_all(tree, ignored);
}
