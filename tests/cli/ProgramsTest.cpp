// The three built programs answer -h, --help, --version and an unknown
// option as Linux programs do, before any window is attempted: with no
// display, with one where no X server answers, and with one whose server
// takes the connection and never replies, where a program that tried to open
// a window would hang instead of answering. The version expected is read
// from the top CMakeLists.txt, as a person bumping it would write it.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/ProcessRun.h"
#include "tests/common/WholeFile.h"

namespace {

using vantrel::testing::Finished;
using vantrel::testing::RunProgramIn;
using vantrel::testing::WholeFile;

std::string ProjectVersion() {
    std::smatch found;
    static const std::string top = WholeFile(VANTREL_SOURCE_DIR "/CMakeLists.txt");
    if (!std::regex_search(top, found, std::regex(R"(project\(Vantrel VERSION ([0-9.]+))"))) return "(none found)";
    return found[1];
}

struct Program {
    std::string name, path;
};

std::vector<Program> Programs() {
    std::vector<Program> programs = {{"vantrel-table", VANTREL_TABLE_PATH}};
#ifdef VANTREL_PATH
    programs.push_back({"vantrel", VANTREL_PATH});
    programs.push_back({"vantrel-replay", VANTREL_REPLAY_PATH});
#endif
    return programs;
}

// An X server that takes every connection and never says a word.
class SilentServer {
public:
    SilentServer() {
        std::filesystem::create_directories("/tmp/.X11-unix");
        const int number = vantrel::testing::FreeDisplayNumber();
        path_ = "/tmp/.X11-unix/X" + std::to_string(number);
        socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path_.copy(address.sun_path, sizeof address.sun_path - 1);
        if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(socket_, 16) != 0)
            ADD_FAILURE() << "cannot listen at " << path_;
        display_ = ":" + std::to_string(number);
    }
    ~SilentServer() {
        close(socket_);
        unlink(path_.c_str());
    }
    const std::string& Display() const { return display_; }

private:
    std::string path_, display_;
    int socket_ = -1;
};

struct Setting {
    std::string name;
    std::vector<std::string> changes;
};

std::vector<Setting> Settings(const SilentServer& silent) {
    // Nothing from the test's own session may choose a window system.
    const std::vector<std::string> bare = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"};
    const auto with = [&bare](const std::string& display) {
        std::vector<std::string> changes = bare;
        changes.push_back("DISPLAY=" + display);
        return changes;
    };
    return {{"no display", bare},
            {"a display with no server", with(":" + std::to_string(vantrel::testing::FreeDisplayNumber()))},
            {"a server that never answers", with(silent.Display())}};
}

std::size_t LongestLine(const std::string& text) {
    std::size_t longest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::size_t characters = 0;
        for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        longest = std::max(longest, characters);
    }
    return longest;
}

}  // namespace

TEST(Programs, AnswerVersionAndHelpOnStandardOutputWithoutAWindow) {
    const SilentServer silent;
    for (const Setting& setting : Settings(silent))
        for (const Program& program : Programs()) {
            SCOPED_TRACE(program.name + " with " + setting.name);
            const Finished version = RunProgramIn(setting.changes, program.path, {"--version"});
            EXPECT_EQ(version.exitCode, 0);
            EXPECT_EQ(version.out, program.name + " " + ProjectVersion() + "\n");
            EXPECT_EQ(version.err, "");

            const Finished help = RunProgramIn(setting.changes, program.path, {"--help"});
            EXPECT_EQ(help.exitCode, 0);
            EXPECT_TRUE(help.out.starts_with("Usage: " + program.name + " ")) << help.out;
            EXPECT_EQ(help.err, "");
            const Finished shortHelp = RunProgramIn(setting.changes, program.path, {"-h"});
            EXPECT_EQ(shortHelp.exitCode, 0);
            EXPECT_EQ(shortHelp.out, help.out);
            EXPECT_EQ(shortHelp.err, "");
        }
}

TEST(Programs, RefuseAnUnknownOptionOnOneLineWithStatusTwoWithoutAWindow) {
    const SilentServer silent;
    for (const Setting& setting : Settings(silent))
        for (const Program& program : Programs()) {
            SCOPED_TRACE(program.name + " with " + setting.name);
            // Also where what comes next is good: the fault is the answer.
            for (const std::vector<std::string>& args :
                 std::vector<std::vector<std::string>>{{"--bogus"}, {"--bogus", "--version=1"}}) {
                const Finished run = RunProgramIn(setting.changes, program.path, args);
                EXPECT_EQ(run.exitCode, 2);
                EXPECT_EQ(run.out, "");
                EXPECT_TRUE(run.err.starts_with(program.name + ": unknown option \"--bogus\"; accepts ")) << run.err;
                EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
                EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
            }
        }
}

TEST(Programs, SayWhyWhenStandardOutputCannotTakeTheAnswer) {
    for (const Program& program : Programs())
        for (const char* option : {"--help", "--version"}) {
            SCOPED_TRACE(program.name + " " + option);
            const Finished run =
                vantrel::testing::Running({"DISPLAY", "WAYLAND_DISPLAY"}, program.path, {option}, "/dev/full").Wait();
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, program.name + ": cannot write to standard output: No space left on device\n");
        }
}

// What the usage says, the same in every program: the wind number and the
// frame each number is taken in, and lines that fit a terminal.
TEST(Programs, UsageExplainsTheWindAndFitsEightyColumns) {
    for (const Program& program : Programs()) {
        SCOPED_TRACE(program.name);
        const Finished help = RunProgramIn({"DISPLAY", "WAYLAND_DISPLAY"}, program.path, {"--help"});
        std::string text = help.out;
        std::replace(text.begin(), text.end(), '\n', ' ');
        text = std::regex_replace(text, std::regex(" +"), " ");
        EXPECT_NE(text.find("The wind direction is the bearing that the red half of the compass needle points to, in "
                            "degrees clockwise from straight up on the screen (0 up, 90 right)."),
                  std::string::npos)
            << help.out;
        EXPECT_NE(text.find("The model subtracts each segment's direction, measured clockwise from the +x axis of the "
                            "screen (0 right, 90 down), from that number as it stands"),
                  std::string::npos)
            << help.out;
        EXPECT_LE(LongestLine(help.out), 79u) << help.out;
        for (const char* option : {"-h, --help", "--version"})
            EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

// Every text that names the release names the version of CMakeLists.txt:
// the manual pages made from it, and the release history of the software
// centres' metadata and of the Debian changelog, whose newest entry must be
// this version's.
TEST(Programs, ManualPagesMetadataAndChangelogNameTheProjectsVersion) {
    for (const char* page : {"vantrel", "vantrel-table", "vantrel-replay"}) {
        const std::string text = WholeFile(std::string(VANTREL_MAN_DIR "/") + page + ".1");
        std::smatch found;
        ASSERT_TRUE(std::regex_search(text, found, std::regex(R"re(^\.TH \S+ 1 "[^"]*" "Vantrel ([^"]*)")re"))) << page;
        EXPECT_EQ(found[1], ProjectVersion()) << page;
    }
    const std::string metainfo = WholeFile(VANTREL_SOURCE_DIR "/packaging/" VANTREL_APP_ID ".metainfo.xml");
    std::smatch release;
    ASSERT_TRUE(std::regex_search(metainfo, release, std::regex(R"re(<release version="([^"]*)")re")));
    EXPECT_EQ(release[1], ProjectVersion()) << "the newest <release> comes first";
    const std::string changelog = WholeFile(VANTREL_SOURCE_DIR "/packaging/changelog");
    EXPECT_TRUE(changelog.starts_with("vantrel (" + ProjectVersion() + ") ")) << changelog.substr(0, 80);
}
