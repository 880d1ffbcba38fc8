// --coast FILE as the three built programs take it. The built-in coast given
// as either shipped file leaves every byte the same: the table's, and the
// replay's picture and trace, each compared with the same program run
// without the option. A file that is no coast is refused before anything is
// drawn or written: one line naming the file, the place and the fault (the
// reader's own lines, written out by hand in tests/coast), status 2, nothing
// on standard output, no picture, no window.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/ProcessRun.h"
#include "tests/common/WholeFile.h"

namespace {

using vantrel::testing::Finished;
using vantrel::testing::RunProgram;
using vantrel::testing::RunProgramIn;
using vantrel::testing::WholeFile;

// The two shipped files that both hold the built-in coast, one as CSV and one as GeoJSON; each
// test that gives them with --coast expects exactly the bytes of a run with no --coast at all.
const std::string BuiltInFiles[] = {VANTREL_SOURCE_DIR "/coast/data/builtin.csv",
                                    VANTREL_SOURCE_DIR "/coast/data/builtin.geojson"};

// A folder of the test's own, gone with it.
class Folder {
public:
    // mkdtemp turns the XXXXXX of this local array into a unique name and creates that folder;
    // path_ keeps a copy, so the path outlives the array.
    Folder() {
        char name[] = "/tmp/vantrel-coast-test-XXXXXX";
        path_ = mkdtemp(name);
    }
    // Removes the folder and everything in it, including anything a program wrote there, so no
    // test leaves files behind in /tmp.
    ~Folder() { std::filesystem::remove_all(path_); }
    // Joins a name to the folder with a slash, so folder / "plain.png" gives the folder's path
    // followed by "/plain.png".
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Only bare file names, in the directory's own order, which is why the callers count names
    // instead of comparing lists.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        return names;
    }

private:
    std::string path_;
};

// The unnamed ofstream writes the text as raw bytes and is closed at the end of its statement, so
// the whole file is on disk before a program is started on its path.
std::string Written(const Folder& folder, const std::string& name, const std::string& text) {
    const std::string path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Each argument set runs once without --coast, then once per built-in file. The second set covers
// the CSV format with a comma separator. EXPECT_TRUE on == keeps a failure message from printing
// whole tables.
TEST(GivenCoast, TheBuiltInCoastFromEitherFileGivesTheSameTable) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--wave", "0..30", "--wind", "0..360"},
          std::vector<std::string>{"--wave", "7", "--wind", "0..360", "--format", "csv", "--separator", ","}}) {
        const Finished plain = RunProgram(VANTREL_TABLE_PATH, args);
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        for (const std::string& file : BuiltInFiles) {
            std::vector<std::string> given = args;
            given.insert(given.end(), {"--coast", file});
            const Finished run = RunProgram(VANTREL_TABLE_PATH, given);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_TRUE(run.out == plain.out) << file << ": the table differs";
        }
    }
}

#ifdef VANTREL_REPLAY_PATH
// Both runs replay the same five actions. The runs with --coast reuse given.png and given.jsonl,
// overwriting them for each file; they are compared before the next file is run.
TEST(GivenCoast, TheBuiltInCoastFromEitherFileGivesTheSamePictureAndTrace) {
    const Folder folder;
    const std::vector<std::string> actions = {"beach", "wave=10", "wind=45", "wave=3", "wind=300"};
    // The plain outputs get names of their own, so the runs with --coast never overwrite what they
    // are compared against.
    std::vector<std::string> plain = {"--png", folder / "plain.png", "--trace", folder / "plain.jsonl"};
    plain.insert(plain.end(), actions.begin(), actions.end());
    const Finished base = RunProgram(VANTREL_REPLAY_PATH, plain);
    ASSERT_EQ(base.exitCode, 0) << base.err;
    for (const std::string& file : BuiltInFiles) {
        std::vector<std::string> given = {
            "--coast", file, "--png", folder / "given.png", "--trace", folder / "given.jsonl"};
        given.insert(given.end(), actions.begin(), actions.end());
        const Finished run = RunProgram(VANTREL_REPLAY_PATH, given);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(WholeFile(folder / "given.png") == WholeFile(folder / "plain.png"))
            << file << ": the picture differs";
        EXPECT_TRUE(WholeFile(folder / "given.jsonl") == WholeFile(folder / "plain.jsonl"))
            << file << ": the trace differs";
    }
}
#endif

struct Program {
    std::string name, path;
    // Options each program needs to get as far as reading the coast; for the replay they also name
    // picture.png, which must never appear.
    std::vector<std::string> rest;  // what a run needs besides the coast
};

// vantrel-table is always built; vantrel and vantrel-replay join the list only when VANTREL_PATH
// is defined.
std::vector<Program> Programs(const Folder& folder) {
    std::vector<Program> programs = {{"vantrel-table", VANTREL_TABLE_PATH, {"--wind", "0..360"}}};
#ifdef VANTREL_PATH
    programs.push_back({"vantrel", VANTREL_PATH, {}});
    programs.push_back({"vantrel-replay", VANTREL_REPLAY_PATH, {"--png", folder / "picture.png", "beach"}});
#endif
    return programs;
}

// A display where no X server answers: a program that went on to open its
// window would say it cannot, instead of the refusal.
Finished RunWithoutWindow(const Program& p, const std::vector<std::string>& args) {
    // DISPLAY points at a display number no server listens on, and WAYLAND_DISPLAY and
    // QT_QPA_PLATFORM are named without values, so neither can pick another window system.
    return RunProgramIn(
        {"DISPLAY=:" + std::to_string(vantrel::testing::FreeDisplayNumber()), "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
        p.path, args);
}

struct Refusal {
    // For the missing case, the text is never written.
    std::string name, text, line;  // the file's name and text, and what follows "PROGRAM: "
};

// Each bad file is tried with every built program, and each run must end the same way: status 2,
// an empty standard output, and exactly one line on standard error.
TEST(GivenCoast, AFileThatIsNoCoastIsRefusedBeforeAnythingIsDrawnOrWritten) {
    const Folder folder;
    // clang-format off
    const Refusal refusals[] = {
        {"fraction.csv", "x,y\n60,0\n1.5,3\n", "\"" + (folder / "fraction.csv") + "\": line 3: \"1.5\" is not a whole number"},
        {"point.geojson", R"({"type": "Point", "coordinates": [0, 0]})",
         "\"" + (folder / "point.geojson") + "\": type \"Point\", expected \"LineString\", \"Polygon\", \"MultiLineString\", \"Feature\" or \"FeatureCollection\""},
        {"two.geojson", R"({"type": "MultiLineString", "coordinates": [[[1, 2], [3, 4]], [[5, 6], [7, 8]]]})",
         "\"" + (folder / "two.geojson") + "\": 2 lines; pick one with --feature 1 to 2: 1, 2"},
        {"missing.csv", "", "\"" + (folder / "absent.csv") + "\": No such file or directory"},
    };
    // clang-format on
    for (const Refusal& r : refusals) {
        // The missing case points at absent.csv, a name that is never created, so the reader's "No
        // such file or directory" fault comes from the system.
        const std::string path = r.name == "missing.csv" ? folder / "absent.csv" : Written(folder, r.name, r.text);
        for (const Program& p : Programs(folder)) {
            std::vector<std::string> args = {"--coast", path};
            args.insert(args.end(), p.rest.begin(), p.rest.end());
            const Finished run = RunWithoutWindow(p, args);
            EXPECT_EQ(run.exitCode, 2) << p.name << ", " << r.name;
            EXPECT_EQ(run.out, "") << p.name << ", " << r.name;
            // The whole of standard error is the program's name, ": ", the reader's line, and one
            // newline.
            EXPECT_EQ(run.err, p.name + ": " + r.line + "\n") << p.name << ", " << r.name;
        }
    }
    // Four refusals were tried and one of them wrote no file, so exactly three coast files should
    // remain, with no picture.png from the replay.
    const std::vector<std::string> left = folder.Files();
    EXPECT_EQ(std::count(left.begin(), left.end(), "picture.png"), 0) << "the replay wrote its picture";
    EXPECT_EQ(left.size(), std::size(refusals) - 1) << "only the coast files stay";
}

// The points --simplify keeps, worked out by hand (tests/model), written alone
// in a file of their own: the table, the picture and the trace of the one
// are those of the other.
TEST(GivenCoast, SimplifyGivesWhatThePointsItKeepsGiveAlone) {
    const Folder folder;
    struct Pair {
        std::string name, whole, kept, most;
    };
    // In zigzag, --simplify 4 keeps four of the five points and drops (63,30). In bay, --simplify
    // 3 drops (1.5,60.3). The kept text holds just the points that remain, and most is the
    // --simplify value as typed.
    const Pair pairs[] = {
        {"zigzag.csv", "x,y\n60,0\n61,50\n62,0\n63,30\n64,0\n", "x,y\n60,0\n61,50\n62,0\n64,0\n", "4"},
        {"bay.geojson", R"({"type": "LineString", "coordinates": [[0, 60], [1.5, 60.3], [0, 61.9], [0, 61]]})",
         R"({"type": "LineString", "coordinates": [[0, 60], [0, 61.9], [0, 61]]})", "3"},
    };
    for (const Pair& pair : pairs) {
        const std::string whole = Written(folder, "whole-" + pair.name, pair.whole);
        const std::string kept = Written(folder, "kept-" + pair.name, pair.kept);
        const std::vector<std::string> table = {"--wave", "0..30", "--wind", "0..360", "--format", "csv"};
        std::vector<std::string> simplified = table, alone = table;
        simplified.insert(simplified.end(), {"--coast", whole, "--simplify", pair.most});
        alone.insert(alone.end(), {"--coast", kept});
        // Both tables use CSV, so the comparison is byte for byte on identical settings except for
        // the coast option.
        const Finished a = RunProgram(VANTREL_TABLE_PATH, simplified), b = RunProgram(VANTREL_TABLE_PATH, alone);
        ASSERT_EQ(a.exitCode, 0) << a.err;
        ASSERT_EQ(b.exitCode, 0) << b.err;
        EXPECT_TRUE(a.out == b.out) << pair.name << ": the tables differ";
#ifdef VANTREL_REPLAY_PATH
        const std::vector<std::string> actions = {"beach", "wave=10", "wind=45"};
        // The replay runs twice with the same actions: once simplifying the whole file and once on
        // the kept points alone. Each run names its picture and trace after its stem, and both
        // pairs are compared after the loop.
        for (const auto& [args, stem] :
             {std::pair{std::vector<std::string>{"--coast", whole, "--simplify", pair.most}, std::string("simplified")},
              std::pair{std::vector<std::string>{"--coast", kept}, std::string("alone")}}) {
            std::vector<std::string> run = args;
            run.insert(run.end(), {"--png", folder / (stem + ".png"), "--trace", folder / (stem + ".jsonl")});
            run.insert(run.end(), actions.begin(), actions.end());
            const Finished replay = RunProgram(VANTREL_REPLAY_PATH, run);
            ASSERT_EQ(replay.exitCode, 0) << replay.err;
        }
        EXPECT_TRUE(WholeFile(folder / "simplified.png") == WholeFile(folder / "alone.png"))
            << pair.name << ": the pictures differ";
        EXPECT_TRUE(WholeFile(folder / "simplified.jsonl") == WholeFile(folder / "alone.jsonl"))
            << pair.name << ": the traces differ";
#endif
    }
}

TEST(GivenCoast, SimplifyIsRefusedWithOneLineBeforeAnythingIsDrawnOrWritten) {
    const Folder folder;
    // zigzag has three points, enough for --simplify 2 to be valid in itself. ring closes on its
    // first point, so keeping two of its points would leave that point twice, which the last case
    // refuses.
    const std::string zigzag = Written(folder, "zigzag.csv", "x,y\n60,0\n61,50\n62,0\n");
    const std::string ring = Written(folder, "ring.csv", "x,y\n60,0\n64,0\n64,3\n60,0\n");
    // Every fault in the value of --simplify ends with this shared suffix.
    const std::string accepts = "; accepts a whole number from 2";
    struct Case {
        std::vector<std::string> args;
        std::string line;  // what follows "PROGRAM: "
    };
    // clang-format off
    const Case cases[] = {
        {{"--coast", zigzag, "--simplify", "1"}, "--simplify: not a whole number from 2: \"1\"" + accepts},
        {{"--coast", zigzag, "--simplify=2.5"}, "--simplify: not a whole number from 2: \"2.5\"" + accepts},
        {{"--coast", zigzag, "--simplify", "-3"}, "--simplify: not a whole number from 2: \"-3\"" + accepts},
        {{"--coast", zigzag, "--simplify"}, "--simplify: missing value" + accepts},
        {{"--simplify", "3"}, "--simplify N keeps points of the file --coast names; no --coast given"},
        {{"--coast", ring, "--simplify", "2"}, "\"" + ring + "\": a closed coast (its last point is its first) "
                                               "keeps 3 points or more; --simplify 2 would leave the one point twice"},
    };
    // clang-format on
    for (const Program& p : Programs(folder)) {
        for (const Case& c : cases) {
            std::vector<std::string> args = p.rest;  // first, so that a missing value is the last argument's
            args.insert(args.end(), c.args.begin(), c.args.end());
            const Finished run = RunWithoutWindow(p, args);
            EXPECT_EQ(run.exitCode, 2) << p.name << ", " << c.line;
            EXPECT_EQ(run.out, "") << p.name << ", " << c.line;
            EXPECT_EQ(run.err, p.name + ": " + c.line + "\n") << p.name;
        }
        // The usage must show --simplify N both in the synopsis and in the list of options, which
        // is indented by two spaces.
        const Finished help = RunWithoutWindow(p, {"--help"});
        EXPECT_NE(help.out.find("[--simplify N]"), std::string::npos) << p.name << ": the usage's synopsis";
        EXPECT_NE(help.out.find("  --simplify N "), std::string::npos) << p.name << ": the usage's options";
    }
    // The replay's rest names picture.png, so its presence would mean a refused run still drew.
    EXPECT_FALSE(std::filesystem::exists(folder / "picture.png")) << "the replay wrote its picture";
}

}  // namespace
