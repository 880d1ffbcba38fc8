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

const std::string BuiltInFiles[] = {VANTREL_SOURCE_DIR "/coast/data/builtin.csv",
                                    VANTREL_SOURCE_DIR "/coast/data/builtin.geojson"};

// A folder of the test's own, gone with it.
class Folder {
public:
    Folder() {
        char name[] = "/tmp/vantrel-coast-test-XXXXXX";
        path_ = mkdtemp(name);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
        return names;
    }

private:
    std::string path_;
};

std::string Written(const Folder& folder, const std::string& name, const std::string& text) {
    const std::string path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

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
TEST(GivenCoast, TheBuiltInCoastFromEitherFileGivesTheSamePictureAndTrace) {
    const Folder folder;
    const std::vector<std::string> actions = {"beach", "wave=10", "wind=45", "wave=3", "wind=300"};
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

struct Refusal {
    std::string name, text, line;  // the file's name and text, and what follows "PROGRAM: "
};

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
    struct Program {
        std::string name, path;
        std::vector<std::string> rest;  // what follows --coast FILE
    };
    std::vector<Program> programs = {{"vantrel-table", VANTREL_TABLE_PATH, {"--wind", "0..360"}}};
#ifdef VANTREL_PATH
    programs.push_back({"vantrel", VANTREL_PATH, {}});
    programs.push_back({"vantrel-replay", VANTREL_REPLAY_PATH, {"--png", folder / "picture.png", "beach"}});
#endif
    for (const Refusal& r : refusals) {
        const std::string path = r.name == "missing.csv" ? folder / "absent.csv" : Written(folder, r.name, r.text);
        for (const Program& p : programs) {
            std::vector<std::string> args = {"--coast", path};
            args.insert(args.end(), p.rest.begin(), p.rest.end());
            // A display where no X server answers: a program that went on to
            // open its window would say it cannot, instead of the refusal.
            const Finished run = RunProgramIn({"DISPLAY=:" + std::to_string(vantrel::testing::FreeDisplayNumber()),
                                               "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                                              p.path, args);
            EXPECT_EQ(run.exitCode, 2) << p.name << ", " << r.name;
            EXPECT_EQ(run.out, "") << p.name << ", " << r.name;
            EXPECT_EQ(run.err, p.name + ": " + r.line + "\n") << p.name << ", " << r.name;
        }
    }
    const std::vector<std::string> left = folder.Files();
    EXPECT_EQ(std::count(left.begin(), left.end(), "picture.png"), 0) << "the replay wrote its picture";
    EXPECT_EQ(left.size(), std::size(refusals) - 1) << "only the coast files stay";
}

}  // namespace
