// Runs the built vantrel-replay as a user would: the slider positions it
// takes are the real sliders' own, whatever it says about the rest. The
// ranges expected here are the window's, 1 to 30 and 0 to 360, written out by
// hand: the tool reads them from the window its stored layout builds.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "ProcessRun.h"
#include "TextReaders.h"

namespace {

using vantrel::testing::Finished;
using vantrel::testing::RunProgram;

Finished RunReplay(const std::vector<std::string>& args) { return RunProgram(VANTREL_REPLAY_PATH, args); }

// A file name of this test process's own, so that runs side by side never meet.
std::string Scratch(const std::string& name) {
    return ::testing::TempDir() + "vantrel-replay-test-" + std::to_string(getpid()) + "-" + name;
}

std::string LastLine(std::string text) {
    if (text.ends_with('\n')) text.pop_back();
    return text.substr(text.rfind('\n') + 1);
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
    const std::string trace = Scratch("ends.jsonl");
    for (const Case& c : cases) {
        const Finished run = RunReplay({"--trace", trace, c.action});
        EXPECT_EQ(run.exitCode, 0) << c.action << ": " << run.err;
        EXPECT_EQ(LastEditText(trace, c.box), c.shown) << c.action;
    }
    std::remove(trace.c_str());
}

TEST(ReplayProcess, RefusesAPositionOutsideTheSlidersRangeBeforeWritingAnything) {
    struct Case {
        std::string action, error;
    };
    const std::string wave = " takes a whole number from 1 to 30", wind = " takes a whole number from 0 to 360";
    const Case cases[] = {
        {"wave=0", R"(vantrel-replay: action "wave=0": wave=)" + wave},
        {"wave=31", R"(vantrel-replay: action "wave=31": wave=)" + wave},
        {"wave=x", R"(vantrel-replay: action "wave=x": wave=)" + wave},
        {"wave=", R"(vantrel-replay: action "wave=": wave=)" + wave},
        {"wind=-1", R"(vantrel-replay: action "wind=-1": wind=)" + wind},
        {"wind=361", R"(vantrel-replay: action "wind=361": wind=)" + wind},
        {"wind=99999999999999999999", R"(vantrel-replay: action "wind=99999999999999999999": wind=)" + wind},
    };
    const std::string trace = Scratch("refused.jsonl"), png = Scratch("refused.png");
    for (const Case& c : cases) {
        std::remove(trace.c_str());
        std::remove(png.c_str());
        const Finished run = RunReplay({"--trace", trace, "--png", png, "beach", c.action});
        EXPECT_EQ(run.exitCode, 2) << c.action;
        EXPECT_EQ(LastLine(run.err), c.error) << c.action;
        EXPECT_FALSE(std::ifstream(trace).good()) << c.action << ": a trace was written";
        EXPECT_FALSE(std::ifstream(png).good()) << c.action << ": a picture was written";
    }
    std::remove(trace.c_str());
    std::remove(png.c_str());
}

TEST(ReplayProcess, UsageNamesTheRanges) {
    const Finished run = RunReplay({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("wave=N   drag the wave-height slider to N (1..30) and release it\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("wind=D   drag the wind-direction slider to D (0..360) and release it\n"), std::string::npos)
        << run.out;
}

TEST(ReplayProcess, QuotesWhatItDoesNotKnowOnOneLine) {
    const Finished run = RunReplay({"wave\n=3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "vantrel-replay: unknown action \"wave\\x0A=3\": expected beach, clear, expose, wave=N or wind=D\n");
}

}  // namespace
