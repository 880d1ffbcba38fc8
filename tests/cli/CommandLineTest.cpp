// The shared parser on a small command line of its own, with every kind of
// option: a value in either form, a flag, a group summed up by name with a
// value taken only as the next argument and one taken only after "=", and
// operands. The expected faults are written out by hand.
#include "cli/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/QuotedArgument.h"

namespace vantrel::cli {
namespace {

struct Taken {
    std::string level = "(none)";
    bool quiet = false;
    std::vector<std::string> passedOn, words;
};

CommandLine Fixture(Taken& t) {
    CommandLine line;
    line.program = "tool";
    line.operands = {"WORD...", "Words:", {{"go", "go on"}}, [&t](std::string_view word) -> Result<void> {
                         if (word != "go" && word != "-")
                             return Unexpected("unknown word " + text::QuotedArgument(word));
                         t.words.emplace_back(word);
                         return {};
                     }};
    line.groups.push_back({"Options:",
                           {{"--level", "L", "the level", "low or high",
                             [&t](std::string_view v) -> Result<void> {
                                 if (v != "low" && v != "high")
                                     return Unexpected("not a level: " + text::QuotedArgument(v));
                                 t.level = v;
                                 return {};
                             }},
                            {"--quiet", {}, "say nothing", {}, [&t](std::string_view) -> Result<void> {
                                 t.quiet = true;
                                 return {};
                             }}}});
    const auto passOn = [&t](std::string_view v) -> Result<void> {
        t.passedOn.emplace_back(v);
        return {};
    };
    line.groups.push_back(
        {"Other options:",
         {{"-platform", "NAME", "a platform", "a name, as the next argument", passOn, ValueForm::Separate},
          {"-debugger", "SETTINGS", "settings", "settings after \"=\"", passOn, ValueForm::Joined},
          {"-platformtheme", "THEME", "a theme", "a theme", passOn, ValueForm::Separate}},
         "[OTHER]...",
         "other options"});
    return line;
}

struct Case {
    std::vector<std::string> args;
    Request request;
    std::string fault;
    std::string level = "(none)";
    std::vector<std::string> passedOn = {}, words = {};
};

constexpr const char* Unknown =
    "; accepts --level, --quiet, -h, --help, --version and other options (tool --help lists them)";

TEST(CommandLine, ParsesEveryFormAndReportsTheFirstFault) {
    // clang-format off
    const Case cases[] = {
        {{}, Request::Run, ""},
        // Both forms of a value; the later option wins.
        {{"--level", "low"}, Request::Run, "", "low"},
        {{"--level=high"}, Request::Run, "", "high"},
        {{"--level=low", "--level", "high"}, Request::Run, "", "high"},
        {{"--level="}, Request::Run, R"(--level: not a level: ""; accepts low or high)"},
        // A value is the next argument whatever it looks like.
        {{"--level", "--help"}, Request::Run, R"(--level: not a level: "--help"; accepts low or high)"},
        {{"--level"}, Request::Run, "--level: missing value; accepts low or high"},
        {{"--quiet=yes"}, Request::Run, "--quiet: takes no value; accepts no value"},
        // Forms that only one of them takes.
        {{"-platform", "x", "-debugger=port:1"}, Request::Run, "", "(none)", {"x", "port:1"}},
        {{"-platform=x"}, Request::Run,
         R"(-platform: takes its value as the next argument, not after "="; accepts a name, as the next argument)"},
        {{"-debugger", "port:1"}, Request::Run, R"(-debugger: missing value after "="; accepts settings after "=")"},
        // A name is matched whole, never by its beginning.
        {{"-platformtheme", "dark"}, Request::Run, "", "(none)", {"dark"}},
        {{"--levels", "low"}, Request::Run, R"(unknown option "--levels")" + std::string(Unknown)},
        {{"-p"}, Request::Run, R"(unknown option "-p")" + std::string(Unknown)},
        // Operands go to their taker, a lone "-" too; anything else with a dash is an option.
        {{"go", "--quiet", "-", "go"}, Request::Run, "", "(none)", {}, {"go", "-", "go"}},
        {{"stop"}, Request::Run, R"(unknown word "stop")"},
        // The first fault is the one reported, after every argument is taken.
        {{"--level", "mid", "--bogus", "--level", "high"}, Request::Run, R"(--level: not a level: "mid"; accepts low or high)",
         "high"},
        // -h and --help win over everything, --version over faults.
        {{"--bogus", "-h"}, Request::Help, ""},
        {{"--version", "--help"}, Request::Help, ""},
        {{"--level", "mid", "--version"}, Request::Version, ""},
        {{"--version=1"}, Request::Run, "--version: takes no value; accepts no value"},
        {{"--help=x", "--help"}, Request::Help, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::string shown = ::testing::PrintToString(c.args);
        Taken taken;
        const std::vector<std::string_view> args(c.args.begin(), c.args.end());
        const Result<Request> parsed = Parse(Fixture(taken), args);
        EXPECT_EQ(parsed ? *parsed : Request::Run, c.request) << shown;
        EXPECT_EQ(parsed ? "" : parsed.error(), c.fault) << shown;
        EXPECT_EQ(taken.level, c.level) << shown;
        EXPECT_EQ(taken.passedOn, c.passedOn) << shown;
        EXPECT_EQ(taken.words, c.words) << shown;
    }
}

TEST(CommandLine, AProgramWithoutOperandsCallsEveryOtherArgumentAnUnknownOption) {
    Taken taken;
    CommandLine line = Fixture(taken);
    line.operands = {};
    line.groups.pop_back();
    const std::vector<std::string_view> args = {"go"};
    EXPECT_EQ(Parse(line, args).error(), R"(unknown option "go"; accepts --level, --quiet, -h, --help, --version)");
}

TEST(CommandLine, ParsesWhatFollowsTheProgramsName) {
    Taken taken;
    char program[] = "tool", level[] = "--level=low", help[] = "-h";
    char* argv[] = {program, level, help, nullptr};
    EXPECT_EQ(Parse(Fixture(taken), 2, argv).value(), Request::Run);
    EXPECT_EQ(taken.level, "low");
    EXPECT_EQ(Parse(Fixture(taken), 3, argv).value(), Request::Help);
    EXPECT_EQ(Parse(Fixture(taken), 0, argv).value(), Request::Run);  // no name at all
}

}  // namespace
}  // namespace vantrel::cli
