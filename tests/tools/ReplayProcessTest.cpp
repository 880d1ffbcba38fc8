// Runs the built vantrel-replay as a user would: the slider positions it
// takes are the real sliders' own, whatever it says about the rest. The
// ranges expected here are the window's, 1 to 30 and 0 to 360, written out by
// hand: the tool reads them from the window its stored layout builds.
//
// Every run is made as from a root shell or a service, without
// XDG_RUNTIME_DIR and with TMPDIR in a folder of the test's own, so that any
// line Qt would print and any runtime folder it would leave show up.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "TextReaders.h"

namespace {

namespace fs = std::filesystem;
using vantrel::testing::Finished;
using vantrel::testing::RunProgram;

// A fresh folder of this test's own, removed with everything in it.
class Folder {
public:
    Folder() {
        std::string pattern = ::testing::TempDir() + "vantrel-replay-test-XXXXXX";
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp " << pattern;
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

    // Every entry, hidden ones included, with what a file holds.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(path_)) {
            std::string text = "(folder)";
            if (entry.is_regular_file()) {
                std::ostringstream bytes;
                bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
                text = bytes.str();
            }
            found[fs::relative(entry.path(), path_).string()] = text;
        }
        return found;
    }

private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Launch {
    std::vector<std::string> wrapper;  // a command the replay runs under, such as a file-size limit
    const char* stdoutPath = nullptr;
};

// Runs the replay without XDG_RUNTIME_DIR and with TMPDIR in tmp.
Finished RunReplay(const Folder& tmp, const std::vector<std::string>& args, const Launch& launch = {}) {
    std::vector<std::string> command = {"-u", "XDG_RUNTIME_DIR", "TMPDIR=" + tmp.Path()};
    command.insert(command.end(), launch.wrapper.begin(), launch.wrapper.end());
    command.push_back(VANTREL_REPLAY_PATH);
    command.insert(command.end(), args.begin(), args.end());
    return RunProgram("/usr/bin/env", command, launch.stdoutPath);
}

Finished RunReplay(const std::vector<std::string>& args) {
    const Folder tmp;
    const Finished run = RunReplay(tmp, args);
    EXPECT_TRUE(tmp.Contents().empty()) << "a runtime folder was left in TMPDIR";
    return run;
}

// The text each edit box was last given in a trace.
std::string LastEditText(const std::string& tracePath, const std::string& box) {
    std::ifstream in(tracePath);
    std::string line, text = "(never set)";
    while (std::getline(in, line)) {
        const auto json = vantrel::testing::ParseJson(line);
        if (!json) return "(not JSON: " + line + ")";
        if (json->Find("op")->text == "edit" && json->Find("name")->text == box) text = json->Find("text")->text;
    }
    return text;
}

TEST(ReplayProcess, TakesEverySliderPositionAtTheEndsOfItsRange) {
    struct Case {
        std::string action, box, shown;
    };
    const Case cases[] = {
        {"wave=1", "EditBoxWaveHeight", "1"},
        {"wave=30", "EditBoxWaveHeight", "30"},
        {"wind=0", "EditBoxWindDirectionDegrees", "0"},
        {"wind=360", "EditBoxWindDirectionDegrees", "360"},
    };
    const Folder folder;
    for (const Case& c : cases) {
        const Finished run = RunReplay({"--trace", folder / "ends.jsonl", c.action});
        EXPECT_EQ(run.exitCode, 0) << c.action << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.action;
        EXPECT_EQ(LastEditText(folder / "ends.jsonl", c.box), c.shown) << c.action;
    }
}

// Both outputs replace earlier files of the same names, and nothing else is
// left behind: no temporary file beside them, no runtime folder in TMPDIR.
TEST(ReplayProcess, ReplacesEarlierFilesAndLeavesNothingElse) {
    const Folder folder;
    WriteFile(folder / "picture.png", "an earlier picture");
    WriteFile(folder / "trace.jsonl", "an earlier trace\n");
    const Finished run = RunReplay({"--png", folder / "picture.png", "--trace", folder / "trace.jsonl", "beach", "wave=10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto contents = folder.Contents();
    ASSERT_EQ(contents.size(), 2u) << ::testing::PrintToString(contents);
    EXPECT_TRUE(contents.at("picture.png").starts_with("\x89PNG\r\n\x1A\n"));
    EXPECT_EQ(LastEditText(folder / "trace.jsonl", "EditBoxWaveHeight"), "10");
}

TEST(ReplayProcess, RefusesAPositionOutsideTheSlidersRangeBeforeWritingAnything) {
    struct Case {
        std::string action, error;
    };
    const std::string wave = " takes a whole number from 1 to 30\n", wind = " takes a whole number from 0 to 360\n";
    const Case cases[] = {
        {"wave=0", R"(vantrel-replay: action "wave=0": wave=)" + wave},
        {"wave=31", R"(vantrel-replay: action "wave=31": wave=)" + wave},
        {"wave=x", R"(vantrel-replay: action "wave=x": wave=)" + wave},
        {"wave=", R"(vantrel-replay: action "wave=": wave=)" + wave},
        {"wind=-1", R"(vantrel-replay: action "wind=-1": wind=)" + wind},
        {"wind=361", R"(vantrel-replay: action "wind=361": wind=)" + wind},
        {"wind=99999999999999999999", R"(vantrel-replay: action "wind=99999999999999999999": wind=)" + wind},
    };
    const Folder folder;
    for (const Case& c : cases) {
        const Finished run = RunReplay({"--trace", folder / "refused.jsonl", "--png", folder / "refused.png", "beach", c.action});
        EXPECT_EQ(run.exitCode, 2) << c.action;
        EXPECT_EQ(run.err, c.error) << c.action;  // the whole of stderr: Qt starts before this check
        EXPECT_TRUE(folder.Contents().empty()) << c.action << ": a file was written";
    }
}

TEST(ReplayProcess, UsageNamesTheRanges) {
    const Finished run = RunReplay({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("wave=N   drag the wave-height slider to N (1..30) and release it\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("wind=D   drag the wind-direction slider to D (0..360) and release it\n"), std::string::npos)
        << run.out;
}

// What the user typed comes back quoted, on one short line.
TEST(ReplayProcess, RefusesBadArgumentsOnOneShortLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string expected = ": expected beach, clear, expose, wave=N or wind=D\n";
    const Case cases[] = {
        {{"wave\n=3"}, R"(vantrel-replay: unknown action "wave\x0A=3")" + expected},
        {{"beach\xFF\xC3"}, R"(vantrel-replay: unknown action "beach\xFF\xC3")" + expected},
        {{std::string(100000, 'b')},
         "vantrel-replay: unknown action \"" + std::string(60, 'b') + "\"..." + expected},
        // A file name left out must not turn the next option into one.
        {{"--png", "--trace", "beach"},
         "vantrel-replay: option \"--png\" needs a file name, not \"--trace\" (write ./-name for a file whose name "
         "begins with -)\n"},
        {{"beach", "--trace", "-"},
         "vantrel-replay: option \"--trace\" needs a file name, not \"-\" (write ./-name for a file whose name begins "
         "with -)\n"},
        {{"--png"}, "vantrel-replay: option \"--png\" needs a file name\n"},
    };
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        const Finished run = RunReplay(c.args);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.err, c.error) << shown;
        EXPECT_FALSE(fs::exists("--trace")) << shown << ": a file named --trace was written";
    }
}

// A replay that cannot write one of its files exits 1 with one line naming
// the file and the system's reason, and leaves the folder exactly as it was:
// the earlier files byte for byte, no partial or temporary file beside them.
void ExpectWriteFailure(const Folder& folder, const std::vector<std::string>& args, const Launch& launch,
                        const std::string& error) {
    const std::string shown = ::testing::PrintToString(args);
    const auto before = folder.Contents();
    const Folder tmp;
    fs::permissions(tmp.Path(), fs::perms::all | fs::perms::sticky_bit);  // also for a run as another user
    const Finished run = RunReplay(tmp, args, launch);
    EXPECT_EQ(run.exitCode, 1) << shown;
    EXPECT_EQ(run.err, error) << shown;
    EXPECT_EQ(folder.Contents(), before) << shown;
    EXPECT_TRUE(tmp.Contents().empty()) << shown << ": a runtime folder was left in TMPDIR";
}

TEST(ReplayProcess, AFailedWriteSaysWhyAndLeavesEarlierFilesAlone) {
    const Folder folder;
    const std::string picture = folder / "picture.png", trace = folder / "trace.jsonl";
    WriteFile(picture, "an earlier picture");
    WriteFile(trace, "an earlier trace\n");
    // dash counts the limit in blocks of 512 bytes: less than either file.
    const std::vector<std::string> sizeLimit = {"/bin/sh", "-c", "ulimit -f 1 && exec \"$@\"", "sh"};
    const std::string cannot = "vantrel-replay: cannot write ";
    struct Case {
        std::string name;
        std::vector<std::string> args;
        Launch launch;
        std::string error;
    };
    const Case cases[] = {
        {"a device that is full", {"--png", "/dev/full", "beach"}, {}, cannot + "\"/dev/full\": No space left on device\n"},
        {"a full trace keeps the picture from being replaced",
         {"--trace", "/dev/full", "--png", picture, "beach"},
         {},
         cannot + "\"/dev/full\": No space left on device\n"},
        {"a missing folder", {"--png", folder / "missing/picture.png", "beach"}, {},
         cannot + "\"" + folder / "missing/picture.png" + "\": No such file or directory\n"},
        {"a folder as the file", {"--trace", folder.Path(), "beach"}, {}, cannot + "\"" + folder.Path() + "\": Is a directory\n"},
        {"the picture past a file-size limit", {"--png", picture, "beach"}, {sizeLimit},
         cannot + "\"" + picture + "\": File too large\n"},
        {"the trace past a file-size limit", {"--png", picture, "--trace", trace, "beach", "wind=45"}, {sizeLimit},
         cannot + "\"" + trace + "\": File too large\n"},
        {"the usage to a full standard output", {"--help"}, {{}, "/dev/full"},
         "vantrel-replay: cannot write to standard output: No space left on device\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWriteFailure(folder, c.args, c.launch, c.error);
    }
}

// Root writes into any folder, so as root the run is made as nobody.
TEST(ReplayProcess, AReadOnlyFolderIsRefusedWithTheSystemsReason) {
    Launch asUser;
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root without setpriv";
        asUser.wrapper = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    const Folder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const std::string picture = folder / "picture.png";
    WriteFile(picture, "an earlier picture");
    fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::remove);
    ExpectWriteFailure(folder, {"--png", picture, "beach"}, asUser,
                       "vantrel-replay: cannot write \"" + picture + "\": Permission denied\n");
}

}  // namespace
