// The window stopped by SIGTERM (a logout, a kill), SIGINT or SIGHUP while it
// saves its picture ends by that signal and leaves no hidden file beside the
// picture: the whole picture of an earlier save, or none.
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/ProcessRun.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> HiddenNames(const std::string& folder) {
    std::vector<std::string> hidden;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        if (const std::string name = entry.path().filename().string(); name.starts_with(".")) hidden.push_back(name);
    return hidden;
}

}  // namespace

// Each try is stopped at the moment a poll first sees the save's hidden
// file: somewhere in its writing, its flushing to the disk or its renaming.
TEST(StopMidSave, AStopSignalLeavesNoHiddenFileBesideThePicture) {
    constexpr int TriesPerSignal = 5;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        for (int i = 0; i < TriesPerSignal; ++i) {
            SCOPED_TRACE(std::string(strsignal(signal)) + ", try " + std::to_string(i));
            const vantrel::testing::TemporaryFolder folder("vantrel-stop-mid-save");
            vantrel::testing::Running window({"XDG_RUNTIME_DIR", "QT_SCALE_FACTOR=4"}, VANTREL_SAVE_LOOP_PATH,
                                             {folder / "picture.png"});
            ASSERT_TRUE(window.CollectUntil([&] { return !HiddenNames(folder.Path()).empty(); })) << window.Err();
            kill(window.Pid(), signal);
            const vantrel::testing::Finished run = window.Wait();
            EXPECT_EQ(run.exitCode, 128 + signal) << run.err;
            EXPECT_EQ(HiddenNames(folder.Path()), std::vector<std::string>{});
        }
}
