// Runs the built vantrel-replay as a user would: the slider positions it
// takes are the real sliders' own, whatever it says about the rest. The
// ranges expected here are the window's, 1 to 30 and 0 to 360, written out by
// hand: the tool reads them from the window its stored layout builds.
//
// Every run is made as from a root shell or a service, without
// XDG_RUNTIME_DIR and with TMPDIR in a folder of the test's own, so that any
// line Qt would print and any runtime folder it would leave show up.
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "TextReaders.h"
#include "tests/common/WholeFile.h"

namespace {

namespace fs = std::filesystem;
using vantrel::testing::Finished;
using vantrel::testing::Running;
using vantrel::testing::TemporaryFolder;
using vantrel::testing::WholeFile;

// A fresh folder of this test's own, removed with everything in it.
class Folder : public TemporaryFolder {
public:
    Folder() : TemporaryFolder("vantrel-replay-test") {}

    // Every entry, hidden ones included, with what a file holds.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(Path())) {
            found[fs::relative(entry.path(), Path()).string()] =
                entry.is_regular_file() ? WholeFile(entry.path()) : "(folder)";
        }
        return found;
    }
};

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every name in folder and below it, sorted, hidden ones included: a
// listing to compare without reading a partial trace of many megabytes.
std::vector<std::string> Names(const Folder& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path(), ignored))
        names.push_back(entry.path().lexically_relative(folder.Path()).string());
    std::sort(names.begin(), names.end());
    return names;
}
using Listing = std::vector<std::string>;

// A path of plain ASCII as an error line shows it: quoted, cut after 60 characters.
std::string Quoted(const std::string& path) {
    return "\"" + path.substr(0, 60) + "\"" + (path.size() > 60 ? "..." : "");
}

// The error line for such a path.
std::string CannotWrite(const std::string& path, const std::string& reason) {
    return "vantrel-replay: cannot write " + Quoted(path) + ": " + reason + "\n";
}

bool IsPng(const std::string& path) { return WholeFile(path).starts_with("\x89PNG\r\n\x1A\n"); }

struct Launch {
    std::vector<std::string> wrapper;  // a command the replay runs under, such as a file-size limit
    const char* stdoutPath = nullptr;
    std::vector<std::string> environment = {};  // further changes, as RunProgramIn takes them
};

// The replay started without XDG_RUNTIME_DIR and with TMPDIR in tmp.
std::unique_ptr<Running> StartReplay(const Folder& tmp, const std::vector<std::string>& args,
                                     const Launch& launch = {}) {
    std::vector<std::string> changes = {"XDG_RUNTIME_DIR", "TMPDIR=" + tmp.Path()};
    changes.insert(changes.end(), launch.environment.begin(), launch.environment.end());
    std::vector<std::string> command = launch.wrapper;
    command.push_back(VANTREL_REPLAY_PATH);
    command.insert(command.end(), args.begin(), args.end());
    const std::string program = command.front();
    command.erase(command.begin());
    return std::make_unique<Running>(changes, program, command, launch.stdoutPath);
}

Finished RunReplay(const Folder& tmp, const std::vector<std::string>& args, const Launch& launch = {}) {
    return StartReplay(tmp, args, launch)->Wait();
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
    // clang-format off
    const Case cases[] = {
        {"wave=1", "EditBoxWaveHeight", "1"},
        {"wave=30", "EditBoxWaveHeight", "30"},
        {"wind=0", "EditBoxWindDirectionDegrees", "0"},
        {"wind=360", "EditBoxWindDirectionDegrees", "360"},
    };
    // clang-format on
    const Folder folder;
    for (const Case& c : cases) {
        const Finished run = RunReplay({"--trace", folder / "ends.jsonl", c.action});
        EXPECT_EQ(run.exitCode, 0) << c.action << ": " << run.err;
        EXPECT_EQ(run.err, "") << c.action;
        EXPECT_EQ(LastEditText(folder / "ends.jsonl", c.box), c.shown) << c.action;
    }
}

// Every output replaces an earlier file of the same name, and nothing else is
// left behind: no temporary file beside them, no runtime folder in TMPDIR.
TEST(ReplayProcess, ReplacesEarlierFilesAndLeavesNothingElse) {
    const Folder folder;
    WriteFile(folder / "picture.png", "an earlier picture");
    WriteFile(folder / "picture.svg", "an earlier svg");
    WriteFile(folder / "trace.jsonl", "an earlier trace\n");
    const Finished run = RunReplay({"--png", folder / "picture.png", "--svg", folder / "picture.svg", "--trace",
                                    folder / "trace.jsonl", "beach", "wave=10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto contents = folder.Contents();
    ASSERT_EQ(contents.size(), 3u) << ::testing::PrintToString(contents);
    EXPECT_TRUE(contents.at("picture.png").starts_with("\x89PNG\r\n\x1A\n"));
    EXPECT_TRUE(contents.at("picture.svg").starts_with("<?xml"));
    EXPECT_NE(contents.at("picture.svg").find("<svg"), std::string::npos);
    EXPECT_EQ(LastEditText(folder / "trace.jsonl", "EditBoxWaveHeight"), "10");
}

TEST(ReplayProcess, RefusesAPositionOutsideTheSlidersRangeBeforeWritingAnything) {
    struct Case {
        std::string action, error;
    };
    const std::string wave = " takes a whole number from 1 to 30\n", wind = " takes a whole number from 0 to 360\n";
    // clang-format off
    const Case cases[] = {
        {"wave=0", R"(vantrel-replay: action "wave=0": wave=)" + wave},
        {"wave=31", R"(vantrel-replay: action "wave=31": wave=)" + wave},
        {"wave=x", R"(vantrel-replay: action "wave=x": wave=)" + wave},
        {"wave=", R"(vantrel-replay: action "wave=": wave=)" + wave},
        {"wind=-1", R"(vantrel-replay: action "wind=-1": wind=)" + wind},
        {"wind=361", R"(vantrel-replay: action "wind=361": wind=)" + wind},
        {"wind=99999999999999999999", R"(vantrel-replay: action "wind=99999999999999999999": wind=)" + wind},
    };
    // clang-format on
    const Folder folder;
    for (const Case& c : cases) {
        const Finished run =
            RunReplay({"--trace", folder / "refused.jsonl", "--png", folder / "refused.png", "beach", c.action});
        EXPECT_EQ(run.exitCode, 2) << c.action;
        EXPECT_EQ(run.err, c.error) << c.action;  // the whole of stderr: Qt starts before this check
        EXPECT_TRUE(folder.Contents().empty()) << c.action << ": a file was written";
    }
}

TEST(ReplayProcess, UsageNamesTheRanges) {
    const Finished run = RunReplay({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("  wave=N        drag the wave-height slider to N (1..30) and release it\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  wind=D        drag the wind-direction slider to D (0..360) and release it;"),
              std::string::npos)
        << run.out;
}

// What the user typed comes back quoted, on one short line.
TEST(ReplayProcess, RefusesBadArgumentsOnOneShortLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string expected = ": expected beach, clear, expose, wave=N or wind=D\n";
    const std::string fileAccepts =
        "; accepts a file name that does not begin with - (write ./-name for one that does)\n";
    const std::string pngAccepts =
        "; accepts a file name that does not begin with - (write ./-name for one that does) and whose ending, if an "
        "image format's, is .png\n";
    // clang-format off
    const Case cases[] = {
        {{"wave\n=3"}, R"(vantrel-replay: unknown action "wave\x0A=3")" + expected},
        {{"beach\xFF\xC3"}, R"(vantrel-replay: unknown action "beach\xFF\xC3")" + expected},
        {{std::string(100000, 'b')},
         "vantrel-replay: unknown action \"" + std::string(60, 'b') + "\"..." + expected},
        // A file name left out must not turn the next option into one.
        {{"--png", "--trace", "beach"}, R"(vantrel-replay: --png: begins with -: "--trace")" + pngAccepts},
        {{"beach", "--trace", "-"}, R"(vantrel-replay: --trace: begins with -: "-")" + fileAccepts},
        {{"beach", "--trace=-t"}, R"(vantrel-replay: --trace: begins with -: "-t")" + fileAccepts},
        {{"--png"}, "vantrel-replay: --png: missing value" + pngAccepts},
        {{"--png", "", "beach"}, R"(vantrel-replay: --png: not a file name: "")" + pngAccepts},
        // A run that would write nothing is refused before it starts.
        {{"beach", "wave=10"}, "vantrel-replay: no output given; accepts one or more of --png, --svg and --trace\n"},
        {{"--coast", "no-such-coast.csv", "beach"},
         "vantrel-replay: no output given; accepts one or more of --png, --svg and --trace\n"},
        {{"--bogus", "beach"}, R"(vantrel-replay: unknown option "--bogus"; accepts --png, --svg, --trace, --coast, --feature, --simplify, -h, --help, --version)" "\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        const Finished run = RunReplay(c.args);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.err, c.error) << shown;
        EXPECT_FALSE(fs::exists("--trace")) << shown << ": a file named --trace was written";
    }
}

// A picture's name whose ending says another image format is refused before
// anything is written, so no PNG lies under a JPEG's name; any other name,
// without an ending or with one of no image format, is written as today.
TEST(ReplayProcess, RefusesAPictureNamedForAnotherFormat) {
    struct Case {
        std::string option, name;
        std::string says;  // the other format the name says; empty: written
    };
    // clang-format off
    const Case cases[] = {
        {"--png", "out.jpg", "JPEG"}, {"--png", "out.JPEG", "JPEG"}, {"--png", "out.gif", "GIF"},
        {"--png", "out.bmp", "BMP"}, {"--png", "out.Tif", "TIFF"}, {"--png", "out.tiff", "TIFF"},
        {"--png", "out.webp", "WebP"}, {"--png", "out.svg", "SVG"}, {"--png", "out.SVG", "SVG"},
        {"--svg", "out.png", "PNG"}, {"--svg", "out.jpg", "JPEG"}, {"--svg", "out.WEBP", "WebP"},
        {"--png", "out.png", ""}, {"--png", "out.PNG", ""}, {"--png", "out", ""}, {"--png", "out.picture", ""},
        {"--png", "out.jpg.png", ""}, {"--png", "jpg", ""}, {"--svg", "out.Svg", ""}, {"--svg", "out.xml", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + c.name);
        const Folder folder;
        const std::string path = folder / c.name;
        const Finished run = RunReplay({c.option, path, "beach"});
        if (c.says.empty()) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.err, "");
            const std::string start = WholeFile(path).substr(0, 5);
            EXPECT_EQ(start, c.option == "--png" ? "\x89PNG\r" : "<?xml");
            continue;
        }
        const std::string own = c.option == "--png" ? ".png" : ".svg";
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "vantrel-replay: " + c.option + ": names a file of another format, " + c.says + ": " +
                               Quoted(path) +
                               "; accepts a file name that does not begin with - (write ./-name for one "
                               "that does) and whose ending, if an image format's, is " +
                               own + "\n");
        EXPECT_TRUE(folder.Contents().empty()) << "something was written";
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
    const std::string picture = folder / "picture.png", trace = folder / "trace.jsonl", svg = folder / "picture.svg";
    WriteFile(picture, "an earlier picture");
    WriteFile(trace, "an earlier trace\n");
    WriteFile(svg, "an earlier svg");
    const std::string fullLink = folder / "full.svg";
    fs::create_symlink("/dev/full", fullLink);
    // dash counts the limit in blocks of 512 bytes: less than either file.
    const std::vector<std::string> sizeLimit = {"/bin/sh", "-c", "ulimit -f 1 && exec \"$@\"", "sh"};
    const std::string cannot = "vantrel-replay: cannot write ";
    struct Case {
        std::string name;
        std::vector<std::string> args;
        Launch launch;
        std::string error;
    };
    // clang-format off
    const Case cases[] = {
        {"a device that is full", {"--png", "/dev/full", "beach"}, {}, cannot + "\"/dev/full\": No space left on device\n"},
        {"a full trace keeps the picture from being replaced",
         {"--trace", "/dev/full", "--png", picture, "beach"},
         {},
         cannot + "\"/dev/full\": No space left on device\n"},
        {"a missing folder", {"--png", folder / "missing/picture.png", "beach"}, {},
         cannot + "\"" + folder / "missing/picture.png" + "\": No such file or directory\n"},
        {"an SVG in a missing folder", {"--png", picture, "--svg", folder / "missing/picture.svg", "beach"}, {},
         cannot + "\"" + folder / "missing/picture.svg" + "\": No such file or directory\n"},
        {"an SVG to a full device through a link", {"--trace", trace, "--png", picture, "--svg", fullLink, "beach"}, {},
         cannot + "\"" + fullLink + "\": No space left on device\n"},
        {"the SVG past a file-size limit", {"--svg", svg, "beach", "wind=45"}, {sizeLimit},
         cannot + "\"" + svg + "\": File too large\n"},
        {"a folder as the file", {"--trace", folder.Path(), "beach"}, {}, cannot + "\"" + folder.Path() + "\": Is a directory\n"},
        {"the picture past a file-size limit", {"--png", picture, "beach"}, {sizeLimit},
         cannot + "\"" + picture + "\": File too large\n"},
        {"the trace past a file-size limit", {"--png", picture, "--trace", trace, "beach", "wind=45"}, {sizeLimit},
         cannot + "\"" + trace + "\": File too large\n"},
        {"the usage to a full standard output", {"--help"}, {{}, "/dev/full"},
         "vantrel-replay: cannot write to standard output: No space left on device\n"},
    };
    // clang-format on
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
    const std::string picture = folder / "picture.png", svg = folder / "picture.svg";
    WriteFile(picture, "an earlier picture");
    WriteFile(svg, "an earlier svg");
    fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::remove);
    for (const std::string option : {"--png", "--svg"}) {
        const std::string& file = option == "--png" ? picture : svg;
        ExpectWriteFailure(folder, {option, file, "beach"}, asUser,
                           "vantrel-replay: cannot write \"" + file + "\": Permission denied\n");
    }
}

// A run long enough to be stopped in its middle: 1000 wind actions make a
// trace of some 23 MB.
std::vector<std::string> LongRun(const Folder& folder, int actions = 1000) {
    std::vector<std::string> args = {"--trace", folder / "trace.jsonl", "--png", folder / "picture.png", "beach"};
    for (int i = 0; i < actions; ++i) args.push_back("wind=" + std::to_string(i % 361));
    return args;
}

// The hidden files beside the outputs that hold bytes: the trace under way.
int HiddenFilesWithBytes(const Folder& folder) {
    int found = 0;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder.Path(), ignored))
        found += entry.path().filename().string().starts_with(".") && entry.file_size(ignored) > 0;
    return found;
}

int HiddenFiles(const Folder& folder) {
    int found = 0;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder.Path(), ignored))
        found += entry.path().filename().string().starts_with(".");
    return found;
}

// A stop signal in the middle of a run ends it with that signal, as its
// default action would (status 128 + n), and leaves nothing behind: the
// earlier files byte for byte, no hidden file beside them, and no runtime
// folder in TMPDIR, although files were put into it as Qt could have.
TEST(ReplayProcess, AStopSignalMidRunEndsItAndLeavesEverythingAsItWas) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const Folder folder, tmp;
        WriteFile(folder / "picture.png", "an earlier picture");
        WriteFile(folder / "trace.jsonl", "an earlier trace\n");
        const auto replay = StartReplay(tmp, LongRun(folder));
        ASSERT_TRUE(replay->CollectUntil([&] { return HiddenFilesWithBytes(folder) > 0; }));
        const Listing runtime = Names(tmp);
        ASSERT_EQ(runtime.size(), 1u) << ::testing::PrintToString(runtime);
        WriteFile(tmp / runtime[0] + "/wayland-0", "");
        fs::create_directory(tmp / runtime[0] + "/cache");
        WriteFile(tmp / runtime[0] + "/cache/entry", "x");
        kill(replay->Pid(), signal);
        const Finished run = replay->Wait();
        EXPECT_EQ(run.exitCode, 128 + signal);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Names(folder), (Listing{"picture.png", "trace.jsonl"}));
        EXPECT_EQ(WholeFile(folder / "picture.png"), "an earlier picture");
        EXPECT_EQ(WholeFile(folder / "trace.jsonl"), "an earlier trace\n");
        EXPECT_EQ(Names(tmp), Listing{});
    }
}

// Under nohup, or whatever else ignores a stop signal before the replay
// starts, the signal stays ignored and the run goes on to its end.
TEST(ReplayProcess, AStopSignalIgnoredFromTheStartStaysIgnored) {
    const Folder folder, tmp;
    const auto replay = StartReplay(tmp, LongRun(folder, 200), {{"/bin/sh", "-c", "trap '' HUP && exec \"$@\"", "sh"}});
    ASSERT_TRUE(replay->CollectUntil([&] { return HiddenFilesWithBytes(folder) > 0; }));
    kill(replay->Pid(), SIGHUP);
    const Finished run = replay->Wait();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Names(folder), (Listing{"picture.png", "trace.jsonl"}));
    EXPECT_TRUE(IsPng(folder / "picture.png"));
}

// A library's last words on standard error still come out, each line
// prefixed, the one it did not end included, before the abort ends the run
// with SIGABRT; and the abort leaves nothing behind either.
TEST(ReplayProcess, AnAbortStillShowsWhatWasWrittenAndLeavesNothingBehind) {
    const Folder folder, tmp;
    WriteFile(folder / "trace.jsonl", "an earlier trace\n");
    const char* asan = std::getenv("ASAN_OPTIONS");
    Launch launch;
    launch.wrapper = {"/bin/sh", "-c", "ulimit -c 0 && exec \"$@\"", "sh"};  // no core file in the test's folder
    // A sanitized replay lets a library be preloaded before its runtime.
    launch.environment = {"LD_PRELOAD=" VANTREL_ABORT_IN_FSYNC_PATH,
                          "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":verify_asan_link_order=0"};
    const std::vector<std::string> args = {"--trace", folder / "trace.jsonl", "--png", folder / "picture.png", "beach"};
    const Finished run = RunReplay(tmp, args, launch);
    EXPECT_EQ(run.exitCode, 128 + SIGABRT);
    EXPECT_EQ(run.err, "vantrel-replay: a library's last words\nvantrel-replay: and a line it did not end\n");
    EXPECT_EQ(Names(folder), Listing{"trace.jsonl"});
    EXPECT_EQ(WholeFile(folder / "trace.jsonl"), "an earlier trace\n");
    EXPECT_EQ(Names(tmp), Listing{});
}

// A coast of count points at random, as a CSV file.
void WriteRandomCoast(const std::string& path, int count) {
    std::mt19937 random(24);
    std::uniform_int_distribution<int> coordinate(-1000000, 1000000);
    std::string text = "x,y\n";
    for (int i = 0; i < count; ++i)
        text += std::to_string(coordinate(random)) + "," + std::to_string(coordinate(random)) + "\n";
    WriteFile(path, text);
}

// Under an address-space cap below what a run needs, it ends with status 1
// and one line naming what it could not have, whichever allocation fails
// (C++'s, Qt's, on the main thread or the watcher's): never an abort, and
// nothing left beside the outputs or in TMPDIR. A long coast needs some
// 280 MiB, so the caps meet it at several stages, from the reading of the coast
// to the picture; a cap with room is a run like any other.
TEST(ReplayProcess, OutOfMemoryIsOneLineAndStatusOneAndLeavesNothingBehind) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory alone is far beyond these caps";
#endif
    const Folder coasts;
    WriteRandomCoast(coasts / "long.csv", 100000);
    const std::regex report("vantrel-replay: out of memory: cannot allocate [a-z' ]+\n");
    int reports = 0;
    for (int mib = 128; mib <= 384; mib += 32) {
        const std::string at = "under " + std::to_string(mib) + " MiB";
        SCOPED_TRACE(at);
        const Folder folder, tmp;
        Launch launch;
        launch.wrapper = {"/bin/sh", "-c", "ulimit -c 0 && ulimit -v " + std::to_string(mib * 1024) + " && exec \"$@\"",
                          "sh"};
        const Finished run = RunReplay(
            tmp, {"--coast", coasts / "long.csv", "--png", folder / "picture.png", "beach", "wind=10"}, launch);
        if (run.exitCode == 1 && std::regex_match(run.err, report)) {
            ++reports;
            EXPECT_EQ(Names(folder), Listing{});
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(Names(folder), Listing{"picture.png"});
        }
        EXPECT_EQ(Names(tmp), Listing{});
    }
    EXPECT_GT(reports, 0) << "no cap was too small";
}

// The largest scale factor at which `buffers` buffers of the replay's window
// (800 by 663 logical pixels with its frame, four bytes a pixel) fit in
// `bytes`, each within a signed 32-bit byte count.
int ScaleBound(double bytes, int buffers) {
    return static_cast<int>(std::floor(std::sqrt(std::min(bytes / buffers, 2147483647.0) / (800.0 * 663 * 4))));
}

// A forced scale factor or font DPI beyond what the address space can hold
// is refused at the start with one line and status 2, nothing written;
// without a cap the bound is 31, 96 * 31 DPI at a factor of 1.
TEST(ReplayProcess, AScaleBeyondWhatTheAddressSpaceHoldsIsRefused) {
    ASSERT_EQ(ScaleBound(std::numeric_limits<double>::infinity(), 1), 31);
    const std::string factorLine =
        "vantrel-replay: a scale factor of %s (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) is "
        "beyond the 31 that the address space can hold\n";
    const auto line = [](std::string format, const std::string& value) {
        return format.replace(format.find("%s"), 2, value);
    };
    struct Case {
        std::vector<std::string> environment;
        std::string err;
    };
    // clang-format off
    const Case cases[] = {
        {{"QT_SCALE_FACTOR=64"}, line(factorLine, "64")},
        {{"QT_SCALE_FACTOR=1000"}, line(factorLine, "1000")},
        {{"QT_SCALE_FACTOR=31.6"}, line(factorLine, "32")},  // as rounded
        {{"QT_SCREEN_SCALE_FACTORS=1;screen=40"}, line(factorLine, "40")},
        {{"QT_SCALE_FACTOR=4", "QT_SCREEN_SCALE_FACTORS=8"}, line(factorLine, "32")},
        {{"QT_FONT_DPI=100000"}, "vantrel-replay: a font DPI of 100000 (QT_FONT_DPI) is beyond the 2976 that the "
                                 "address space can hold\n"},
        {{"QT_SCALE_FACTOR=2", "QT_FONT_DPI=1489"}, "vantrel-replay: a font DPI of 1489 (QT_FONT_DPI) is beyond the "
                                                    "1488 that the address space can hold\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.environment));
        const Folder folder, tmp;
        Launch launch;
        launch.environment = c.environment;
        const Finished run = RunReplay(tmp, {"--png", folder / "picture.png", "beach"}, launch);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(Names(folder), Listing{});
    }
}

// A PNG file's width and height, from its header.
std::pair<int, int> PngSize(const std::string& png) {
    const auto at = [&](std::size_t i) {
        int value = 0;
        for (std::size_t k = i; k < i + 4 && k < png.size(); ++k)
            value = value << 8 | static_cast<unsigned char>(png[k]);
        return value;
    };
    return {at(16), at(20)};
}

// Under an address-space cap the bound is what the room left there holds,
// as measured at the start on this machine (its libraries and fonts already
// mapped): a factor beyond it is refused with one line and status 2 and
// nothing written, and the bound itself draws the whole picture at that
// scale. The bound is read from the refusal of a factor beyond any; three
// pictures of the window must fit in the cap, and 2 at least does.
TEST(ReplayProcess, AnAddressSpaceCapLowersTheScaleBound) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory alone is far beyond this cap";
#endif
    constexpr int CapMiB = 512;
    const std::regex refusal(
        "vantrel-replay: a scale factor of ([0-9]+) \\(QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS\\) is beyond the "
        "([0-9]+) that the address space can hold\n");
    const auto run = [&](int factor, const Folder& folder) {
        const Folder tmp;
        Launch launch;
        launch.wrapper = {"/bin/sh", "-c", "ulimit -v " + std::to_string(CapMiB * 1024) + " && exec \"$@\"", "sh"};
        launch.environment = {"QT_SCALE_FACTOR=" + std::to_string(factor)};
        const Finished finished =
            RunReplay(tmp, {"--png", folder / "picture.png", "beach", "wave=10", "wind=45"}, launch);
        EXPECT_EQ(Names(tmp), Listing{});
        return finished;
    };
    const Folder beyondAny;
    const Finished refused = run(31, beyondAny);
    std::smatch words;
    ASSERT_EQ(refused.exitCode, 2) << refused.err;
    ASSERT_TRUE(std::regex_match(refused.err, words, refusal)) << refused.err;
    const int bound = std::stoi(words[2]);
    EXPECT_GE(bound, 2);
    EXPECT_LE(bound, ScaleBound(CapMiB * 1048576.0, 3));

    const Folder beyond;
    const Finished next = run(bound + 1, beyond);
    EXPECT_EQ(next.exitCode, 2);
    EXPECT_EQ(next.err, "vantrel-replay: a scale factor of " + std::to_string(bound + 1) +
                            " (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) is beyond the " + std::to_string(bound) +
                            " that the address space can hold\n");
    EXPECT_EQ(Names(beyond), Listing{});

    const Folder at;
    const Finished drawn = run(bound, at);
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");
    EXPECT_EQ(PngSize(WholeFile(at / "picture.png")), std::make_pair(784 * bound, 625 * bound));
}

// A wrapper that runs the replay with at most `limit` file descriptors.
std::vector<std::string> DescriptorLimit(int limit) {
    return {"/bin/sh", "-c", "ulimit -n " + std::to_string(limit) + " && exec \"$@\"", "sh"};
}

// With few file descriptors a run draws the very picture an unlimited run
// draws, every digit a glyph and none a box, or ends with one line giving
// the system's reason, status 1 and nothing written: never the line that
// blames the window system. The limits go from too few to start the
// toolkit to enough for the whole run.
TEST(ReplayProcess, FewFileDescriptorsGiveTheWholePictureOrTheSystemsReason) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers take descriptors of their own: UndefinedBehaviorSanitizer's check of a "
                    "type opens a pipe, and reports a false fault where it cannot";
#endif
    const std::vector<std::string> actions = {"beach", "wave=10", "wind=45"};
    const Folder unlimited;
    std::vector<std::string> args = {"--png", unlimited / "picture.png"};
    args.insert(args.end(), actions.begin(), actions.end());
    ASSERT_EQ(RunReplay(args).exitCode, 0);
    const std::string picture = WholeFile(unlimited / "picture.png");
    const std::string reason = "Too many open files";
    int drawn = 0, refused = 0;
    for (int limit = 4; limit <= 24; ++limit) {
        SCOPED_TRACE("ulimit -n " + std::to_string(limit));
        const Folder folder, tmp;
        Launch launch;
        launch.wrapper = DescriptorLimit(limit);
        args = {"--png", folder / "picture.png", "--svg", folder / "picture.svg"};
        args.insert(args.end(), actions.begin(), actions.end());
        const Finished run = RunReplay(tmp, args, launch);
        if (run.exitCode == 0) {
            ++drawn;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(WholeFile(folder / "picture.png"), picture);
        } else {
            ++refused;
            EXPECT_EQ(run.exitCode, 1);
            const std::vector<std::string> lines = {
                "vantrel-replay: cannot start the toolkit: " + reason + "\n",
                "vantrel-replay: cannot load the font \"Liberation Sans\": " + reason + "\n",
                CannotWrite(folder / "picture.png", reason), CannotWrite(folder / "picture.svg", reason)};
            EXPECT_NE(std::find(lines.begin(), lines.end(), run.err), lines.end()) << run.err;
            EXPECT_EQ(Names(folder), Listing{});
        }
        EXPECT_EQ(Names(tmp), Listing{});
    }
    EXPECT_GT(refused, 0) << "no limit was too small";
    EXPECT_GT(drawn, 0) << "no limit was enough";
}

// A system where Fontconfig finds no font at all: Qt would draw every
// character as a box; the run says so instead and writes nothing.
TEST(ReplayProcess, NoFontToDrawWithIsOneLineAndNothingWritten) {
    const Folder folder, tmp, config;
    WriteFile(config / "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    Launch launch;
    launch.environment = {"FONTCONFIG_FILE=" + config / "fonts.conf"};
    const Finished run = RunReplay(tmp, {"--png", folder / "picture.png", "beach"}, launch);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "vantrel-replay: cannot load the font \"Liberation Sans\": no file of it, or of a face in its place, can "
              "be read\n");
    EXPECT_EQ(Names(folder), Listing{});
    EXPECT_EQ(Names(tmp), Listing{});
}

// Lines that libraries write straight to standard error, such as
// Fontconfig's warnings about LANG, come out as lines of the replay's own,
// prefixed and cut as its error lines are, and the run still succeeds. The
// words after the prefix are Fontconfig's, as Debian 12's prints them.
TEST(ReplayProcess, LibraryLinesComeOutPrefixedAndCut) {
    struct Case {
        std::string lang, err;
    };
    const std::string warning = "vantrel-replay: Fontconfig warning: ignoring ";
    // clang-format off
    const Case cases[] = {
        {"klingon", warning + "klingon: not a valid language tag\n"},
        {"=", warning + "=: not a valid language tag\n"},
        {std::string(5000, 'x'), warning + std::string(60, 'x') + "... not a valid language tag\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang.substr(0, 20));
        const Folder folder, tmp;
        Launch launch;
        launch.environment = {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE", "FC_LANG", "LANG=" + c.lang};
        const Finished run = RunReplay(tmp, {"--png", folder / "picture.png", "beach"}, launch);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(IsPng(folder / "picture.png"));
        EXPECT_EQ(Names(tmp), Listing{});
    }
}

std::string UserName() {
    const passwd* user = getpwuid(geteuid());
    return user ? user->pw_name : std::to_string(geteuid());
}

// Where TMPDIR cannot take the runtime folder, the replay makes it in /tmp,
// so Qt has no cause to make one: nothing at the root of the file system,
// nothing made in TMPDIR's place, not a word from Qt.
TEST(ReplayProcess, ATmpdirThatCannotBeUsedGivesWayToTmp) {
    const std::string atRoot = "/runtime-" + UserName();
    ASSERT_FALSE(fs::exists(atRoot)) << atRoot << " is there from before, so the test cannot tell";
    const Folder tree;
    WriteFile(tree / "a-file", "");
    for (const std::string& tmpdir : {tree / "missing/deeper", tree / "a-file"}) {
        SCOPED_TRACE(tmpdir);
        const Folder folder, unused;
        Launch launch;
        launch.environment = {"TMPDIR=" + tmpdir};
        const Finished run = RunReplay(unused, {"--png", folder / "picture.png", "beach"}, launch);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(IsPng(folder / "picture.png"));
        EXPECT_FALSE(fs::exists(atRoot));
        std::error_code ignored;
        fs::remove(atRoot, ignored);  // this run's, empty: the next run can tell again
        EXPECT_EQ(Names(tree), Listing{"a-file"});
    }
}

// An XDG_RUNTIME_DIR that Qt would refuse is not handed on: a missing one is
// not made, one open to others is left as it is, and the private folder made
// instead in TMPDIR is gone at the end. The user's own, mode 0700, is used.
TEST(ReplayProcess, AnXdgRuntimeDirQtWouldRefuseIsLeftAlone) {
    const Folder tree;
    fs::create_directory(tree / "open");
    fs::permissions(tree / "open", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(tree / "own");
    fs::permissions(tree / "own", fs::perms::owner_all);
    WriteFile(tree / "a-file", "");
    const Listing untouched = {"a-file", "open", "own"};
    for (const std::string& xdg : {tree / "missing", tree / "open", tree / "a-file", tree / "own"}) {
        SCOPED_TRACE(xdg);
        const Folder folder, tmp;
        Launch launch;
        launch.environment = {"XDG_RUNTIME_DIR=" + xdg};
        const Finished run = RunReplay(tmp, {"--png", folder / "picture.png", "beach"}, launch);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");  // Qt says when it refuses one
        EXPECT_TRUE(IsPng(folder / "picture.png"));
        EXPECT_EQ(Names(tree), untouched);
        EXPECT_EQ(fs::status(tree / "open").permissions() & fs::perms::all, fs::perms(0755));
        EXPECT_EQ(Names(tmp), Listing{});
    }
}

// A name as long as the file system allows is written, new or in place of
// an earlier file: the hidden name beside it is short whatever the name. One
// byte longer is refused with the system's reason before anything is made.
TEST(ReplayProcess, ANameAsLongAsTheSystemAllowsIsWritten) {
    const Folder folder, tmp;
    const auto longest = static_cast<std::size_t>(pathconf(folder.Path().c_str(), _PC_NAME_MAX));
    const std::string name(longest, 'n');
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "in place of an earlier file" : "new");
        if (earlier) WriteFile(folder / name, "an earlier picture");
        const Finished run = RunReplay(tmp, {"--png", folder / name, "beach"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Names(folder), Listing{name});
        EXPECT_TRUE(IsPng(folder / name));
    }
    const std::string tooLong = folder / std::string(longest + 1, 'n');
    const Finished run = RunReplay(tmp, {"--png", tooLong, "beach"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, CannotWrite(tooLong, "File name too long"));
    EXPECT_EQ(Names(folder), Listing{name});
}

// A symbolic link is followed to the file it names, which is replaced, or
// made when it does not exist yet; the links stay as they were.
TEST(ReplayProcess, ALinkIsFollowedToTheFileItNamesMadeOrNot) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
        std::string earlier;                                     // the file named, when it exists before
        std::string named;
    };
    const Folder folder, other, tmp;
    // clang-format off
    const Case cases[] = {
        {"dangling, relative", {{"picture.png", "named.png"}}, "", "named.png"},
        {"dangling, through a second link in another folder",
         {{"picture.png", other / "link.png"},
          {other / "link.png", "../" + fs::path(folder.Path()).filename().string() + "/named.png"}},
         "",
         "named.png"},
        {"to an earlier file", {{"picture.png", "named.png"}}, "an earlier picture", "named.png"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [link, to] : c.links) {
            fs::remove(link.starts_with("/") ? link : folder / link);
            fs::create_symlink(to, link.starts_with("/") ? link : folder / link);
        }
        fs::remove(folder / c.named);
        if (!c.earlier.empty()) WriteFile(folder / c.named, c.earlier);
        const Finished run = RunReplay(tmp, {"--png", folder / "picture.png", "beach"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(IsPng(folder / c.named));
        for (const auto& [link, to] : c.links)
            EXPECT_EQ(fs::read_symlink(link.starts_with("/") ? link : folder / link), to);
        EXPECT_EQ(Names(folder), (Listing{c.named, "picture.png"}));
    }
}

// In a sticky folder that others may write to, such as /tmp, someone else's
// link is not followed, as the kernel has it for open(): the picture does not
// land on a file of their choosing.
TEST(ReplayProcess, SomeoneElsesLinkInASharedFolderIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    const Folder shared, elsewhere, tmp;
    fs::permissions(shared.Path(), fs::perms::all | fs::perms::sticky_bit);
    const std::string link = shared / "picture.png";
    fs::create_symlink(elsewhere / "chosen.png", link);
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
    const Finished run = RunReplay(tmp, {"--png", link, "beach"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, CannotWrite(link, "Permission denied"));
    EXPECT_EQ(Names(elsewhere), Listing{});
    EXPECT_EQ(Names(shared), Listing{"picture.png"});
}

// Sets or clears the immutable attribute (chattr +i): a file that not even
// root may replace. False where the file system or the user cannot.
bool SetImmutable(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

// When the picture, committed after the trace, cannot take its place, the
// trace is put back: the earlier one as it was, or none where there was
// none, and no hidden file is left. The picture is refused either by a file
// that may not be replaced, or by a folder put in its place while the run
// was held (SIGSTOP) after its files were opened.
TEST(ReplayProcess, APictureThatCannotTakeItsPlacePutsTheTraceBack) {
    enum class Refusal { Immutable, FolderInItsPlace };
    struct Case {
        std::string name;
        Refusal refusal;
        bool earlierTrace;
        std::string reason;
    };
    // clang-format off
    const Case cases[] = {
        {"an immutable picture, an earlier trace", Refusal::Immutable, true, "Operation not permitted"},
        {"an immutable picture, no earlier trace", Refusal::Immutable, false, "Operation not permitted"},
        {"a folder in the picture's place, an earlier trace", Refusal::FolderInItsPlace, true, "Is a directory"},
        {"a folder in the picture's place, no earlier trace", Refusal::FolderInItsPlace, false, "Is a directory"},
    };
    // clang-format on
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Folder folder, tmp;
        const std::string picture = folder / "picture.png", trace = folder / "trace.jsonl";
        WriteFile(picture, "an earlier picture");
        if (c.earlierTrace) WriteFile(trace, "an earlier trace\n");
        struct Mutable {
            std::string path;
            ~Mutable() { SetImmutable(path, false); }  // so that the folder can go
        } keep{picture};
        if (c.refusal == Refusal::Immutable && !SetImmutable(picture, true)) {
            skipped = "the immutable attribute cannot be set here (root on ext4, tmpfs or the like can)";
            continue;
        }
        const auto replay = StartReplay(tmp, LongRun(folder, 200));
        if (c.refusal == Refusal::FolderInItsPlace) {
            ASSERT_TRUE(replay->CollectUntil([&] { return HiddenFiles(folder) == 2; }));
            kill(replay->Pid(), SIGSTOP);
            fs::remove(picture);
            fs::create_directory(picture);
            WriteFile(picture + "/kept", "a file in the folder");
            kill(replay->Pid(), SIGCONT);
        }
        const Finished run = replay->Wait();
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, CannotWrite(picture, c.reason));
        Listing left = {"picture.png"};
        if (c.refusal == Refusal::FolderInItsPlace) left.push_back("picture.png/kept");
        if (c.earlierTrace) left.push_back("trace.jsonl");
        EXPECT_EQ(Names(folder), left);
        if (c.refusal == Refusal::Immutable) {
            EXPECT_EQ(WholeFile(picture), "an earlier picture");
        }
        if (c.earlierTrace) {
            EXPECT_EQ(WholeFile(trace), "an earlier trace\n");
        }
        EXPECT_EQ(Names(tmp), Listing{});
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

}  // namespace
