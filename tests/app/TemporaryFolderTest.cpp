// The built vantrel as from a root shell (no XDG_RUNTIME_DIR): it gives Qt
// the runtime folder Qt would fall back on, runtime-USER in TMPDIR, or in
// /tmp where TMPDIR names no folder, never at the root of the file system,
// and Qt has nothing to say about it on standard error.
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/tools/ProcessRun.h"

namespace {

namespace fs = std::filesystem;

std::string UserName() {
    const passwd* user = getpwuid(geteuid());
    return user ? user->pw_name : std::to_string(geteuid());
}

const std::string Painted = "qt.widgets.painting: Painting and flushing dirty top level";

}  // namespace

TEST(TemporaryFolder, TheWindowGivesQtItsRuntimeFolderWithoutAWord) {
    const std::string runtime = "runtime-" + UserName(), atRoot = "/" + runtime, inTmp = "/tmp/" + runtime;
    ASSERT_FALSE(fs::exists(atRoot)) << atRoot << " is there from before, so the test cannot tell";
    const vantrel::testing::TemporaryFolder tree("vantrel-tmpdir-test");
    fs::create_directory(tree / "tmp");
    std::ofstream(tree / "a-file").put('x');
    struct Case {
        const char* name;
        std::string tmpdir, folder;  // the folder expected
    };
    const Case cases[] = {
        {"a TMPDIR that names no folder", tree / "missing", inTmp},
        {"a TMPDIR that names a file", tree / "a-file", inTmp},
        {"a TMPDIR that names a folder", tree / "tmp", tree / "tmp" + "/" + runtime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool before = fs::exists(c.folder);
        vantrel::testing::Running vantrel({"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM=offscreen",
                                           "QT_LOGGING_RULES=qt.widgets.painting=true", "TMPDIR=" + c.tmpdir},
                                          VANTREL_PATH, {});
        const bool shown = vantrel.CollectUntil([&] { return vantrel.Err().find(Painted) != std::string::npos; });
        kill(vantrel.Pid(), SIGTERM);
        const std::string err = vantrel.Wait().err;

        EXPECT_TRUE(shown) << err;
        EXPECT_EQ(err.find("QStandardPaths"), std::string::npos) << err;
        EXPECT_EQ(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
        EXPECT_TRUE(fs::is_directory(c.folder));
        EXPECT_EQ(fs::status(c.folder).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_FALSE(fs::exists(atRoot));
        EXPECT_FALSE(fs::exists(tree / "missing")) << "something was made in TMPDIR's place";
        // Only what this run made, and only when empty: the next run can tell again.
        std::error_code ignored;
        fs::remove(atRoot, ignored);
        if (!before) fs::remove(c.folder, ignored);
    }
}
